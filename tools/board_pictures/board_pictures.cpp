// Plays each state of a states file (tests/web/states.json) on a fresh window and writes what the
// desktop's board shows: NAME.png, the board at its own size painted offscreen by the program's
// own painting code, and NAME.json, the device rectangles of its text runs, where two builds with
// different text rasterisers may differ.
//
//   kadan_board_pictures STATES_JSON OUT_DIR
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdio>

#include "board/picture.h"
#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "ui/qt/board_view.h"
#include "ui/qt/session.h"
#include "ui/qt/text_measurer.h"

namespace {

constexpr int kDragSteps = 10;

// The rules take whole board pixels, rounded as the program rounds a pointer.
float Whole(double v) {
    return static_cast<float>(std::floor(v + 0.5));
}

bool Play(kadan::qt::Session& s, const QJsonArray& steps) {
    kadan::qt::BoardView& board = *s.window().board();
    kadan::Form1& f = s.form();
    for (const QJsonValue& v : steps) {
        const QJsonArray step = v.toArray();
        const QString what = step.at(0).toString();
        if (what == QLatin1String("click")) {
            const std::string name = step.at(1).toString().toStdString();
            const int index = step.at(2).toInt();
            kadan::Control* target = nullptr;
            for (kadan::Control* c : f.Controls())
                if (c->name == name && c->index == index) target = c;
            if (!target) {
                std::fprintf(stderr, "no control %s(%d)\n", name.c_str(), index);
                return false;
            }
            board.applyChange([&] { kadan::ClickControl(f, *target); });
        } else if (what == QLatin1String("drag")) {
            const double x = step.at(1).toDouble(), y = step.at(2).toDouble();
            const double dx = step.at(3).toDouble(), dy = step.at(4).toDouble();
            board.applyChange([&] {
                kadan::MouseDown(f, kadan::kLeftButton, 0, Whole(x), Whole(y));
                for (int k = 1; k <= kDragSteps; ++k)
                    kadan::MouseMove(f, kadan::kLeftButton, 0, Whole(x + dx * k / kDragSteps),
                                     Whole(y + dy * k / kDragSteps));
                kadan::MouseUp(f, kadan::kLeftButton, 0, Whole(x + dx), Whole(y + dy));
            });
        } else if (what == QLatin1String("move")) {
            board.applyChange([&] {
                kadan::MouseMove(f, 0, 0, Whole(step.at(1).toDouble()),
                                 Whole(step.at(2).toDouble()));
            });
        } else {
            std::fprintf(stderr, "unknown step %s\n", qPrintable(what));
            return false;
        }
    }
    return true;
}

QJsonArray TextRects(const kadan::Form1& f) {
    const kadan::qt::FontMeasurer measurer;
    QJsonArray out;
    for (const kadan::PaintItem& item : kadan::ComputePicture(f, 1.0, measurer).items) {
        if (item.kind != kadan::PaintKind::Text) continue;
        const kadan::PxRect r = kadan::ItemBounds(item);
        out.append(QJsonArray{r.left, r.top, r.width, r.height});
    }
    return out;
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
        const QString name = it.key();
        if (!s.window().board()->boardImage().save(out.filePath(name + ".png"))) return 1;
        QFile rects(out.filePath(name + ".json"));
        if (!rects.open(QIODevice::WriteOnly) ||
            rects.write(QJsonDocument(TextRects(s.form())).toJson(QJsonDocument::Compact)) < 0)
            return 1;
    }
    return 0;
}
