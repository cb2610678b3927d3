// The panel 「式」 in the window: F2 below the layout, the field's Enter and Ctrl+Enter, the
// button. At the window's own size (1014 × 700) the layout's pixels must not move when the panel
// comes.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "board_test_support.h"
#include "ui/form.h"
#include "ui/qt/equation_panel.h"
#include "ui/qt/fonts.h"
#include "ui/qt/session.h"

using namespace kadan::qt::test;

using kadan::qt::EquationPanelView;

// Drives the equation panel through key presses and mouse clicks in an open window, then reads the
// result back from the panel's labels, the roads in the session's form and grabbed pixels. init()
// opens a window for each test and cleanup() drops it, so a test starts from roads 60 px wide,
// which is x = 1 m. Tests call showPanel() before they use field() or label(), which look widgets
// up by object name. The expected widths follow from 60 px a metre: an area of 48 gives x = 2 and
// 120 px, 35 gives x = 3 and 180 px.
class EquationPanelTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void f2GrowsTheWindowAndLeavesTheLayoutAlone();
    void f2AtAChosenSizeScalesLayoutAndPanelTogether();
    void enterShowsTheSteps();
    void badInputIsNamedInThePanel();
    void ctrlEnterAppliesTheWidth();
    void theButtonAppliesTheWidth();
    void ctrlZTakesTheWidthBackEvenFromTheField();
    void aHiddenPanelTakesNoKeys();
    void theKeypadEnterWorksToo();
    void theBoardImageLeavesThePanelOut();
    void aPanelFirstShownAfterADragShowsTheBoardAsItIs();
    void everyStepLineFitsThePanel_data();
    void everyStepLineFitsThePanel();
    void theOfferSpacesTheRoadsEvenly();

  private:
    QLineEdit* field() const;
    kadan::qt::PanelTextView* label(const char* name) const;
    void showPanel();
};

void EquationPanelTest::init() {
    // The window has to be active, not just visible, or the hasFocus() checks on the field could
    // not hold. A failure here makes Qt Test skip the test function itself.
    QVERIFY(openWindow(Until::Active));
}

void EquationPanelTest::cleanup() {
    dropSession();
}

QLineEdit* EquationPanelTest::field() const {
    // findChild() gives null when no widget has the name, so the panel must have been shown before
    // the result is used.
    return window().findChild<QLineEdit*>(QStringLiteral("equationField"));
}

kadan::qt::PanelTextView* EquationPanelTest::label(const char* name) const {
    return window().findChild<kadan::qt::PanelTextView*>(QString::fromLatin1(name));
}

void EquationPanelTest::showPanel() {
    // F2 is a toggle: called with the panel already open, this would close it and the wait below
    // would fail.
    QTest::keyClick(&window(), Qt::Key_F2);
    QTRY_VERIFY(window().equationPanel()->isVisible());
}

void EquationPanelTest::f2GrowsTheWindowAndLeavesTheLayoutAlone() {
    auto& w = window();
    const QRect layout(0, 0, 1014, 700);
    // Grabs the layout's rectangle and not the whole window, so that the same grab can be compared
    // after the window has grown.
    const QImage before = w.grab(layout).toImage();

    showPanel();
    // With no steps yet the panel is its least height, 148, below a margin of 8.
    const int grown = 700 + 156;
    QTRY_COMPARE(w.size(), QSize(1014, grown));
    // The panel starts on the first row below the layout's 700, so it covers none of them.
    // bottom() is the last row inside a QRect, hence the strict comparison with the height.
    QCOMPARE(w.equationPanel()->geometry().top(), 700);
    QVERIFY(w.equationPanel()->geometry().bottom() < grown);
    QCOMPARE(w.board()->geometry(), QRect(8, 8, 901, 681));
    QCOMPARE(w.grab(layout).toImage(), before);
    // The starting roads are 1 m wide: (10 − 1)(8 − 1) = 63.
    QCOMPARE(label("equationLine")->text(), QStringLiteral("(10 − x)(8 − x) = 63"));
    QVERIFY(field()->hasFocus());

    QTest::keyClick(&w, Qt::Key_F2);
    QTRY_COMPARE(w.size(), QSize(1014, 700));
    QVERIFY(!w.equationPanel()->isVisible());
    QCOMPARE(w.grab(layout).toImage(), before);
}

void EquationPanelTest::f2AtAChosenSizeScalesLayoutAndPanelTogether() {
    auto& w = window();
    w.resize(2028, 1400);  // the layout alone at double size
    QTRY_COMPARE(w.size(), QSize(2028, 1400));
    QCOMPARE(w.board()->geometry(), QRect(16, 16, 1802, 1362));

    showPanel();
    // A size the user chose is kept: the panel gets its room by a smaller scale, not by a taller
    // window.
    QCOMPARE(w.size(), QSize(2028, 1400));
    // Layout and panel together are 1014 × 856; 1400 / 856 decides the scale.
    const double scale = 1400.0 / 856;
    // The width alone would allow 2028 / 1014 = 2, the height about 1.64; the smaller one holds
    // for both directions.
    QCOMPARE(w.mapping().scale(), scale);
    const QRect panel = w.equationPanel()->geometry();
    // 700 × 1.6355 is about 1144.9, so the panel's top is rounded and may be a pixel off.
    QVERIFY(qAbs(panel.top() - 700 * scale) <= 1);
    QVERIFY(panel.bottom() < 1400);
    QVERIFY(w.board()->geometry().bottom() < panel.top());

    QTest::keyClick(&w, Qt::Key_F2);
    QTRY_VERIFY(!w.equationPanel()->isVisible());
    QCOMPARE(w.size(), QSize(2028, 1400));
    // Without the panel the scale is back at 2: the board's 8, 8, 901 and 681, each doubled.
    QCOMPARE(w.board()->geometry(), QRect(16, 16, 1802, 1362));
}

void EquationPanelTest::enterShowsTheSteps() {
    showPanel();
    QTest::keyClicks(field(), QStringLiteral("48"));
    QTest::keyClick(field(), Qt::Key_Return);
    // The steps come from the typed area, not from the board, which still stands at 63. The second
    // root falls out because a road 16 m wide cannot lie in a side of 8 m.
    QCOMPARE(label("equationSteps")->text(),
             QStringLiteral("x² − 18x + 80 = 48\nx² − 18x + 32 = 0\n(x − 2)(x − 16) = 0\n"
                            "x = 2, 16\n0 < x < 8 なので x = 2\nx = 16 は問題に適さない\n答 2 m"));
    QCOMPARE(session_->form().fig.Shape3[0].width, 60.0f);  // Enter alone changes no road
}

void EquationPanelTest::badInputIsNamedInThePanel() {
    showPanel();
    // Three decimals, one more than the field accepts.
    QTest::keyClicks(field(), QStringLiteral("48.125"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(label("equationMessage")->text(), QStringLiteral("S の小数は第2位までにしてください"));
    QCOMPARE(label("equationSteps")->text(), QString());
}

void EquationPanelTest::ctrlEnterAppliesTheWidth() {
    showPanel();
    QTest::keyClicks(field(), QStringLiteral("48"));
    QTest::keyClick(field(), Qt::Key_Return, Qt::ControlModifier);
    const kadan::Figure& g = session_->form().fig;
    // The road widens to the right: its left edge stays at 570 while the right one goes from 630
    // to 690.
    QCOMPARE(g.Shape3[0].left, 570.0f);  // V0 570..690
    QCOMPARE(g.Shape3[0].width, 120.0f);
    QCOMPARE(g.Shape4[0].top, 400.0f);  // H0 400..520
    QCOMPARE(g.Shape4[0].height, 120.0f);
    // This line is read from the figure, so it follows the new width: 8 × 6 = 48.
    QCOMPARE(label("equationLine")->text(), QStringLiteral("(10 − x)(8 − x) = 48"));

    // Painted: the bed beside V0 and below H0 is road now.
    const QImage shot = kadan::qt::test::GrabWindow(*session_);
    const QColor road(255, 255, 192);
    // Column 670 lies between the old edge 630 and the new 690; row 500 likewise between 460 and
    // 520. Column 700 is past the new edge and must still be bed.
    QCOMPARE(kadan::qt::test::BoardPixel(shot, *session_, 670, 250), road);
    QCOMPARE(kadan::qt::test::BoardPixel(shot, *session_, 300, 500), road);
    QCOMPARE(kadan::qt::test::BoardPixel(shot, *session_, 700, 250), QColor(192, 255, 192));
}

void EquationPanelTest::theButtonAppliesTheWidth() {
    showPanel();
    QTest::keyClicks(field(), QStringLiteral("35"));  // (x − 3)(x − 15) = 0: 180 px
    auto* apply = window().findChild<QPushButton*>(QStringLiteral("applyWidth"));
    QCOMPARE(apply->text(), QStringLiteral("この幅にする"));
    // No Enter comes first: the button works straight from the typed area, with no steps shown
    // before.
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(session_->form().fig.Shape3[0].width, 180.0f);
    QCOMPARE(session_->form().fig.Shape4[0].height, 180.0f);
}

void EquationPanelTest::ctrlZTakesTheWidthBackEvenFromTheField() {
    showPanel();
    QTest::keyClicks(field(), QStringLiteral("48"));
    QTest::keyClick(field(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(session_->form().fig.Shape3[0].width, 120.0f);
    // A QLineEdit would take Ctrl+Z as undoing its own typing. Here the key has to reach the
    // board's history although the field has the focus.
    QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(session_->form().fig.Shape3[0].width, 60.0f);
    QCOMPARE(session_->form().fig.Shape4[0].height, 60.0f);
    QCOMPARE(label("equationLine")->text(), QStringLiteral("(10 − x)(8 − x) = 63"));
    QCOMPARE(field()->text(), QStringLiteral("48"));  // the field keeps what was typed
    QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(session_->form().fig.Shape3[0].width, 120.0f);
}

void EquationPanelTest::theKeypadEnterWorksToo() {
    showPanel();
    QTest::keyClicks(field(), QStringLiteral("35"));
    // The keypad sends Key_Enter with KeypadModifier, not Key_Return. A check for exactly
    // ControlModifier, or for Key_Return alone, would miss it.
    QTest::keyClick(field(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!label("equationSteps")->text().isEmpty());
    QCOMPARE(session_->form().fig.Shape3[0].width, 60.0f);
    QTest::keyClick(field(), Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(session_->form().fig.Shape3[0].width, 180.0f);
}

void EquationPanelTest::aHiddenPanelTakesNoKeys() {
    showPanel();
    QTest::keyClicks(field(), QStringLiteral("48"));
    QTest::keyClick(&window(), Qt::Key_F2);
    QTRY_VERIFY(!window().equationPanel()->isVisible());
    // The field was left holding 48, so a panel that still listened while hidden would widen the
    // road to 120.
    QTest::keyClick(&window(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(session_->form().fig.Shape3[0].width, 60.0f);
}

void EquationPanelTest::aPanelFirstShownAfterADragShowsTheBoardAsItIs() {
    // V0's right edge dragged 60 px before the panel was ever shown: x = 2 m, (10 − 2)(8 − 2) = 48.
    QWidget* board = window().board();
    // Column 625 is close to V0's right edge at 630, so the drag resizes the road instead of
    // moving it: 60 + 60 = 120.
    kadan::qt::test::DragAlongX(board, {625, 300}, 685, 10);
    QCOMPARE(session_->form().fig.Shape3[0].width, 120.0f);

    showPanel();
    // The panel was not there to follow the drag, so it has to read the figure when it is first
    // shown.
    QCOMPARE(label("equationLine")->text(), QStringLiteral("(10 − x)(8 − x) = 48"));
    QVERIFY(field()->hasFocus());
    QTest::keyClicks(field(), QStringLiteral("63"));
    QTest::keyClick(field(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(session_->form().fig.Shape3[0].width, 60.0f);
}

void EquationPanelTest::theBoardImageLeavesThePanelOut() {
    showPanel();
    QTest::keyClick(&window(), Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(!QApplication::clipboard()->image().isNull());
    // The board at its own size; a picture of the window with the panel would be 1014 × 856.
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(901, 681));
}

void EquationPanelTest::everyStepLineFitsThePanel_data() {
    // Indexes into Check3: 1 and 2 each add a vertical road, 3 and 4 a horizontal one, to the one
    // each way that is there at the start.
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QSize>("chosen");  // a size the user set, or none for the window's own
    // The longest roots line of one road each way, and the page's tallest panel.
    QTest::newRow("8.09 at 1×1") << QList<int>{} << QStringLiteral("8.09") << QSize();
    QTest::newRow("79.99 with two horizontal roads")
        << QList<int>{3} << QStringLiteral("79.99") << QSize();
    QTest::newRow("79.99 with 3×1") << QList<int>{1, 2} << QStringLiteral("79.99") << QSize();
    // At other scales the fonts round to whole pixels: the lines still fit.
    QTest::newRow("8.09 at 1×1, scaled 1.48")
        << QList<int>{} << QStringLiteral("8.09") << QSize(1500, 2000);
    // The height of 2000 is more than enough, so the width sets the scale: 780 / 1014 is about
    // 0.77, and 1500 / 1014 above about 1.48.
    QTest::newRow("79.99 with 3×1, scaled 0.77")
        << QList<int>{1, 2} << QStringLiteral("79.99") << QSize(780, 2000);
}

void EquationPanelTest::everyStepLineFitsThePanel() {
    QFETCH(QList<int>, boxes);
    QFETCH(QString, area);
    QFETCH(QSize, chosen);
    auto& w = window();
    // A default QSize is invalid, which marks the rows that keep the window's own size.
    if (chosen.isValid()) {
        w.resize(chosen);
        QTRY_COMPARE(w.size(), chosen);
    }
    for (int box : boxes) kadan::ClickControl(session_->form(), session_->form().Check3[box]);
    showPanel();
    QTest::keyClicks(field(), area);
    QTest::keyClick(field(), Qt::Key_Return);
    kadan::qt::PanelTextView* steps = label("equationSteps");
    // Guards the loop below, which would pass without checking anything if there were no lines.
    QVERIFY(steps->block().lines.size() >= 6);

    // Measured again here with the panel's own font at the window's scale, not with the widths
    // the layout kept.
    const double scale = w.mapping().scale();
    // The font is already scaled, so advances come out in window pixels, while run.x is unscaled
    // and has to be multiplied. A line ends where its furthest run ends.
    const QFontMetricsF metrics(kadan::qt::FormFont(24 * scale));
    for (const kadan::PanelLine& line : steps->block().lines) {
        double right = 0;
        for (const kadan::PanelRun& run : line.runs)
            right = std::max(
                right, run.x * scale + metrics.horizontalAdvance(QString::fromStdString(run.text)));
        QVERIFY2(right <= steps->width(), line.text.c_str());
    }
    const QRect panel = w.equationPanel()->geometry();
    // The steps' geometry is relative to the panel, the panel's to the window, so each is held
    // against its own parent.
    QVERIFY(steps->geometry().right() < panel.width());
    QVERIFY(steps->geometry().bottom() < panel.height());
    QTRY_VERIFY(panel.bottom() < w.height());
    // At its own size the window may grow in height for the steps, but not in width.
    if (!chosen.isValid()) QCOMPARE(w.width(), 1014);
}

void EquationPanelTest::theOfferSpacesTheRoadsEvenly() {
    kadan::Form1& f = session_->form();
    for (int box : {1, 2, 3, 4}) kadan::ClickControl(f, f.Check3[box]);
    showPanel();
    // (10 − 3x)(8 − 3x) = 3 gives 9x² − 54x + 77 = 0, so x = 7/3 or 11/3; three roads of 11/3 m
    // would need 11 m.
    QTest::keyClicks(field(), QStringLiteral("3"));  // 3×3 roads: x = 7/3, 140 px
    QTest::keyClick(field(), Qt::Key_Return, Qt::ControlModifier);
    // The width is not applied to the roads where they stand; the second button offers to move
    // them as well.
    QCOMPARE(f.fig.Shape3[0].width, 60.0f);
    auto* even = window().findChild<QPushButton*>(QStringLiteral("applyEvenWidth"));
    QTRY_VERIFY(even->isVisible());
    QCOMPARE(even->text(), QStringLiteral("均等にしてこの幅にする"));
    QTest::mouseClick(even, Qt::LeftButton);
    QCOMPARE(f.fig.Shape3[0].width, 140.0f);
    // Three roads take 420 of the bed's 600 px and leave 180: 150 of them lie left of V0, and 750
    // − 720 = 30 to its right.
    QCOMPARE(f.fig.Shape3[0].left, 580.0f);  // 150 + 5·30 + 2·140
    QCOMPARE(f.fig.Shape4[0].top, 430.0f);   // 100 + 5·10 + 2·140
    QTRY_VERIFY(!even->isVisible());
}

QTEST_MAIN(EquationPanelTest)
#include "tst_equation_panel.moc"
