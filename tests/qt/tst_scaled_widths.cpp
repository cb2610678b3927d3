// An enlarged window keeps like lines alike on screen: every grid line of a family is as wide as
// the others, the bed's borders are alike, and so are the roads' two sides, wherever they fall.
// Widths are measured as runs of one colour across a row or down a column of a screenshot.
#include <QTest>
#include <vector>

#include "board_test_support.h"

using namespace kadan::qt::test;

using kadan::qt::Session;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrid(192, 192, 192);

// The lengths of the runs of `colour` from `from` in steps of `step`, `count` pixels.
std::vector<int> Runs(const QImage& shot, QPoint from, QPoint step, int count,
                      const QColor& colour) {
    std::vector<int> runs;
    int run = 0;
    QPoint p = from;
    for (int i = 0; i < count; ++i, p += step) {
        if (shot.pixelColor(p) == colour) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

QString Show(const std::vector<int>& runs) {
    QStringList parts;
    for (int r : runs) parts << QString::number(r);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

class ScaledWidthsTest : public QObject {
    Q_OBJECT

  private slots:
    void runs_data();
    void runs();
};

void ScaledWidthsTest::runs_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("bedBorder");
    QTest::addColumn<int>("roadBorder");
    // 1.5: 1 px grid lines are 1.5 px, rounded half up to 2; borders 2 and 4 become 3 and 6.
    QTest::newRow("scale 1.5") << QSize(1521, 1050) << 2 << 3 << 6;
    // 8/7 (800 / 700): 1.14 px rounds to 1; 2.29 to 2; 4.57 to 5.
    QTest::newRow("scale 8/7") << QSize(1159, 800) << 1 << 2 << 5;
}

void ScaledWidthsTest::runs() {
    QFETCH(QSize, window);
    QFETCH(int, grid);
    QFETCH(int, bedBorder);
    QFETCH(int, roadBorder);
    Session s;
    QVERIFY(ShowWindow(s.window()));
    s.window().resize(window);
    QTRY_COMPARE(s.window().size(), window);
    const QImage shot = s.window().grab().toImage();
    QWidget* board = s.window().board();
    const double scale = double(window.height()) / 700;
    const QPoint origin = board->geometry().topLeft();
    const auto at = [&](int x, int y) {
        return origin + QPoint(int(x * scale + 0.5), int(y * scale + 0.5));
    };
    const int across = board->width();
    const int down = board->height();

    // Board row 650, below the bed and the letters: the 15 vertical grid lines.
    const std::vector<int> columns = Runs(shot, at(0, 650), {1, 0}, across, kGrid);
    QCOMPARE(columns.size(), std::size_t(15));
    QVERIFY2(std::all_of(columns.begin(), columns.end(), [&](int r) { return r == grid; }),
             qPrintable(Show(columns)));
    // Board column 880, right of the bed: the 11 horizontal grid lines.
    const std::vector<int> rows = Runs(shot, at(880, 0), {0, 1}, down, kGrid);
    QCOMPARE(rows.size(), std::size_t(11));
    QVERIFY2(std::all_of(rows.begin(), rows.end(), [&](int r) { return r == grid; }),
             qPrintable(Show(rows)));

    // Board row 250, clear of the horizontal roads: the bed's left border, V0's two sides, the
    // bed's right border.
    const std::vector<int> acrossBed =
        Runs(shot, at(100, 250), {1, 0}, across - at(100, 0).x() + origin.x(), kBlack);
    QCOMPARE(Show(acrossBed), Show({bedBorder, roadBorder, roadBorder, bedBorder}));
    // Board column 300, clear of the vertical roads: the bed's top border, H0's two sides, the
    // bed's bottom border.
    const std::vector<int> downBed =
        Runs(shot, at(300, 80), {0, 1}, down - at(0, 80).y() + origin.y(), kBlack);
    QCOMPARE(Show(downBed), Show({bedBorder, roadBorder, roadBorder, bedBorder}));
}

QTEST_MAIN(ScaledWidthsTest)
#include "tst_scaled_widths.moc"
