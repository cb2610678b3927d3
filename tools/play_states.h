// What the tools that play a states file (tests/web/states.json) share: the file read, each state
// played on a fresh window, its steps turned into the window's own input, rounded as the program
// rounds a pointer. Each tool says how the input reaches the window and what it writes.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <string>
#include <vector>

#include "interaction/interaction.h"
#include "ui/qt/session.h"

namespace kadan::tools {

enum class PointerKind { Down, Move, Up };

struct PointerEvent {
    PointerKind kind;
    int buttons;  // the button that went down or came up; for a move, the buttons held
    float x, y;
};

// One step: a click on a control, or a run of board events that belong together (a drag).
struct Step {
    Control* control = nullptr;
    std::vector<PointerEvent> pointer;
};

namespace detail {

constexpr int kDragSteps = 10;

// The rules take whole board pixels, rounded as the program rounds a pointer.
inline float Whole(double v) {
    return static_cast<float>(RoundHalfUp(v));
}

inline bool ReadStep(Form1& f, const QJsonArray& step, Step& out) {
    const QString what = step.at(0).toString();
    if (what == QLatin1String("click")) {
        const std::string name = step.at(1).toString().toStdString();
        const int index = step.at(2).toInt();
        for (Control* c : f.Controls())
            if (c->name == name && c->index == index) out.control = c;
        if (!out.control) {
            std::fprintf(stderr, "no control %s(%d)\n", name.c_str(), index);
            return false;
        }
    } else if (what == QLatin1String("drag")) {
        const double x = step.at(1).toDouble(), y = step.at(2).toDouble();
        const double dx = step.at(3).toDouble(), dy = step.at(4).toDouble();
        out.pointer.push_back({PointerKind::Down, kLeftButton, Whole(x), Whole(y)});
        for (int k = 1; k <= kDragSteps; ++k)
            out.pointer.push_back({PointerKind::Move, kLeftButton, Whole(x + dx * k / kDragSteps),
                                   Whole(y + dy * k / kDragSteps)});
        out.pointer.push_back({PointerKind::Up, kLeftButton, Whole(x + dx), Whole(y + dy)});
    } else if (what == QLatin1String("move")) {
        out.pointer.push_back(
            {PointerKind::Move, 0, Whole(step.at(1).toDouble()), Whole(step.at(2).toDouble())});
    } else {
        std::fprintf(stderr, "unknown step %s\n", qPrintable(what));
        return false;
    }
    return true;
}

}  // namespace detail

// The whole tool: `TOOL STATES_JSON OUT_DIR`. `apply(session, step)` gives the window one step;
// `write(session, out, name)` keeps what the state shows, false when it could not.
template <class Apply, class Write>
int PlayStates(int argc, char* argv[], Apply apply, Write write) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STATES_JSON OUT_DIR\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly) || !out.exists()) {
        std::fprintf(stderr, "cannot read %s or no directory %s\n", argv[1], argv[2]);
        return 2;
    }
    const QJsonObject states =
        QJsonDocument::fromJson(file.readAll()).object()["states"].toObject();
    for (auto it = states.begin(); it != states.end(); ++it) {
        qt::Session s;
        for (const QJsonValue& v : it.value().toArray()) {
            Step step;
            if (!detail::ReadStep(s.form(), v.toArray(), step)) return 1;
            apply(s, step);
        }
        if (!write(s, out, it.key())) return 1;
    }
    return 0;
}

}  // namespace kadan::tools
