// Plays a short lesson on the window and saves a screenshot of the whole window after each of its
// states: the start, readouts shown, a road dragged by its body and all roads on, even spacing and
// a width change, the grid off, red and blue notes, and the return to the start. Two builds are
// compared by running this on both and comparing the files.
//
//   kadan_lesson_shots OUT_DIR [SCALE]
//
// The window is SCALE times its own size (1 when not given); it runs on Qt's offscreen platform
// unless QT_QPA_PLATFORM names another.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <functional>

#include "ui/qt/session.h"

namespace {

class Lesson {
  public:
    Lesson(kadan::qt::Session& s, double scale) : s_(s), scale_(scale) {}

    void click(const char* objectName) {
        auto* button = s_.window().findChild<QAbstractButton*>(QString::fromUtf8(objectName));
        if (!button) {
            std::fprintf(stderr, "no control %s\n", objectName);
            std::exit(1);
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A left-button drag in board pixels, in steps of 5 board pixels.
    void drag(QPointF from, QPointF to) {
        QWidget* board = s_.window().board();
        QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, local(from));
        const int steps =
            std::max(1, static_cast<int>(std::hypot(to.x() - from.x(), to.y() - from.y()) / 5));
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(board, local(from + (to - from) * i / steps));
        QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, local(to));
    }
    void hover(QPointF at) { QTest::mouseMove(s_.window().board(), local(at)); }

  private:
    QPoint local(QPointF board) const { return (board * scale_).toPoint(); }

    kadan::qt::Session& s_;
    double scale_;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR [SCALE]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const double scale = argc == 3 ? std::atof(argv[2]) : 1.0;
    if (!out.exists() || !(scale > 0)) {
        std::fprintf(stderr, "OUT_DIR must exist and SCALE be positive\n");
        return 2;
    }

    kadan::qt::Session s;
    s.window().show();
    if (!QTest::qWaitForWindowExposed(&s.window())) return 1;
    const QSize size(static_cast<int>(std::lround(1014 * scale)),
                     static_cast<int>(std::lround(700 * scale)));
    s.window().resize(size);
    if (!QTest::qWaitFor([&] { return s.window().size() == size; })) return 1;

    Lesson lesson(s, scale);
    int saved = 0;
    bool ok = true;
    const auto shot = [&](const char* name) {
        QCoreApplication::processEvents();
        const QString file = out.filePath(QStringLiteral("%1-%2.png")
                                              .arg(++saved, 2, 10, QChar('0'))
                                              .arg(QString::fromUtf8(name)));
        ok = s.window().grab().toImage().save(file) && ok;
    };

    shot("initial");
    lesson.click("Check1");
    lesson.click("Check2");
    lesson.hover({50, 640});  // the readouts' texts follow a move over the board
    shot("readouts");
    lesson.drag({600, 300}, {660, 300});  // V0 by its body
    for (int i = 1; i <= 4; ++i)
        lesson.click(QStringLiteral("Check3(%1)").arg(i).toUtf8().constData());
    lesson.hover({50, 640});
    shot("drag-all-roads");
    lesson.click("Command2");  // 均等
    // V0's right edge, 5 px inside, pulled 10 px wider.
    const kadan::RectShape& v0 = s.form().fig.Shape3[0];
    const double edge = v0.left + v0.width - 5;
    lesson.drag({edge, 300}, {edge + 10, 300});
    lesson.hover({50, 640});
    shot("even-width");
    lesson.click("Command4");
    shot("grid-off");
    lesson.click("Command5(0)");
    lesson.click("Option1(0)");
    lesson.drag({200, 150}, {400, 250});
    lesson.click("Option1(1)");
    lesson.drag({780, 300}, {880, 500});
    shot("red-blue");
    lesson.click("Command1");
    shot("initial-again");
    return ok ? 0 : 1;
}
