// The initial screen as painted: colours at pixels whose colour the figure fixes, worked out from
// the places, borders and stacking of the bed, the roads, the masks, the grid and the title.
#include <QAbstractButton>
#include <QTest>

#include "board_test_support.h"

using namespace kadan::qt::test;
using kadan::qt::Session;

namespace {
// Colours are compared for exact equality, so one channel off by one fails a row. Bed and road
// differ only in red, road and white only in blue.
const QColor kWindowGreen(128, 255, 128);
const QColor kBed(192, 255, 192);
const QColor kRoad(255, 255, 192);
const QColor kBlack(0, 0, 0);
const QColor kGrid(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kTitleBlue(0, 0, 255);
}  // namespace

// Qt Test calls each slot ending in _data first, then runs the slot of the same name once for
// every row it added. Each test builds its own Session on the stack, so rows share no state and
// the window goes even when a failed check returns early.
class BoardPixelsTest : public QObject {
    Q_OBJECT

  private slots:
    void initialScreen_data();
    void initialScreen();
    void outsideTheBoard_data();
    void outsideTheBoard();
    void titleIsWhiteOnBlue();
    void gridButtonHidesAndShowsTheGrid();
};

// The column names and types must match the QFETCH calls in initialScreen(). Points are board
// pixels; BoardPixel adds the board's place in the window.
void BoardPixelsTest::initialScreen_data() {
    QTest::addColumn<QPoint>("board");
    QTest::addColumn<QColor>("colour");
    // The bed (150, 100, 600, 480) has a 2 px border on columns 149..150 and 748..749; V0
    // (570, 100, 60, 480) and H0 (150, 400, 600, 60) have 4 px borders centred on their outline
    // pixels: V0 columns 568..571 and 627..630, H0 rows 398..401 and 457..460.
    QTest::newRow("bed fill") << QPoint(300, 200) << kBed;
    // The grid lines at x 149 and 749, y 99 and 579 meet the bed's outline, which stays whole.
    QTest::newRow("bed outline, inner column") << QPoint(150, 300) << kBlack;
    // These four pixels belong to a grid line and to the outline at once: 149 = 29 + 60 * 2, 749 =
    // 29 + 60 * 12, 99 = 39 + 60 * 1 and 579 = 39 + 60 * 9. Black shows that the outline is
    // painted over the grid.
    QTest::newRow("bed outline under the grid line x 149") << QPoint(149, 300) << kBlack;
    QTest::newRow("bed outline under the grid line x 749") << QPoint(749, 300) << kBlack;
    QTest::newRow("bed outline under the grid line y 99") << QPoint(300, 99) << kBlack;
    QTest::newRow("bed outline under the grid line y 579") << QPoint(300, 579) << kBlack;
    // The same column as above, but clear of the bed, so the line itself must show.
    QTest::newRow("grid line x 149 above the bed") << QPoint(149, 60) << kGrid;
    QTest::newRow("V0 fill above H0") << QPoint(600, 200) << kRoad;
    QTest::newRow("V0 fill below H0") << QPoint(600, 520) << kRoad;
    QTest::newRow("paved crossing V0 x H0") << QPoint(600, 430) << kRoad;
    QTest::newRow("H0 fill left of V0") << QPoint(300, 430) << kRoad;
    // Line1(0) (570, 400)-(627, 400), 4 px: rows 398..401, columns 570..626.
    QTest::newRow("mask over H0's top border") << QPoint(600, 400) << kRoad;
    QTest::newRow("mask's first row") << QPoint(600, 398) << kRoad;
    // Columns 570 and 571 also lie in V0's left border band (568..571), so this pixel would be
    // black if the mask were not painted above that border.
    QTest::newRow("mask's first column") << QPoint(570, 399) << kRoad;
    QTest::newRow("mask's last column") << QPoint(626, 401) << kRoad;
    // Line1(1) (570, 459)-(627, 459): rows 457..460.
    QTest::newRow("mask over H0's bottom border") << QPoint(600, 459) << kRoad;
    QTest::newRow("mask's last row") << QPoint(600, 460) << kRoad;
    QTest::newRow("H0's top border outside V0") << QPoint(300, 400) << kBlack;
    QTest::newRow("H0's top border band, first row") << QPoint(300, 398) << kBlack;
    QTest::newRow("H0's bottom border outside V0") << QPoint(700, 458) << kBlack;
    // One column short of the mask, where V0's left border and H0's top border both give black.
    QTest::newRow("H0's border left of the mask") << QPoint(569, 400) << kBlack;
    QTest::newRow("V0's right border above H0") << QPoint(628, 300) << kBlack;
    QTest::newRow("V0's right border band, last column") << QPoint(630, 300) << kBlack;
    QTest::newRow("V0's right border along H0's border row") << QPoint(628, 400) << kBlack;
    QTest::newRow("V0's right border along H0's bottom border") << QPoint(629, 459) << kBlack;
    QTest::newRow("V0's right border below H0") << QPoint(628, 500) << kBlack;
    QTest::newRow("V0's left border above H0") << QPoint(569, 300) << kBlack;
    // H0 is stacked above V0, so its fill hides V0's borders within the crossing. Only H0's own
    // border rows need the masks.
    QTest::newRow("H0 covers V0's right border inside the crossing") << QPoint(628, 430) << kRoad;
    // Grid: vertical lines at x = 29 + 60 i, horizontal ones at y = 39 + 60 i, 1 px grey.
    QTest::newRow("grid column on the bed") << QPoint(209, 200) << kGrid;
    // Row 219 is 39 + 60 * 3. The next row probes the same line at x 600, inside V0, where the
    // road must hide it.
    QTest::newRow("grid row on the bed") << QPoint(300, 219) << kGrid;
    QTest::newRow("grid row under V0 is covered") << QPoint(600, 219) << kRoad;
    QTest::newRow("grid column under H0 is covered") << QPoint(209, 430) << kRoad;
    QTest::newRow("grid line 0 outside the bed") << QPoint(29, 300) << kGrid;
    QTest::newRow("grid row outside the bed") << QPoint(850, 639) << kGrid;
    // Lies between grid columns 809 and 869 and between rows 579 and 639, so no line touches it.
    QTest::newRow("board background") << QPoint(850, 620) << kWhite;
    QTest::newRow("title background at its corner") << QPoint(9, 9) << kTitleBlue;
}

// The window is never shown: grabbing a widget renders it off screen. The points count image
// pixels, so they hold at a device pixel ratio of 1.
void BoardPixelsTest::initialScreen() {
    QFETCH(QPoint, board);
    QFETCH(QColor, colour);
    Session s;
    const QImage shot = GrabWindow(s);
    const QColor got = BoardPixel(shot, s, board.x(), board.y());
    QVERIFY2(got == colour,
             qPrintable(Describe(got) + QStringLiteral(" expected ") + Describe(colour)));
}

// These points are in window coordinates and are read without the board's offset. The board starts
// at 8 and is 681 pixels high, so x 3 lies left of it and y 695 below its last row, 688.
void BoardPixelsTest::outsideTheBoard_data() {
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("window right of the controls") << QPoint(1005, 5) << kWindowGreen;
    QTest::newRow("window left of the board") << QPoint(3, 300) << kWindowGreen;
    QTest::newRow("window below the board") << QPoint(400, 695) << kWindowGreen;
    // Graphical buttons show their own colour inside their 2 px border.
    QTest::newRow("初期画面 face") << QPoint(928 + 4, 24 + 4) << QColor(192, 192, 255);
    QTest::newRow("メモ face") << QPoint(928 + 4, 408 + 4) << QColor(0, 255, 255);
    QTest::newRow("均等 face") << QPoint(928 + 4, 344 + 4) << QColor(192, 192, 192);
}

void BoardPixelsTest::outsideTheBoard() {
    QFETCH(QPoint, window);
    QFETCH(QColor, colour);
    Session s;
    const QColor got = GrabWindow(s).pixelColor(window);
    QVERIFY2(got == colour,
             qPrintable(Describe(got) + QStringLiteral(" expected ") + Describe(colour)));
}

void BoardPixelsTest::titleIsWhiteOnBlue() {
    Session s;
    const QImage shot = GrabWindow(s);
    // "長方形の花壇" at (8, 8), 37 px: six full-width characters about 222 px wide.
    const QRect title(8, 8, 220, 36);
    // Limits stand in for exact counts because glyph shapes depend on the font. Edge pixels
    // blended from white and title blue count as neither, and keep blue at 255, so they cannot
    // pass for grid grey either.
    const int white = CountColour(shot, s, title, kWhite);
    const int blue = CountColour(shot, s, title, kTitleBlue);
    QVERIFY2(white > 300, qPrintable(QString::number(white)));
    // The rectangle holds 220 * 36 = 7920 pixels, so more than 3960 must be plain background.
    QVERIFY2(blue > title.width() * title.height() / 2, qPrintable(QString::number(blue)));
    // No grid line crosses the title: neither lines 0 (x = 29, y = 39) nor the lines at x = 89,
    // 149 and 209.
    QCOMPARE(CountColour(shot, s, title, kGrid), 0);
    QCOMPARE(BoardPixel(shot, s, 89, 10), kTitleBlue);
}

// Clicks twice, so the test covers both directions and ends in the starting state. The button's
// bold font must agree with the grid at each step.
void BoardPixelsTest::gridButtonHidesAndShowsTheGrid() {
    Session s;
    QVERIFY(ShowWindow(s.window()));
    auto* button = s.window().findChild<QAbstractButton*>(QStringLiteral("Command4"));
    QVERIFY(button);

    // One pair of probes lies on the bed and one outside it, since a hidden line uncovers a
    // different colour in each place.
    struct Probe {
        QPoint board;
        QColor hidden;
    };
    const Probe probes[] = {
        {{209, 200}, kBed}, {{300, 219}, kBed}, {{29, 300}, kWhite}, {{850, 639}, kWhite}};
    // Grabs afresh on each call, because an earlier image would not show the click. It returns a
    // bool for the caller to verify: a QVERIFY in here would return only from the lambda. With the
    // grid hidden, a probe must show the colour beneath, not merely something other than grey.
    const auto expectGrid = [&](bool shown) {
        const QImage shot = GrabWindow(s);
        for (const Probe& p : probes) {
            const QColor got = BoardPixel(shot, s, p.board.x(), p.board.y());
            const QColor want = shown ? kGrid : p.hidden;
            if (got != want) return false;
        }
        return true;
    };

    QVERIFY(expectGrid(true));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(expectGrid(false));
    QVERIFY(!button->font().bold());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(expectGrid(true));
    QVERIFY(button->font().bold());
}

// Supplies main(), which creates the application object before any Session builds its widgets. The
// moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(BoardPixelsTest)
#include "tst_board_pixels.moc"
