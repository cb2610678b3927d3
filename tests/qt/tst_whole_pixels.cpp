// Pointer positions reach the rules as whole board pixels at every scale and for sub-pixel input
// (touch, pen), so a road wiggled back and forth comes back exactly to where it was grabbed.
#include <QMouseEvent>
#include <QTest>
#include <cmath>

#include "board_test_support.h"

using namespace kadan::qt::test;

using kadan::qt::Session;

namespace {

// A mouse event with a position of its own, fractional if need be, as touch and pen give them.
void Send(QWidget* board, QEvent::Type type, QPointF local, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, board->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(board, &event);
}

}  // namespace

class WholePixelsTest : public QObject {
    Q_OBJECT

  private slots:
    void wiggleReturnsHome_data();
    void wiggleReturnsHome();
};

void WholePixelsTest::wiggleReturnsHome_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPointF>("grab");    // board pixels
    QTest::addColumn<QPointF>("wiggle");  // widget pixels, out and back again
    QTest::addColumn<int>("times");

    // 1521 x 1050 is the layout at 1.5; at 1280 x 800 the height decides, 800 / 700 = 8/7.
    const QSize scales[] = {{1521, 1050}, {1280, 800}};
    const char* names[] = {"1.5", "8/7"};
    for (int i = 0; i < 2; ++i) {
        QTest::addRow("H0 up and down, scale %s", names[i])
            << scales[i] << QPointF(300, 420) << QPointF(0, 8) << 25;
        QTest::addRow("V0 sideways, scale %s", names[i])
            << scales[i] << QPointF(600, 300) << QPointF(8, 0) << 25;
        QTest::addRow("crossing diagonally, scale %s", names[i])
            << scales[i] << QPointF(600, 430) << QPointF(8, 8) << 20;
    }
    // At the window's own size a finger or a pen still lands between pixels.
    QTest::addRow("H0 by touch, scale 1")
        << QSize(1014, 700) << QPointF(300.4, 420.4) << QPointF(0.3, 7.7) << 25;
    QTest::addRow("V0 by pen, scale 1")
        << QSize(1014, 700) << QPointF(600.45, 300.2) << QPointF(7.6, 0.45) << 25;
    QTest::addRow("crossing by touch, scale 1")
        << QSize(1014, 700) << QPointF(600.3, 430.35) << QPointF(7.55, 7.7) << 20;
}

void WholePixelsTest::wiggleReturnsHome() {
    QFETCH(QSize, window);
    QFETCH(QPointF, grab);
    QFETCH(QPointF, wiggle);
    QFETCH(int, times);

    Session s;
    QVERIFY(ShowWindow(s.window()));
    s.window().resize(window);
    QTRY_COMPARE(s.window().size(), window);
    QWidget* board = s.window().board();

    // A real mouse gives whole widget pixels; the rows at scale 1 keep their fractions.
    QPointF press = s.window().board()->boardToLocal().map(grab);
    if (window != QSize(1014, 700)) press = QPointF(press.toPoint());

    Send(board, QEvent::MouseButtonPress, press, Qt::LeftButton);
    QVERIFY(s.form().state.dragMode != kadan::DragCode::None);
    for (int i = 0; i < times; ++i) {
        Send(board, QEvent::MouseMove, press + wiggle, Qt::LeftButton);
        Send(board, QEvent::MouseMove, press, Qt::LeftButton);
    }
    Send(board, QEvent::MouseButtonRelease, press, Qt::NoButton);

    QCOMPARE(s.form().fig.Shape3[0].left, 570.0f);
    QCOMPARE(s.form().fig.Shape4[0].top, 400.0f);
    QCOMPARE(s.form().fig.Shape3[0].width, 60.0f);
    // What the rules remember is a whole pixel too.
    QCOMPARE(s.form().state.lastX, std::round(s.form().state.lastX));
}

QTEST_MAIN(WholePixelsTest)
#include "tst_whole_pixels.moc"
