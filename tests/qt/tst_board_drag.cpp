// Real mouse events through the board widget: a road dragged by its body, a drag that runs past
// the board, and a memo stroke, each checked in the records and on screen.
#include <QAbstractButton>
#include <QTest>

#include "board_test_support.h"
#include "ui/qt/board_view.h"

using namespace kadan::qt::test;

namespace {
const QColor kBed(192, 255, 192);
const QColor kRoad(255, 255, 192);
const QColor kBlack(0, 0, 0);
const QColor kGrid(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kOlive(128, 128, 0);
}  // namespace

class BoardDragTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void v0FollowsItsBody();
    void v0AfterTheDrag_data();
    void v0AfterTheDrag();
    void dragPastTheBoardStopsAtTheBed();
    void pointerShapeFollowsTheGrab();
    void memoStrokeIsPaintedAndCleared();
};

void BoardDragTest::init() {
    QVERIFY(openWindow());
}

void BoardDragTest::cleanup() {
    dropSession();
}

void BoardDragTest::v0FollowsItsBody() {
    // At the window's own size a board widget position is a board pixel.
    DragAlongX(board(), {600, 300}, 700, 10);
    const kadan::Form1& f = session_->form();
    QCOMPARE(f.fig.Shape3[0].left, 670.0f);
    QCOMPARE(f.fig.Shape3[0].width, 60.0f);
    QCOMPARE(f.fig.Shape4[0].top, 400.0f);
    QCOMPARE(f.state.dragMode, kadan::DragCode::None);
    // The mask pair and "χ m" followed V0.
    QCOMPARE(f.fig.Line1(0).x1, 670.0f);
    QCOMPARE(f.fig.Line1(0).x2, 727.0f);
    QCOMPARE(f.fig.Label5[2].left, 675.0f);
    // On screen the olive "χ m" left its old place (575, 590) for the new one.
    const QImage shot = GrabWindow(*session_);
    QVERIFY(CountColour(shot, *session_, QRect(575, 590, 50, 30), kOlive) == 0);
    QVERIFY(CountColour(shot, *session_, QRect(675, 590, 50, 30), kOlive) > 10);
}

void BoardDragTest::v0AfterTheDrag_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    // V0 now (670, 100, 60, 480): border bands on columns 668..671 and 727..730; its mask pair
    // covers columns 670..726 of H0's border rows 398..401 and 457..460.
    QTest::newRow("old place is bed again") << QPoint(600, 300) << kBed;
    QTest::newRow("old place, grid column 629 shows again") << QPoint(629, 300) << kGrid;
    QTest::newRow("old crossing is plain H0") << QPoint(600, 430) << kRoad;
    QTest::newRow("H0's border is back where the mask was") << QPoint(600, 400) << kBlack;
    QTest::newRow("new left border") << QPoint(669, 300) << kBlack;
    QTest::newRow("new fill") << QPoint(700, 300) << kRoad;
    QTest::newRow("new right border") << QPoint(728, 300) << kBlack;
    QTest::newRow("bed right of the new V0") << QPoint(740, 300) << kBed;
    QTest::newRow("mask over H0's top border") << QPoint(700, 400) << kRoad;
    QTest::newRow("mask over H0's bottom border") << QPoint(700, 459) << kRoad;
    QTest::newRow("H0's border left of the new crossing") << QPoint(660, 400) << kBlack;
    QTest::newRow("V0's right border along H0's border") << QPoint(728, 400) << kBlack;
}

void BoardDragTest::v0AfterTheDrag() {
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    DragAlongX(board(), {600, 300}, 700, 10);
    const QColor got = BoardPixel(GrabWindow(*session_), *session_, at.x(), at.y());
    QVERIFY2(got == colour,
             qPrintable(Describe(got) + QStringLiteral(" expected ") + Describe(colour)));
}

void BoardDragTest::dragPastTheBoardStopsAtTheBed() {
    // The pointer leaves the board at the right; the grab keeps the moves coming and V0 stops
    // with its right side on the bed's right edge (750 - 60).
    DragAlongX(board(), {600, 300}, 1100, 50);
    QCOMPARE(session_->form().fig.Shape3[0].left, 690.0f);
    const QImage shot = GrabWindow(*session_);
    QCOMPARE(BoardPixel(shot, *session_, 720, 300), kRoad);
    QCOMPARE(BoardPixel(shot, *session_, 600, 300), kBed);
}

void BoardDragTest::pointerShapeFollowsTheGrab() {
    struct Case {
        QPoint press;
        Qt::CursorShape during;
    };
    // V0 body, H0 body, crossing, V0's right edge, nothing (between V0's body and right edge).
    const Case cases[] = {{{600, 300}, Qt::SizeHorCursor},
                          {{300, 420}, Qt::SizeVerCursor},
                          {{600, 430}, Qt::SizeAllCursor},
                          {{625, 300}, Qt::SizeFDiagCursor},
                          {{618, 300}, Qt::ArrowCursor}};
    for (const Case& c : cases) {
        QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, c.press);
        QCOMPARE(board()->cursor().shape(), c.during);
        QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, c.press);
        QCOMPARE(board()->cursor().shape(), Qt::ArrowCursor);
    }
}

void BoardDragTest::memoStrokeIsPaintedAndCleared() {
    QTest::mouseClick(button("Command5(0)"), Qt::LeftButton);
    QVERIFY(button("Command5(0)")->font().bold());
    QVERIFY(button("Option1(0)")->isEnabled());
    QVERIFY(button("Command5(1)")->isEnabled());

    QTest::mousePress(board(), Qt::LeftButton, Qt::NoModifier, {300, 200});
    QTest::mouseMove(board(), {310, 205});
    QTest::mouseMove(board(), {320, 200});
    QTest::mouseRelease(board(), Qt::LeftButton, Qt::NoModifier, {320, 200});

    // Two red segments 5 px wide, (300, 200)-(310, 205) and (310, 205)-(320, 200); the bed is
    // see-through in memo mode, so they show through it.
    QImage shot = GrabWindow(*session_);
    QCOMPARE(BoardPixel(shot, *session_, 300, 200), kRed);
    QCOMPARE(BoardPixel(shot, *session_, 310, 205), kRed);
    QCOMPARE(BoardPixel(shot, *session_, 316, 202), kRed);
    QCOMPARE(BoardPixel(shot, *session_, 310, 215), kWhite);

    QTest::mouseClick(button("Command5(1)"), Qt::LeftButton);
    shot = GrabWindow(*session_);
    QCOMPARE(BoardPixel(shot, *session_, 310, 205), kWhite);
    QCOMPARE(BoardPixel(shot, *session_, 600, 200), kRoad);
}

QTEST_MAIN(BoardDragTest)
#include "tst_board_drag.moc"
