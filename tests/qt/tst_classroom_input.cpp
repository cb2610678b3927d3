// Input at every size of the window, through the window system as a user's hand makes it: a
// click lands on the control drawn under it, a drag moves a road by the board pixels drawn under
// the pointer, and a finger or a pen on the board is the left button.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QTest>

#include "board_test_support.h"

using namespace kadan::qt::test;

namespace {
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRoad(255, 255, 192);
const QColor kMemoFace(0, 255, 255);
}  // namespace

class ClassroomInputTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickAndDragAtEveryScale_data();
    void clickAndDragAtEveryScale();
    void fingerDragsV0_data();
    void fingerDragsV0();
    void fingerInMemoMode_data();
    void fingerInMemoMode();
    void fingerTapOperatesAControlOnce();
    void penTabletEventsDriveTheBoard();
    void penMouseEventsActAsTheLeftButton();

  private:
    void showAt(QSize size) {
        session_->window().resize(size);
        QTRY_COMPARE(session_->window().size(), size);
    }

    QPointingDevice* touchScreen_ = nullptr;
};

void ClassroomInputTest::initTestCase() {
    touchScreen_ = QTest::createTouchDevice();
}

void ClassroomInputTest::init() {
    QVERIFY(openWindow());
}

void ClassroomInputTest::cleanup() {
    dropSession();
}

void ClassroomInputTest::clickAndDragAtEveryScale_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("memoButton");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<float>("v0Left");
    // Window points worked out from s = min(w / 1014, h / 700) and the whole-pixel margins:
    // "メモ" is (928, 408, 73, 33), so form point (938, 430) lies on its face left of the caption;
    // V0's body at board (600, 300) is form point (608, 308). A drag to board x 700 leaves V0 at
    // 570 + 100 = 670.
    QTest::newRow("own size") << QSize(1014, 700) << QPoint(938, 430) << QPoint(608, 308)
                              << QPoint(708, 308) << 670.0f;
    QTest::newRow("one and a half") << QSize(1521, 1050) << QPoint(1407, 645) << QPoint(912, 462)
                                    << QPoint(1062, 462) << 670.0f;
    QTest::newRow("double: 200 window px are 100 board px")
        << QSize(2028, 1400) << QPoint(1876, 860) << QPoint(1216, 616) << QPoint(1416, 616)
        << 670.0f;
    // 1050 / 700 = 1.5 < 2028 / 1014: margins of (2028 - 1521) / 2 = 253.5, kept whole at 253.
    QTest::newRow("one and a half, margins left and right")
        << QSize(2028, 1050) << QPoint(1660, 645) << QPoint(1165, 462) << QPoint(1315, 462)
        << 670.0f;
    // s = 900 / 700 = 9/7; margins (2028 - 1014 * 9/7) / 2 = 362.1, kept at 362. Form points that
    // are multiples of 7 land on whole window pixels: (609, 308) is board (601, 300) at window
    // (362 + 783, 396); (714, 308) is board (706, 300) at (362 + 918, 396): 105 board px.
    QTest::newRow("nine sevenths, margins left and right")
        << QSize(2028, 900) << QPoint(362 + 1206, 553) << QPoint(1145, 396) << QPoint(1280, 396)
        << 675.0f;
    // 507 / 1014 = 0.5: margins of (700 - 350) / 2 = 175 above and below.
    QTest::newRow("half size, margins above and below")
        << QSize(507, 700) << QPoint(469, 175 + 215) << QPoint(304, 175 + 154)
        << QPoint(354, 175 + 154) << 670.0f;
}

void ClassroomInputTest::clickAndDragAtEveryScale() {
    QFETCH(QSize, window);
    QFETCH(QPoint, memoButton);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(float, v0Left);
    showAt(window);
    QWindow* w = session_->window().windowHandle();

    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(w, (press + release) / 2);
    QTest::mouseMove(w, release);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, release);
    QCOMPARE(session_->form().fig.Shape3[0].left, v0Left);
    QCOMPARE(session_->form().fig.Shape4[0].top, 400.0f);

    const QColor drawn = session_->window().grab().toImage().pixelColor(memoButton);
    QVERIFY2(drawn == kMemoFace, qPrintable(Describe(drawn)));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, memoButton);
    QCOMPARE(session_->form().state.memoMode, 1);
}

void ClassroomInputTest::fingerDragsV0_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // V0's body at board (600, 300), dragged to (700, 300): V0.left 570 + 100 = 670. At double
    // size board (x, y) is board-widget position (2x, 2y).
    QTest::newRow("own size, one move") << QSize(1014, 700) << QPoint(600, 300) << QPoint(700, 300);
    QTest::newRow("double size, 200 px")
        << QSize(2028, 1400) << QPoint(1200, 600) << QPoint(1400, 600);
}

void ClassroomInputTest::fingerDragsV0() {
    QFETCH(QSize, window);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    showAt(window);
    QTest::touchEvent(board(), touchScreen_).press(0, from, board());
    QTest::touchEvent(board(), touchScreen_).move(0, (from + to) / 2, board());
    QTest::touchEvent(board(), touchScreen_).move(0, to, board());
    QTest::touchEvent(board(), touchScreen_).release(0, to, board());
    const kadan::Form1& f = session_->form();
    QCOMPARE(f.fig.Shape3[0].left, 670.0f);
    QCOMPARE(f.fig.Shape4[0].top, 400.0f);
    QCOMPARE(f.state.lastX, 700.0f);
    QCOMPARE(f.state.dragMode, kadan::DragCode::None);
}

void ClassroomInputTest::fingerInMemoMode_data() {
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QColor>("atPress");
    QTest::addColumn<QColor>("atEnd");
    // V0's body at (600, 200): a tap leaves the road as it was; a press moved to (600, 240)
    // draws a red segment on the raster layer, beneath V0, and does not drag V0.
    QTest::newRow("tap on a road") << false << kWhite << kWhite;
    QTest::newRow("press and move") << true << kRed << kRed;
}

void ClassroomInputTest::fingerInMemoMode() {
    QFETCH(bool, moves);
    QFETCH(QColor, atPress);
    QFETCH(QColor, atEnd);
    QTest::mouseClick(button("Command5(0)"), Qt::LeftButton);
    QCOMPARE(session_->form().state.memoMode, 1);

    const QPoint press(600, 200);
    const QPoint end(600, 240);
    QTest::touchEvent(board(), touchScreen_).press(0, press, board());
    if (moves) QTest::touchEvent(board(), touchScreen_).move(0, end, board());
    QTest::touchEvent(board(), touchScreen_).release(0, moves ? end : press, board());

    const kadan::Form1& f = session_->form();
    QCOMPARE(f.fig.Shape3[0].left, 570.0f);
    QCOMPARE(f.state.penDown, 0);
    QImage raster = session_->raster().image();
    if (raster.isNull()) {  // no stroke was ever drawn: the layer is all background
        raster = QImage(901, 681, QImage::Format_RGB32);
        raster.fill(kWhite);
    }
    QCOMPARE(raster.pixelColor(press), atPress);
    QCOMPARE(raster.pixelColor(end), atEnd);
    QCOMPARE(raster.pixelColor(600, 220), atEnd);
    // V0 lies over the stroke.
    QCOMPARE(BoardPixel(GrabWindow(*session_), *session_, 600, 220), kRoad);
}

void ClassroomInputTest::fingerTapOperatesAControlOnce() {
    // A press delivered twice would switch memo mode on and off again.
    QAbstractButton* memo = button("Command5(0)");
    QTest::touchEvent(&session_->window(), touchScreen_).press(0, memo->geometry().center());
    QTest::touchEvent(&session_->window(), touchScreen_).release(0, memo->geometry().center());
    QCOMPARE(session_->form().state.memoMode, 1);
    QVERIFY(memo->font().bold());
}

void ClassroomInputTest::penTabletEventsDriveTheBoard() {
    // The board takes the pen's own events, so that Qt makes no mouse events of them; the tip is
    // the left button and drags V0 from board x 600 to 700.
    QPointingDevice pen(QStringLiteral("pen"), 4242, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1,
                        3);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QTabletEvent e(type, &pen, at, board()->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                       button, held);
        QApplication::sendEvent(board(), &e);
        return e.isAccepted();
    };
    QVERIFY(send(QEvent::TabletPress, {600, 300}, Qt::LeftButton, Qt::LeftButton));
    QCOMPARE(session_->form().state.dragMode, kadan::DragCode::BodyV0);
    QVERIFY(send(QEvent::TabletMove, {700, 300}, Qt::NoButton, Qt::LeftButton));
    QVERIFY(send(QEvent::TabletRelease, {700, 300}, Qt::LeftButton, Qt::NoButton));
    QCOMPARE(session_->form().fig.Shape3[0].left, 670.0f);
    QCOMPARE(session_->form().state.dragMode, kadan::DragCode::None);
}

void ClassroomInputTest::penMouseEventsActAsTheLeftButton() {
    // The mouse events Qt makes from a pen carry the pen as their device.
    QPointingDevice pen(QStringLiteral("pen"), 4243, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1,
                        3);
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent e(type, at, at, board()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier,
                      &pen);
        QApplication::sendEvent(board(), &e);
    };
    send(QEvent::MouseButtonPress, {600, 300}, Qt::LeftButton);
    send(QEvent::MouseMove, {700, 300}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {700, 300}, Qt::NoButton);
    QCOMPARE(session_->form().fig.Shape3[0].left, 670.0f);
}

// A touch finds its window by its place on the screen, so the offscreen screen is made large
// enough for the window at double size.
int main(int argc, char* argv[]) {
    QTemporaryDir dir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (dir.isValid() && (platform.isEmpty() || platform == "offscreen")) {
        QFile config(dir.filePath(QStringLiteral("screen.json")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(R"({"screens": [{"name": "classroom", "x": 0, "y": 0, "width": 3200,
                "height": 2000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
        }
    }
    QApplication app(argc, argv);
    ClassroomInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_classroom_input.moc"
