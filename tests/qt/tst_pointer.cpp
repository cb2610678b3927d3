// One pointer at a time on the desktop's board: a second finger, a pen over a finger, and a palm
// that lands while the pen hovers, delivered as Qt's own touch and tablet events.
#include <QAbstractButton>
#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>

#include "board_test_support.h"

using namespace kadan::qt::test;

namespace {
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
}  // namespace

class PointerTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void secondFingerDrawsNothing();
    void penTakesOverFromFinger();
    void fingerIgnoredWhilePenHovers();

  private:
    void memoMode() {
        window().findChild<QAbstractButton*>(QStringLiteral("Command5(0)"))->click();
        QCOMPARE(session_->form().state.memoMode, 1);
    }
    // The layer's pixel under a board pixel; a layer never drawn on is all background.
    QColor ink(int x, int y) {
        const QImage& image = session_->raster().image();
        return image.isNull() ? kWhite : image.pixelColor(x, y);
    }
    void pen(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QTabletEvent e(type, &pen_, at, board()->mapToGlobal(at), held ? 0.5 : 0, 0, 0, 0, 0, 0,
                       Qt::NoModifier, button, held);
        QApplication::sendEvent(board(), &e);
        QVERIFY(e.isAccepted());
    }

    QPointingDevice* touchScreen_ = nullptr;
    // A stylus of its own, as the tablet tests of the window make theirs.
    QPointingDevice pen_{QStringLiteral("pen"),
                         4300,
                         QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Pen,
                         QInputDevice::Capability::Position,
                         1,
                         3};
};

void PointerTest::initTestCase() {
    touchScreen_ = QTest::createTouchDevice();
}

// The touch device is the test's own: Qt keeps it listed but never deletes it.
void PointerTest::cleanupTestCase() {
    delete touchScreen_;
    touchScreen_ = nullptr;
}

void PointerTest::init() {
    QVERIFY(openWindow());
    memoMode();
}

void PointerTest::cleanup() {
    dropSession();
}

void PointerTest::secondFingerDrawsNothing() {
    // Finger 0 writes along y = 200 from x 300 to 400; finger 1 lands at (300, 400) meanwhile and
    // moves to (500, 400). Only the first stroke is drawn, with no segment joining the two.
    QWidget* b = board();
    QTest::touchEvent(b, touchScreen_).press(0, {300, 200}, b);
    QTest::touchEvent(b, touchScreen_).stationary(0).press(1, {300, 400}, b);
    QTest::touchEvent(b, touchScreen_).stationary(0).move(1, {500, 400}, b);
    QTest::touchEvent(b, touchScreen_).move(0, {400, 200}, b).stationary(1);
    QTest::touchEvent(b, touchScreen_).release(0, {400, 200}, b).stationary(1);
    QTest::touchEvent(b, touchScreen_).release(1, {500, 400}, b);
    QCOMPARE(ink(350, 200), kRed);
    QCOMPARE(ink(400, 400), kWhite);
    QCOMPARE(ink(300, 300), kWhite);
    QCOMPARE(ink(350, 300), kWhite);
    QCOMPARE(session_->history().UndoCount(), std::size_t{1});
}

void PointerTest::penTakesOverFromFinger() {
    // A palm writes from (300, 200) to (340, 200); the pen lands at (300, 400) and writes to
    // (400, 400). The palm's stroke ends where it was when the pen came; its later move to
    // (380, 200) draws nothing, and no segment joins the palm's end to the pen's start.
    QWidget* b = board();
    QTest::touchEvent(b, touchScreen_).press(0, {300, 200}, b);
    QTest::touchEvent(b, touchScreen_).move(0, {340, 200}, b);
    pen(QEvent::TabletPress, {300, 400}, Qt::LeftButton, Qt::LeftButton);
    pen(QEvent::TabletMove, {400, 400}, Qt::NoButton, Qt::LeftButton);
    QTest::touchEvent(b, touchScreen_).move(0, {380, 200}, b);
    QTest::touchEvent(b, touchScreen_).release(0, {380, 200}, b);
    pen(QEvent::TabletRelease, {400, 400}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(ink(320, 200), kRed);
    QCOMPARE(ink(360, 200), kWhite);
    QCOMPARE(ink(350, 400), kRed);
    QCOMPARE(ink(320, 300), kWhite);
    // The palm's stroke and the pen's: two steps to undo.
    QCOMPARE(session_->history().UndoCount(), std::size_t{2});
}

void PointerTest::fingerIgnoredWhilePenHovers() {
    // The pen hovers over the board; the hand holding it touches down and moves: nothing is drawn.
    QWidget* b = board();
    pen(QEvent::TabletMove, {100, 100}, Qt::NoButton, Qt::NoButton);
    QTest::touchEvent(b, touchScreen_).press(0, {300, 200}, b);
    QTest::touchEvent(b, touchScreen_).move(0, {400, 200}, b);
    QTest::touchEvent(b, touchScreen_).release(0, {400, 200}, b);
    QCOMPARE(ink(350, 200), kWhite);
    QCOMPARE(session_->history().UndoCount(), std::size_t{0});
}

QTEST_MAIN(PointerTest)
#include "tst_pointer.moc"
