// The window scaled: board and controls grow together by min(width / 1014, height / 700), centred,
// and a pointer lands on the board pixel painted under it.
#include <QAbstractButton>
#include <QTest>

#include "board_test_support.h"
#include "ui/qt/view_mapping.h"

using namespace kadan::qt::test;

using kadan::qt::Session;
using kadan::qt::ViewMapping;

class ScalingTest : public QObject {
    Q_OBJECT

  private slots:
    void fit_data();
    void fit();
    void widgetsFollowTheScale();
    void dragAtDoubleSize();
    void f11TogglesFullScreen();
};

void ScalingTest::fit_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("own size") << QSize(1014, 700) << 1.0 << QPointF(0, 0);
    QTest::newRow("double") << QSize(2028, 1400) << 2.0 << QPointF(0, 0);
    // 1400 / 700 = 2 < 3042 / 1014 = 3: height decides, margins of (3042 - 2028) / 2 at the sides.
    QTest::newRow("wide") << QSize(3042, 1400) << 2.0 << QPointF(507, 0);
    // 507 / 1014 = 0.5 < 700 / 700: width decides, margins of (700 - 350) / 2 above and below.
    QTest::newRow("tall and narrow") << QSize(507, 700) << 0.5 << QPointF(0, 175);
    // A one-pixel excess leaves the scale at 1 and keeps the margin whole.
    QTest::newRow("one pixel wider") << QSize(1015, 700) << 1.0 << QPointF(0, 0);
}

void ScalingTest::fit() {
    QFETCH(QSize, window);
    QFETCH(double, scale);
    QFETCH(QPointF, offset);
    const ViewMapping m = ViewMapping::Fit(QSizeF(window), QSizeF(1014, 700));
    QCOMPARE(m.scale(), scale);
    QCOMPARE(m.offset(), offset);
    // The round trip window -> form -> window is exact.
    QCOMPARE(m.toWindow(m.toForm(QPointF(123.5, 77.25))), QPointF(123.5, 77.25));
}

void ScalingTest::widgetsFollowTheScale() {
    Session s;
    QVERIFY(ShowWindow(s.window()));
    s.window().resize(3042, 1400);  // scale 2, 507 px margins left and right
    QTRY_COMPARE(s.window().size(), QSize(3042, 1400));
    QCOMPARE(s.window().board()->geometry(), QRect(507 + 16, 16, 1802, 1362));
    auto* command1 = s.window().findChild<QAbstractButton*>(QStringLiteral("Command1"));
    QCOMPARE(command1->geometry(), QRect(507 + 1856, 48, 146, 66));
    QCOMPARE(command1->font().pixelSize(), 32);  // 12 pt at double size
    s.window().resize(1014, 700);
    QTRY_COMPARE(s.window().size(), QSize(1014, 700));
    QCOMPARE(s.window().board()->geometry(), QRect(8, 8, 901, 681));
    QCOMPARE(command1->geometry(), QRect(928, 24, 73, 33));
    QCOMPARE(command1->font().pixelSize(), 16);
}

void ScalingTest::dragAtDoubleSize() {
    Session s;
    QVERIFY(ShowWindow(s.window()));
    s.window().resize(2028, 1400);
    QTRY_COMPARE(s.window().size(), QSize(2028, 1400));
    QWidget* board = s.window().board();
    // Board (600, 300), V0's body, is widget position (1200, 600) at double size; 100 board
    // pixels to the right are 200 widget pixels.
    kadan::qt::test::DragAlongX(board, {1200, 600}, 1400, 20);
    QCOMPARE(s.form().fig.Shape3[0].left, 670.0f);
    QCOMPARE(s.form().state.lastX, 700.0f);
    QCOMPARE(s.form().state.lastY, 300);

    // Board pixel (x, y) covers window pixels 16 + 2x .. 17 + 2x.
    const QImage shot = s.window().grab().toImage();
    const auto at = [&](int x, int y) { return shot.pixelColor(16 + 2 * x, 16 + 2 * y); };
    QCOMPARE(at(700, 300), QColor(255, 255, 192));  // V0 now at 670..730
    QCOMPARE(at(669, 300), QColor(0, 0, 0));        // its left border
    QCOMPARE(at(600, 300), QColor(192, 255, 192));  // the bed where V0 was
    QCOMPARE(at(209, 200), QColor(192, 192, 192));  // a grid column
    QCOMPARE(shot.pixelColor(2020, 10), QColor(128, 255, 128));
}

void ScalingTest::f11TogglesFullScreen() {
    Session s;
    QVERIFY(ShowWindow(s.window(), Until::Active));
    QTest::keyClick(&s.window(), Qt::Key_F11);
    QTRY_VERIFY(s.window().isFullScreen());
    QTest::keyClick(&s.window(), Qt::Key_Escape);
    QTRY_VERIFY(!s.window().isFullScreen());
    QTest::keyClick(&s.window(), Qt::Key_F11);
    QTRY_VERIFY(s.window().isFullScreen());
    QTest::keyClick(&s.window(), Qt::Key_F11);
    QTRY_VERIFY(!s.window().isFullScreen());
}

QTEST_MAIN(ScalingTest)
#include "tst_scaling.moc"
