// The strip of touch buttons in the window: when it shows (--touch, a touch screen, the teacher's
// remembered F9), its finger-sized buttons beneath a layout that keeps every pixel, what each
// button does, and a window with the panel or the strip that shrinks to fit a small screen and
// comes back to its own size from full screen. Sizes are worked out by hand from the layout's
// 1014 × 700, the strip's 68 and the panel's 156.
#include <QApplication>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "board_test_support.h"
#include "ui/qt/equation_panel.h"
#include "ui/qt/touch_strip.h"

using namespace kadan::qt::test;

using kadan::StripAction;
using kadan::qt::MainWindow;
using kadan::qt::Session;

namespace {

const QRect kLayout(0, 0, 1014, 700);

QSettings Settings() {
    return QSettings(QStringLiteral("kadan"), QStringLiteral("kadan"));
}

}  // namespace

class TouchStripTest : public QObject, public WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aMouseOnlyMachineKeepsTheWindowAsItWas();
    void touchOptionShowsFingerSizedButtonsBelowAnUntouchedLayout();
    void f9ShowsAndHidesAndIsRemembered();
    void undoAndRedo();
    void equationOpensThePanelWithTheCursorInTheField();
    void f2PutsTheCursorInTheField();
    void fullScreenAndBack();
    void lessonFilesAndPaper();
    void panelFitsASmallScreen_data();
    void panelFitsASmallScreen();
    void leavingFullScreenGivesBackTheOwnSize();
    void aTouchScreenShowsIt();

  private:
    Session& start(bool touchOption);
    QPushButton* button(StripAction a) const;
    QLineEdit* field() const;

    QTemporaryDir settingsDir_;
};

void TouchStripTest::initTestCase() {
    // The teacher's remembered choice goes to a directory of this run alone: never the real one,
    // nor one that another run of this test shares at the same time.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsDir_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
}

void TouchStripTest::init() {
    Settings().clear();
}

void TouchStripTest::cleanup() {
    dropSession();
    Settings().clear();
}

Session& TouchStripTest::start(bool touchOption) {
    newSession().window().showTouchStripAtStart(touchOption);
    [&] { QVERIFY(ShowWindow(window(), Until::Active)); }();
    return *session_;
}

QPushButton* TouchStripTest::button(StripAction a) const {
    return window().touchStrip()->button(a);
}

QLineEdit* TouchStripTest::field() const {
    return window().findChild<QLineEdit*>(QStringLiteral("equationField"));
}

void TouchStripTest::aMouseOnlyMachineKeepsTheWindowAsItWas() {
    Session& s = start(false);
    QVERIFY(!s.window().touchStripShown());
    QCOMPARE(s.window().size(), QSize(1014, 700));
    QVERIFY(!button(StripAction::Undo)->isVisible());
}

void TouchStripTest::touchOptionShowsFingerSizedButtonsBelowAnUntouchedLayout() {
    QImage plain;
    {
        Session& s = start(false);
        plain = s.window().grab(kLayout).toImage();
    }
    Session& s = start(true);
    auto& w = s.window();
    QVERIFY(w.touchStripShown());
    QTRY_COMPARE(w.size(), QSize(1014, 768));
    QCOMPARE(w.mapping().scale(), 1.0);
    QCOMPARE(w.board()->geometry(), QRect(8, 8, 901, 681));
    QCOMPARE(w.grab(kLayout).toImage(), plain);

    const QString captions[] = {"元に戻す", "やり直す", "式", "保存", "開く", "印刷", "全画面"};
    for (int i = 0; i < kadan::kStripActionCount; ++i) {
        QPushButton* b = button(static_cast<StripAction>(i));
        QVERIFY(b->isVisible());
        QCOMPARE(b->text(), captions[i]);
        QVERIFY2(b->width() >= 48 && b->height() >= 48, qPrintable(b->text()));
        QVERIFY(b->geometry().top() >= 700);
        QVERIFY(b->geometry().bottom() < 768);
    }
    QCOMPARE(button(StripAction::Undo)->geometry(), QRect(8, 704, 96, 60));
    QCOMPARE(button(StripAction::FullScreen)->geometry(), QRect(910, 704, 96, 60));
}

void TouchStripTest::f9ShowsAndHidesAndIsRemembered() {
    {
        Session& s = start(false);
        QTest::keyClick(&s.window(), Qt::Key_F9);
        QVERIFY(s.window().touchStripShown());
        QTRY_COMPARE(s.window().size(), QSize(1014, 768));
    }
    {
        Session& s = start(false);  // the next lesson, on the same machine
        QVERIFY(s.window().touchStripShown());
        QTRY_COMPARE(s.window().size(), QSize(1014, 768));
        QTest::keyClick(&s.window(), Qt::Key_F9);
        QVERIFY(!s.window().touchStripShown());
        QTRY_COMPARE(s.window().size(), QSize(1014, 700));
    }
    Session& s = start(false);
    QVERIFY(!s.window().touchStripShown());
}

void TouchStripTest::undoAndRedo() {
    Session& s = start(true);
    // A second vertical road: V1 switched on beside V0.
    QWidget* box = s.window().widgetFor(s.form().Check3[1]);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    QCOMPARE(s.form().Check3[1].value, 1);
    QVERIFY(s.form().fig.Shape3[1].visible);

    QTest::mouseClick(button(StripAction::Undo), Qt::LeftButton);
    QCOMPARE(s.form().Check3[1].value, 0);
    QVERIFY(!s.form().fig.Shape3[1].visible);
    QTest::mouseClick(button(StripAction::Redo), Qt::LeftButton);
    QCOMPARE(s.form().Check3[1].value, 1);
    QVERIFY(s.form().fig.Shape3[1].visible);
}

void TouchStripTest::equationOpensThePanelWithTheCursorInTheField() {
    Session& s = start(true);
    auto& w = s.window();
    QTest::mouseClick(button(StripAction::Equation), Qt::LeftButton);
    QVERIFY(s.form().equation.shown);
    QTRY_VERIFY(w.equationPanel()->isVisible());
    QTRY_VERIFY(field()->hasFocus());
    // Strip under the layout, the panel under the strip: 700 + 68 + 156.
    QTRY_COMPARE(w.size(), QSize(1014, 924));
    QCOMPARE(w.equationPanel()->geometry(), QRect(8, 768, 998, 148));
    QCOMPARE(button(StripAction::Equation)->geometry().top(), 704);

    QTest::keyClicks(field(), QStringLiteral("48"));
    QTest::keyClick(field(), Qt::Key_Return);
    QVERIFY(!s.form().equation.steps.empty());

    QTest::mouseClick(button(StripAction::Equation), Qt::LeftButton);
    QVERIFY(!s.form().equation.shown);
    QTRY_COMPARE(w.size(), QSize(1014, 768));
}

void TouchStripTest::f2PutsTheCursorInTheField() {
    Session& s = start(false);
    // The focus is elsewhere first, as after a click on a control.
    s.window().widgetFor(s.form().Command2)->setFocus();
    QTest::keyClick(&s.window(), Qt::Key_F2);
    QTRY_VERIFY(field()->hasFocus());
    QCOMPARE(QApplication::focusWidget(), field());
    QTest::keyClick(&s.window(), Qt::Key_F2);
    QTest::keyClick(&s.window(), Qt::Key_F2);
    QTRY_VERIFY(field()->hasFocus());
}

void TouchStripTest::fullScreenAndBack() {
    Session& s = start(true);
    QTest::mouseClick(button(StripAction::FullScreen), Qt::LeftButton);
    QTRY_VERIFY(s.window().isFullScreen());
    QTest::mouseClick(button(StripAction::FullScreen), Qt::LeftButton);
    QTRY_VERIFY(!s.window().isFullScreen());
    QTRY_COMPARE(s.window().size(), QSize(1014, 768));
}

void TouchStripTest::lessonFilesAndPaper() {
    Session& s = start(true);
    auto& w = s.window();
    // 保存 and 開く ask for a lesson's file as Ctrl+S and Ctrl+O do; here the teacher cancels.
    QList<MainWindow::LessonDialog> asked;
    w.setLessonPathChooser([&asked](QWidget*, const QString&, MainWindow::LessonDialog dialog) {
        asked.append(dialog);
        return QString();
    });
    QVERIFY(button(StripAction::Save)->isEnabled());
    QVERIFY(button(StripAction::Open)->isEnabled());
    QTest::mouseClick(button(StripAction::Save), Qt::LeftButton);
    QTest::mouseClick(button(StripAction::Open), Qt::LeftButton);
    QCOMPARE(asked, (QList<MainWindow::LessonDialog>{MainWindow::LessonDialog::Save,
                                                     MainWindow::LessonDialog::Open}));
    // Every button is enabled; 印刷 is printHandout(), as Ctrl+P, whose dialog is not opened here.
    for (const StripAction a : {StripAction::Undo, StripAction::Redo, StripAction::Equation,
                                StripAction::Print, StripAction::FullScreen})
        QVERIFY(button(a)->isEnabled());
}

void TouchStripTest::panelFitsASmallScreen_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QSize>("withPanel");
    QTest::addColumn<QSize>("withoutPanel");
    // 1014 × 856 into 768: 1014 · 768 / 856 = 909.7.
    QTest::newRow("1366 x 768 laptop")
        << QSize(1366, 768) << false << QSize(909, 768) << QSize(1014, 700);
    QTest::newRow("XGA projector")
        << QSize(1024, 768) << false << QSize(909, 768) << QSize(1014, 700);
    // With the strip 1014 × 924: 1014 · 768 / 924 = 842.8; the strip alone, 768, just fits.
    QTest::newRow("XGA with the strip")
        << QSize(1024, 768) << true << QSize(842, 768) << QSize(1014, 768);
    // The strip alone is too tall for 740: 1014 · 740 / 768 = 977.03; with the panel
    // 1014 · 740 / 924 = 812.08.
    QTest::newRow("laptop under a taskbar, strip")
        << QSize(1366, 740) << true << QSize(812, 740) << QSize(977, 740);
}

void TouchStripTest::panelFitsASmallScreen() {
    QFETCH(QSize, room);
    QFETCH(bool, strip);
    QFETCH(QSize, withPanel);
    QFETCH(QSize, withoutPanel);
    auto& w = newSession().window();
    w.setRoomProvider([room] { return room; });
    w.setTouchStripShown(strip);
    QVERIFY(ShowWindow(w, Until::Active));
    QTRY_COMPARE(w.size(), withoutPanel);

    QTest::keyClick(&w, Qt::Key_F2);
    QTRY_COMPARE(w.size(), withPanel);
    // Layout, strip and panel all inside, at one scale.
    QVERIFY(w.equationPanel()->geometry().bottom() < withPanel.height());
    QVERIFY(w.equationPanel()->geometry().right() < withPanel.width());
    QVERIFY(w.mapping().scale() < 1.0);
    QTRY_VERIFY(field()->hasFocus());

    QTest::keyClick(&w, Qt::Key_F2);
    QTRY_COMPARE(w.size(), withoutPanel);
}

void TouchStripTest::leavingFullScreenGivesBackTheOwnSize() {
    Session& s = start(false);
    auto& w = s.window();
    // Opened in full screen: the window it comes back to is 1014 × 856, at scale 1.
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    QTest::keyClick(&w, Qt::Key_F2);
    QTRY_VERIFY(w.equationPanel()->isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!w.isFullScreen());
    QTRY_COMPARE(w.size(), QSize(1014, 856));
    QCOMPARE(w.mapping().scale(), 1.0);

    // Closed in full screen: back to the layout's own 1014 × 700.
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    QTest::keyClick(&w, Qt::Key_F2);
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(!w.isFullScreen());
    QTRY_COMPARE(w.size(), QSize(1014, 700));

    // A size the teacher chose is kept.
    w.resize(1200, 900);
    QTRY_COMPARE(w.size(), QSize(1200, 900));
    QTest::keyClick(&w, Qt::Key_F11);
    QTRY_VERIFY(w.isFullScreen());
    QTest::keyClick(&w, Qt::Key_F2);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTRY_VERIFY(!w.isFullScreen());
    QTRY_COMPARE(w.size(), QSize(1200, 900));
}

// Last: the device stays known to Qt until it is deleted.
void TouchStripTest::aTouchScreenShowsIt() {
    std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    {
        Session& s = start(false);
        QVERIFY(s.window().touchStripShown());
        QTRY_COMPARE(s.window().size(), QSize(1014, 768));
        // A finger's tap on 式, in the middle of its 96 × 60 at (240, 704).
        QTest::touchEvent(&s.window(), touch.get()).press(0, QPoint(288, 734));
        QTest::touchEvent(&s.window(), touch.get()).release(0, QPoint(288, 734));
        QTRY_VERIFY(s.form().equation.shown);
        QTRY_VERIFY(field()->hasFocus());
        QTest::keyClick(&s.window(), Qt::Key_F9);  // the teacher hides it
    }
    Session& s = start(false);
    QVERIFY(!s.window().touchStripShown());
    dropSession();
    Settings().clear();
    QVERIFY(start(false).window().touchStripShown());
}

QTEST_MAIN(TouchStripTest)
#include "tst_touch_strip.moc"
