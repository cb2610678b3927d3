// The window after start-up: every control where the window's layout puts it, with its caption,
// enabled flag and value, and every text in a face that has its glyphs.
#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include "board_test_support.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/figure_geometry.h"
#include "ui/qt/fonts.h"
#include "ui/qt/session.h"

using namespace kadan::qt::test;

using kadan::qt::Session;

// Checks the window a fresh Session builds, first as it stands at start-up and then after its form
// records are edited. Each test makes its own Session, so an edit in one cannot reach another, and
// afterStartUp builds a new one for every data row. Controls are looked up by object name, while
// figure texts are read from the form's records.
class ControlsTest : public QObject {
    Q_OBJECT

  private slots:
    void window();
    void afterStartUp_data();
    void afterStartUp();
    void label1SizedToItsCaption();
    void everyTextHasItsGlyphs();
    void changedLookReachesTheScreen();

  private:
    // Searches the whole widget tree below the window and returns null when no widget has that
    // object name.
    QWidget* find(Session& s, const QString& name) { return s.window().findChild<QWidget*>(name); }
};

void ControlsTest::window() {
    Session s;
    QCOMPARE(s.window().windowTitle(), QStringLiteral("３.２次方程式   by Zevrandt"));
    QCOMPARE(s.window().size(), QSize(1014, 700));
    QCOMPARE(s.window().palette().color(QPalette::Window), QColor(128, 255, 128));
    QWidget* board = find(s, QStringLiteral("kokuban"));
    QVERIFY(board);
    QCOMPARE(board->geometry(), QRect(8, 8, 901, 681));
    // Without tracking, Qt delivers moves only while a button is held, and
    // changedLookReachesTheScreen moves with none held.
    QVERIFY(board->hasMouseTracking());
}

// checked: 1 checked, 0 unchecked, -1 not a check box or option button.
void ControlsTest::afterStartUp_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("checked");

    // The values must be streamed in the order of the columns above. The row name is also the
    // lookup key: its part before the first space is the object name, so words after it are free
    // description.
    const auto row = [](const char* name, const char* caption, QRect place, bool enabled,
                        int checked) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption) << place
                            << enabled << checked;
    };
    row("Command1", "初期画面", {928, 24, 73, 33}, true, -1);
    row("Command4", "方眼", {944, 88, 57, 41}, true, -1);
    row("Check1", "道の幅", {928, 160, 73, 33}, true, 0);
    row("Check2", "面　積", {928, 216, 73, 25}, true, 0);
    row("Check3(4)", "Check3", {984, 264, 17, 17}, true, 0);
    row("Check3(3)", "Check3", {984, 288, 17, 17}, true, 0);
    row("Check3(2)", "Check3", {920, 312, 17, 17}, true, 0);
    row("Check3(1)", "Check3", {952, 312, 17, 17}, true, 0);
    row("Check3(0)", "Check3", {984, 312, 17, 17}, true, 1);
    row("Command2", "均等", {928, 344, 73, 33}, true, -1);
    row("Command5(0)", "メモ", {928, 408, 73, 33}, true, -1);
    row("Option1(0) selected but disabled", "赤", {952, 448, 41, 25}, false, 1);
    row("Option1(1)", "青", {952, 472, 41, 25}, false, 0);
    row("Option1(2)", "黒", {952, 496, 41, 25}, false, 0);
    // This option sits 32 px below the one before it, where the others are 24 px apart.
    row("Option1(3)", "消", {952, 528, 41, 25}, false, 0);
    row("Command5(1) disabled", "ﾒﾓｸﾘｱ", {928, 560, 73, 33}, false, -1);
    // Its bottom edge, 648 + 41 = 689, lines up with the board's, 8 + 681.
    row("end", "終了", {944, 648, 65, 41}, true, -1);
}

void ControlsTest::afterStartUp() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(bool, enabled);
    QFETCH(int, checked);

    Session s;
    // "Option1(0) selected but disabled" looks up "Option1(0)". The cast gives null both for a
    // missing widget and for one that is not a button, so the next check covers both.
    auto* button = qobject_cast<QAbstractButton*>(find(s, name.section(u' ', 0, 0)));
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(), place);
    QCOMPARE(button->isEnabled(), enabled);
    // Every caption starts regular, "方眼" too although the grid is shown.
    QVERIFY(!button->font().bold());
    if (checked >= 0) {
        QVERIFY(button->isCheckable());
        QCOMPARE(button->isChecked(), checked == 1);
    }
}

void ControlsTest::label1SizedToItsCaption() {
    Session s;
    auto* label = qobject_cast<QLabel*>(find(s, QStringLiteral("Label1")));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("道"));
    QCOMPARE(label->pos(), QPoint(928, 264));
    // 24 pt at 96 dpi is 24 * 96 / 72 = 32 px. Qt reports -1 here for a font sized in points, so
    // the size must have been set in pixels.
    QCOMPARE(label->font().pixelSize(), 32);  // 24 pt
    // One full-width character of a 32 px face is 32 px wide; the height is the face's own.
    QCOMPARE(label->width(), 32);
    QCOMPARE(label->height(), QFontMetrics(label->font()).height());
    // A child label paints its palette's window colour only with this flag on; the palette check
    // alone would pass without it.
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), QColor(128, 255, 128));
}

void ControlsTest::everyTextHasItsGlyphs() {
    Session s;
    // Asks about one UTF-16 unit at a time, which suits these captions, and an empty text counts
    // as covered.
    const auto covered = [](const QFont& font, const QString& text) {
        const QFontMetrics metrics(font);
        for (QChar ch : text)
            if (!metrics.inFont(ch)) return false;
        return true;
    };
    QStringList texts;
    for (QWidget* w : s.window().findChildren<QWidget*>()) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (text.isEmpty()) continue;
        QVERIFY2(covered(w->font(), text), qPrintable(text));
        texts << text;
    }
    // These two prove that the loop reached the captions, since a loop over no widgets would pass
    // unnoticed.
    QVERIFY(texts.contains(QStringLiteral("ﾒﾓｸﾘｱ")));
    QVERIFY(texts.contains(QStringLiteral("面　積")));

    const kadan::Figure& g = s.form().fig;
    for (const kadan::Label* l : {&g.Label4[3], &g.Label5[0], &g.Label5[2], &g.Label6}) {
        const QString caption = QString::fromStdString(l->caption);
        QVERIFY2(covered(kadan::qt::FormFont(l->fontPx, l->bold), caption), qPrintable(caption));
    }
    // Tests the characters a number can be made of, not the value the box holds now.
    QVERIFY(covered(kadan::qt::FormFont(g.Text1[0].fontPx), QStringLiteral(" .0123456789")));
}

// A rule that changes a control's colours, place or font size: the next pointer move over the
// board, which mirrors only the controls whose records changed, shows it.
void ControlsTest::changedLookReachesTheScreen() {
    Session s;
    QVERIFY(ShowWindow(s.window()));
    // A reference, so the edits below change the session's own records; no widget is touched
    // directly.
    kadan::Form1& f = s.form();
    f.Command1.backColor = {255, 0, 0};
    f.Check1.textColor = {0, 0, 255};
    f.Check2.backColor = {255, 255, 0};
    f.Command4.place = {900, 100, 80, 50};
    f.Label1.fontPx = 48;
    QTest::mouseMove(s.window().board(), QPoint(300, 300));

    // Grabbing renders the button, so this checks the painted colour, where the palette checks
    // below see only the setting.
    QWidget* command1 = find(s, QStringLiteral("Command1"));
    // Inside the 2 px raised border, clear of the centred caption.
    QCOMPARE(command1->grab().toImage().pixelColor(5, 5), QColor(255, 0, 0));
    QCOMPARE(
        find(s, QStringLiteral("Check1"))->palette().color(QPalette::Active, QPalette::WindowText),
        QColor(0, 0, 255));
    QCOMPARE(find(s, QStringLiteral("Check2"))->palette().color(QPalette::Window),
             QColor(255, 255, 0));
    QCOMPARE(find(s, QStringLiteral("Command4"))->geometry(), QRect(900, 100, 80, 50));
    QCOMPARE(find(s, QStringLiteral("Label1"))->font().pixelSize(), 48);
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
