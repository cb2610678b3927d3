// Plays each state of a states file (tests/web/states.json) on a fresh window, through its
// history as the window's own input goes, and saves the lesson as the desktop saves it:
// NAME.kadan, with the ink of the window's raster layer at the board's own size.
//
//   kadan_lesson_files STATES_JSON OUT_DIR
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdio>
#include <string>

#include "history/history.h"
#include "interaction/interaction.h"
#include "lesson/lesson.h"
#include "ui/qt/session.h"

namespace {

constexpr int kDragSteps = 10;

// The rules take whole board pixels, rounded as the program rounds a pointer.
float Whole(double v) {
    return static_cast<float>(std::floor(v + 0.5));
}

bool Play(kadan::qt::Session& s, const QJsonArray& steps) {
    kadan::History& h = s.history();
    for (const QJsonValue& v : steps) {
        const QJsonArray step = v.toArray();
        const QString what = step.at(0).toString();
        if (what == QLatin1String("click")) {
            const std::string name = step.at(1).toString().toStdString();
            const int index = step.at(2).toInt();
            kadan::Control* target = nullptr;
            for (kadan::Control* c : s.form().Controls())
                if (c->name == name && c->index == index) target = c;
            if (!target) {
                std::fprintf(stderr, "no control %s(%d)\n", name.c_str(), index);
                return false;
            }
            h.Click(*target);
        } else if (what == QLatin1String("drag")) {
            const double x = step.at(1).toDouble(), y = step.at(2).toDouble();
            const double dx = step.at(3).toDouble(), dy = step.at(4).toDouble();
            h.Press(kadan::kLeftButton, 0, Whole(x), Whole(y));
            for (int k = 1; k <= kDragSteps; ++k)
                h.Move(kadan::kLeftButton, 0, Whole(x + dx * k / kDragSteps),
                       Whole(y + dy * k / kDragSteps));
            h.Release(kadan::kLeftButton, 0, Whole(x + dx), Whole(y + dy));
        } else if (what == QLatin1String("move")) {
            h.Move(0, 0, Whole(step.at(1).toDouble()), Whole(step.at(2).toDouble()));
        } else {
            std::fprintf(stderr, "unknown step %s\n", qPrintable(what));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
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
        kadan::qt::Session s;
        if (!Play(s, it.value().toArray())) return 1;
        const std::string bytes = kadan::SaveLesson(s.form());
        QFile lesson(out.filePath(it.key() + QLatin1String(".kadan")));
        if (!lesson.open(QIODevice::WriteOnly) ||
            lesson.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()))
            return 1;
    }
    return 0;
}
