// Undo and redo through the window's keys: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y bring back the board and
// the controls exactly as they were shown before and after a step; nothing happens during a drag.
#include <QAbstractButton>
#include <QTest>

#include "board_test_support.h"

using namespace kadan::qt::test;

namespace {
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBed(192, 255, 192);
const QColor kRoad(255, 255, 192);
}  // namespace

class UndoTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void strokeWipedByMemoClearComesBack();
    void stepsUndoneAndRedoneOnScreen_data();
    void stepsUndoneAndRedoneOnScreen();
    void keysDoNothingDuringADrag();
    void strokeSavedAtOneSizeComesBackAtAnother();
    void strokesComeBackExactlyAtAHigherResolution_data();
    void strokesComeBackExactlyAtAHigherResolution();

  private:
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(&session_->window(), k, mods);
    }
    void undo() { key(Qt::Key_Z); }
    QImage shown() { return GrabWindow(*session_).convertToFormat(QImage::Format_RGB32); }
    QColor pixel(int x, int y) { return BoardPixel(shown(), *session_, x, y); }
};

void UndoTest::init() {
    QVERIFY(openWindow(Until::Active));
}

void UndoTest::cleanup() {
    dropSession();
}

void UndoTest::strokeWipedByMemoClearComesBack() {
    button("Command5(0)")->click();
    const QImage blank = shown();
    // Below the bed, where nothing covers the stroke: rows 618..622.
    QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 620));
    QTest::mouseMove(board(), QPoint(300, 620));
    QTest::mouseMove(board(), QPoint(400, 620));
    QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 620));
    const QImage stroke = shown();
    QCOMPARE(pixel(300, 620), kRed);
    button("Command5(1)")->click();
    QCOMPARE(pixel(300, 620), kWhite);

    undo();
    QCOMPARE(pixel(300, 620), kRed);
    QVERIFY(shown() == stroke);
    undo();
    QCOMPARE(pixel(300, 620), kWhite);
    QVERIFY(shown() == blank);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(shown() == stroke);
    key(Qt::Key_Y);
    QCOMPARE(pixel(300, 620), kWhite);
    QCOMPARE(session_->history().RedoCount(), 0u);
}

void UndoTest::stepsUndoneAndRedoneOnScreen_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("drag of V0") << "drag";
    QTest::newRow("V1 switched on") << "road";
    QTest::newRow("均等") << "even";
    QTest::newRow("初期画面") << "reset";
}

void UndoTest::stepsUndoneAndRedoneOnScreen() {
    QFETCH(QString, step);
    if (step == "even" || step == "reset") button("Check3(1)")->click();
    if (step == "reset") {
        DragAlongX(board(), QPoint(600, 300), 700, 10);
        button("Check1")->click();
        button("Check2")->click();
    }
    QTest::mouseMove(board(), QPoint(300, 250));
    const QImage before = shown();

    if (step == "drag") DragAlongX(board(), QPoint(600, 300), 700, 10);
    if (step == "road") button("Check3(1)")->click();
    if (step == "even") button("Command2")->click();
    if (step == "reset") button("Command1")->click();
    const QImage after = shown();
    QVERIFY(after != before);

    undo();
    QVERIFY2(shown() == before, "undo did not bring back the window as it was");
    key(Qt::Key_Y);
    QVERIFY2(shown() == after, "redo did not bring back the window after the step");
    undo();
    QVERIFY(shown() == before);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(shown() == after);
}

void UndoTest::keysDoNothingDuringADrag() {
    QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 300));
    QTest::mouseMove(board(), QPoint(650, 300));
    undo();
    QCOMPARE(session_->form().fig.Shape3[0].left, 620.0f);
    QCOMPARE(pixel(640, 300), kRoad);
    QTest::mouseMove(board(), QPoint(660, 300));
    QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, QPoint(660, 300));
    QCOMPARE(session_->form().fig.Shape3[0].left, 630.0f);
    undo();
    QCOMPARE(session_->form().fig.Shape3[0].left, 570.0f);
    QCOMPARE(pixel(640, 300), kBed);
}

void UndoTest::strokeSavedAtOneSizeComesBackAtAnother() {
    // Saved at one layer pixel per board pixel, put back at two once the window doubled.
    button("Command5(0)")->click();
    QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 620));
    QTest::mouseMove(board(), QPoint(400, 620));
    QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 620));
    button("Command5(1)")->click();
    session_->window().resize(2028, 1400);
    QTRY_COMPARE(session_->window().size(), QSize(2028, 1400));
    QTRY_COMPARE(session_->raster().pixelRatio(), 2.0);
    undo();
    const QImage image = shown();
    // Board pixel (x, y) is window pixels (16 + 2x, 16 + 2y) and the one after.
    QCOMPARE(image.pixelColor(16 + 600, 16 + 1240), kRed);
    QCOMPARE(image.pixelColor(16 + 600 + 1, 16 + 1240 + 1), kRed);
    QCOMPARE(image.pixelColor(16 + 600, 16 + 1240 - 8), kWhite);  // 5 board px wide: 618..622
    QCOMPARE(image.pixelColor(16 + 700, 16 + 1240), kRed);
    QCOMPARE(image.pixelColor(16 + 1000, 16 + 1240), kWhite);  // past the stroke's end at 400
}

// The layer as it would be had it been drawn at one pixel per board pixel and then enlarged `k`
// times: every pixel a k x k block.
QImage Enlarged(const QImage& image, int k) {
    QImage out(image.size() * k, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, image.pixel(x / k, y / k));
    return out;
}

void UndoTest::strokesComeBackExactlyAtAHigherResolution_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("ratio");
    // 1.5 times the size wants 1.5 layer pixels per board pixel, kept at the whole 2 above it.
    QTest::newRow("one and a half") << QSize(1521, 1050) << 2;
    QTest::newRow("three times") << QSize(3042, 2100) << 3;
}

void UndoTest::strokesComeBackExactlyAtAHigherResolution() {
    QFETCH(QSize, window);
    QFETCH(int, ratio);
    // Two slanting strokes that cross, over many tiles and their edges, drawn at the own size.
    button("Command5(0)")->click();
    const auto stroke = [this](QPoint from, QPoint mid, QPoint to) {
        QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(board(), mid);
        QTest::mouseMove(board(), to);
        QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, to);
    };
    stroke({100, 600}, {205, 633}, {310, 661});
    const QImage first = session_->raster().image().convertToFormat(QImage::Format_RGB32);
    stroke({120, 665}, {197, 630}, {293, 597});
    const QImage both = session_->raster().image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(first.size(), QSize(901, 681));

    session_->window().resize(window);
    QTRY_COMPARE(session_->window().size(), window);
    QTRY_COMPARE(session_->raster().pixelRatio(), static_cast<qreal>(ratio));
    QVERIFY2(
        session_->raster().image().convertToFormat(QImage::Format_RGB32) == Enlarged(both, ratio),
        "the layer enlarged");
    undo();
    QVERIFY2(
        session_->raster().image().convertToFormat(QImage::Format_RGB32) == Enlarged(first, ratio),
        "the second stroke undone");
    key(Qt::Key_Y);
    QVERIFY2(
        session_->raster().image().convertToFormat(QImage::Format_RGB32) == Enlarged(both, ratio),
        "the second stroke redone");

    // Back at the own size the layer keeps its resolution; undo still gives the same pixels.
    session_->window().resize(1014, 700);
    QTRY_COMPARE(session_->window().size(), QSize(1014, 700));
    undo();
    QCOMPARE(session_->raster().pixelRatio(), static_cast<qreal>(ratio));
    QVERIFY2(
        session_->raster().image().convertToFormat(QImage::Format_RGB32) == Enlarged(first, ratio),
        "undone again at the own size");
    QCOMPARE(pixel(205, 633), kRed);
}

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
