// On a dense screen (run here with QT_SCALE_FACTOR=2) and in an enlarged window the board stays
// sharp: the memo strokes are kept at one image pixel per device pixel and the figure is painted
// at device resolution, so every device pixel has a figure or pen colour, never a blend. A change
// of resolution carries the strokes over.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "board_test_support.h"
#include "ui/qt/raster_image.h"

using namespace kadan::qt::test;

using kadan::qt::RasterImage;
using kadan::qt::RasterRatioFor;
using kadan::qt::Session;
using kadan::qt::test::Describe;

namespace {
const QColor kBed(192, 255, 192);
const QColor kRoad(255, 255, 192);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kTitleBlue(0, 0, 255);
constexpr kadan::Rgb kPenRed{255, 0, 0};

// The screen's device pixel ratio the test runs at.
constexpr double kScreenRatio = 2.0;

// Device pixels per board pixel in a grab, and where board pixel (x, y) starts: the board lies at
// (8, 8) of the form.
struct Device {
    int perBoardPx;
    QPoint at(int x, int y) const { return {perBoardPx * (8 + x), perBoardPx * (8 + y)}; }
};
}  // namespace

class ClassroomHidpiTest : public QObject {
    Q_OBJECT

  private slots:
    void screenIsDense();
    void ratioForScaleAndScreen_data();
    void ratioForScaleAndScreen();
    void rasterCarriesStrokesToANewRatio();
    void figureIsExactAtDevicePixels_data();
    void figureIsExactAtDevicePixels();
    void strokeIsSharp_data();
    void strokeIsSharp();
    void strokesSurviveResizing();

  private:
    // Grid hidden, memo mode on, so strokes right of the bed show on plain white.
    static void prepareForStrokes(Session& s) {
        s.window().findChild<QAbstractButton*>(QStringLiteral("Command4"))->click();
        s.window().findChild<QAbstractButton*>(QStringLiteral("Command5(0)"))->click();
        QCOMPARE(s.form().state.gridShown, 0);
        QCOMPARE(s.form().state.memoMode, 1);
    }
    static void stroke(QWidget* board, double scale, QPointF from, QPointF to) {
        const auto local = [&](QPointF p) { return (p * scale).toPoint(); };
        QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, local(from));
        constexpr int kSteps = 6;
        for (int i = 1; i <= kSteps; ++i)
            QTest::mouseMove(board, local(from + (to - from) * i / kSteps));
        QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, local(to));
    }
    // The red device rows of the column through board x, between board rows y1 and y2; fails
    // the test through `mixed` if any pixel there is neither red nor white.
    static int redRows(const QImage& shot, Device d, int x, int y1, int y2, QString* mixed) {
        const int column = d.at(x, 0).x() + d.perBoardPx / 2;
        int red = 0;
        for (int row = d.at(0, y1).y(); row < d.at(0, y2).y(); ++row) {
            const QColor c = shot.pixelColor(column, row);
            if (c == kRed)
                ++red;
            else if (c != kWhite && mixed->isEmpty())
                *mixed = QStringLiteral("row %1: %2").arg(row).arg(Describe(c));
        }
        return red;
    }
    static void showAt(Session& s, QSize size) {
        QVERIFY(ShowWindow(s.window()));
        s.window().resize(size);
        QTRY_COMPARE(s.window().size(), size);
    }
};

void ClassroomHidpiTest::screenIsDense() {
    Session s;
    showAt(s, {1014, 700});
    QCOMPARE(s.window().devicePixelRatioF(), kScreenRatio);
    const QImage shot = s.window().grab().toImage();
    QCOMPARE(shot.size(), QSize(2028, 1400));
    QCOMPARE(s.raster().pixelRatio(), kScreenRatio);
}

void ClassroomHidpiTest::ratioForScaleAndScreen_data() {
    QTest::addColumn<double>("windowScale");
    QTest::addColumn<double>("screenRatio");
    QTest::addColumn<double>("ratio");
    QTest::newRow("own size, plain screen") << 1.0 << 1.0 << 1.0;
    QTest::newRow("own size, doubled screen") << 1.0 << 2.0 << 2.0;
    QTest::newRow("own size, screen at 1.5") << 1.0 << 1.5 << 2.0;
    QTest::newRow("window at 1.5") << 1.5 << 1.0 << 2.0;
    QTest::newRow("window at 1.5 on a doubled screen") << 1.5 << 2.0 << 3.0;
    QTest::newRow("window at 2 on a doubled screen") << 2.0 << 2.0 << 4.0;
    QTest::newRow("between wholes: next whole up") << 1.1 << 1.0 << 2.0;
    QTest::newRow("nine sevenths") << 9.0 / 7.0 << 1.0 << 2.0;
    QTest::newRow("shrunk window keeps one per board pixel") << 0.5 << 1.0 << 1.0;
    QTest::newRow("shrunk window on a doubled screen") << 0.75 << 2.0 << 2.0;
    QTest::newRow("at most four") << 3.0 << 2.0 << 4.0;
}

void ClassroomHidpiTest::ratioForScaleAndScreen() {
    QFETCH(double, windowScale);
    QFETCH(double, screenRatio);
    QFETCH(double, ratio);
    QCOMPARE(RasterRatioFor(windowScale, screenRatio), ratio);
}

void ClassroomHidpiTest::rasterCarriesStrokesToANewRatio() {
    RasterImage raster(QSize(901, 681), kWhite);
    // 5 px wide along y 100: rows 98..102 at one image pixel per board pixel.
    raster.DrawSegment(100, 100, 200, 100, kPenRed, 5);
    raster.takeDirty();
    const QImage original = raster.image();

    raster.setPixelRatio(2);
    QCOMPARE(raster.image().size(), QSize(1802, 1362));
    QCOMPARE(raster.pixelRatio(), 2.0);
    QCOMPARE(raster.image().pixelColor(300, 196), kRed);  // board (150, 98)
    QCOMPARE(raster.image().pixelColor(300, 205), kRed);  // board (150, 102)
    QCOMPARE(raster.image().pixelColor(300, 195), kWhite);
    QCOMPARE(raster.image().pixelColor(300, 206), kWhite);
    QVERIFY2(raster.takeDirty().isEmpty(), "a new resolution is not a new stroke");

    raster.setPixelRatio(1);
    QVERIFY2(raster.image() == original, "doubled and halved again, the strokes changed");

    // 901 x 1.5 = 1351.5 and 681 x 1.5 = 1021.5, rounded; strokes drawn now land at 1.5 image
    // pixels per board pixel.
    raster.setPixelRatio(1.5);
    QCOMPARE(raster.image().size(), QSize(1352, 1022));
    QCOMPARE(raster.image().pixelColor(225, 150), kRed);  // board (150, 100)
    raster.DrawSegment(400, 300, 500, 300, kPenRed, 5);
    QCOMPARE(raster.image().pixelColor(675, 450), kRed);  // board (450, 300)
    QCOMPARE(raster.takeDirty().contains(QPoint(450, 300)), true);

    raster.Clear();
    QCOMPARE(raster.image().size(), QSize(1352, 1022));
    QCOMPARE(raster.image().pixelColor(675, 450), kWhite);
}

void ClassroomHidpiTest::figureIsExactAtDevicePixels_data() {
    QTest::addColumn<QPoint>("board");
    QTest::addColumn<QColor>("colour");
    // The bed (150, 100, 600, 480) has its 2 px border on columns 149..150; V0 (570, 100, 60,
    // 480) and H0 (150, 400, 600, 60) have 4 px borders on columns 627..630 and rows 398..401;
    // Line1(0) covers H0's top border from column 570 to 626.
    QTest::newRow("bed fill") << QPoint(300, 200) << kBed;
    QTest::newRow("bed outline, inner column") << QPoint(150, 300) << kBlack;
    QTest::newRow("bed fill beside its outline") << QPoint(151, 300) << kBed;
    QTest::newRow("V0's right border, last column") << QPoint(630, 300) << kBlack;
    QTest::newRow("bed right of V0's border") << QPoint(631, 300) << kBed;
    QTest::newRow("H0's top border, first row") << QPoint(300, 398) << kBlack;
    QTest::newRow("bed above H0's border") << QPoint(300, 397) << kBed;
    QTest::newRow("mask over H0's top border") << QPoint(600, 400) << kRoad;
    QTest::newRow("title background") << QPoint(9, 9) << kTitleBlue;
    QTest::newRow("board background") << QPoint(850, 620) << kWhite;
}

void ClassroomHidpiTest::figureIsExactAtDevicePixels() {
    QFETCH(QPoint, board);
    QFETCH(QColor, colour);
    struct Case {
        QSize window;
        Device device;
    };
    // Own size: 2 device pixels per board pixel; at 1.5 times the size: 3.
    for (const Case& c : {Case{{1014, 700}, {2}}, Case{{1521, 1050}, {3}}}) {
        Session s;
        showAt(s, c.window);
        const QImage shot = s.window().grab().toImage();
        const QPoint corner = c.device.at(board.x(), board.y());
        for (int dy = 0; dy < c.device.perBoardPx; ++dy)
            for (int dx = 0; dx < c.device.perBoardPx; ++dx) {
                const QColor got = shot.pixelColor(corner + QPoint(dx, dy));
                QVERIFY2(got == colour, qPrintable(QStringLiteral("%1 per board px, +(%2,%3): %4")
                                                       .arg(c.device.perBoardPx)
                                                       .arg(dx)
                                                       .arg(dy)
                                                       .arg(Describe(got))));
            }
    }
}

void ClassroomHidpiTest::strokeIsSharp_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("perBoardPx");
    QTest::newRow("own size") << QSize(1014, 700) << 1.0 << 2;
    QTest::newRow("one and a half") << QSize(1521, 1050) << 1.5 << 3;
    QTest::newRow("double") << QSize(2028, 1400) << 2.0 << 4;
}

void ClassroomHidpiTest::strokeIsSharp() {
    QFETCH(QSize, window);
    QFETCH(double, scale);
    QFETCH(int, perBoardPx);
    const Device d{perBoardPx};
    Session s;
    showAt(s, window);
    QCOMPARE(s.raster().pixelRatio(), static_cast<qreal>(perBoardPx));
    prepareForStrokes(s);
    // Right of the bed, on white: a level stroke and one rising 1 in 3.
    stroke(s.window().board(), scale, {770, 250}, {890, 250});
    stroke(s.window().board(), scale, {770, 150}, {860, 180});
    const QImage shot = s.window().grab().toImage();

    // Across the level stroke: 5 board px of pure red, 5 x perBoardPx device rows.
    QString mixed;
    QCOMPARE(redRows(shot, d, 830, 235, 265, &mixed), 5 * perBoardPx);
    QVERIFY2(mixed.isEmpty(), qPrintable(mixed));

    // The rising stroke's upper edge climbs one device row every 3 device columns, also inside
    // a board pixel: an image kept at board resolution would climb only at board pixel bounds.
    int stepsInsideBoardPixels = 0;
    int previousTop = -1;
    for (int column = d.at(790, 0).x(); column < d.at(840, 0).x(); ++column) {
        int top = d.at(0, 140).y();
        while (shot.pixelColor(column, top) != kRed && top < d.at(0, 200).y()) ++top;
        const QColor above = shot.pixelColor(column, top - 1);
        QVERIFY2(above == kWhite, qPrintable(Describe(above)));
        if (previousTop >= 0 && top != previousTop && column % perBoardPx != 0)
            ++stepsInsideBoardPixels;
        previousTop = top;
    }
    QVERIFY2(stepsInsideBoardPixels > 0, "the stroke's edge steps only at board pixels");
}

void ClassroomHidpiTest::strokesSurviveResizing() {
    Session s;
    showAt(s, {1014, 700});
    prepareForStrokes(s);
    stroke(s.window().board(), 1.0, {770, 250}, {890, 250});
    const QImage before = s.window().grab().toImage();
    QString mixed;
    QCOMPARE(redRows(before, {2}, 830, 235, 265, &mixed), 10);

    // Double size: 4 device pixels per board pixel, the stroke 20 device rows wide.
    s.window().resize(2028, 1400);
    QTRY_COMPARE(s.window().size(), QSize(2028, 1400));
    QImage shot = s.window().grab().toImage();
    QCOMPARE(s.raster().pixelRatio(), 4.0);
    QCOMPARE(redRows(shot, {4}, 830, 235, 265, &mixed), 20);
    QVERIFY2(mixed.isEmpty(), qPrintable(mixed));

    // Back at its own size the board is pixel for pixel what it was.
    // The layer keeps the highest resolution it has had, shown scaled.
    s.window().resize(1014, 700);
    QTRY_COMPARE(s.window().size(), QSize(1014, 700));
    shot = s.window().grab().toImage();
    QCOMPARE(s.raster().pixelRatio(), 4.0);
    QVERIFY2(shot == before, "the board changed after a round trip through double size");
}

int main(int argc, char* argv[]) {
    // Read once, as the application starts.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ClassroomHidpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_classroom_hidpi.moc"
