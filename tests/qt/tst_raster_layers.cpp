// The desktop's memo layer and the page's hold the same pixels for the same strokes, at one and
// at two layer pixels a board pixel, and the eraser marker the desktop paints is the circle its
// own aliased pen drew at the window's size.
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTest>
#include <vector>

#include "board/picture.h"
#include "ui/form.h"
#include "ui/qt/figure_painter.h"
#include "ui/qt/raster_image.h"
#include "ui/web/page_raster.h"

using kadan::PaintItem;
using kadan::PaintKind;
using kadan::Picture;
using kadan::Rgb;
using kadan::qt::RasterImage;
using kadan::web::PageRaster;

namespace {

constexpr int kWidth = 901;
constexpr int kHeight = 681;
constexpr Rgb kBoardWhite{255, 255, 255};

struct Segment {
    float x1, y1, x2, y2;
    int pen;  // index into kPalette
    int width;
};

// Notes of every pen and the eraser over them: slants, a stroke off the board's corner, a zig-zag
// of short moves as a hand makes them, and a move that stays put.
const std::vector<Segment> kStrokes = {
    {100, 100, 300, 180, kadan::kPenRed, 5},    {300, 180, 303, 186, kadan::kPenRed, 5},
    {303, 186, 303, 186, kadan::kPenRed, 5},    {820, 40, 940, -20, kadan::kPenBlue, 5},
    {-10, 670, 60, 700, kadan::kPenBlack, 5},   {200, 150, 205, 152, kadan::kPenBlue, 5},
    {205, 152, 210, 155, kadan::kPenBlue, 5},   {210, 155, 215, 157, kadan::kPenBlue, 5},
    {150, 90, 260, 200, kadan::kPenEraser, 30}, {600, 600, 610, 520, kadan::kPenEraser, 30},
};

}  // namespace

class RasterLayersTest : public QObject {
    Q_OBJECT

  private slots:
    void samePixelsInBothLayers_data();
    void samePixelsInBothLayers();
    void markerAtTheWindowsSizeIsTheAliasedPensCircle();
};

void RasterLayersTest::samePixelsInBothLayers_data() {
    QTest::addColumn<int>("ratio");
    QTest::newRow("one layer pixel a board pixel") << 1;
    QTest::newRow("two layer pixels a board pixel") << 2;
}

void RasterLayersTest::samePixelsInBothLayers() {
    QFETCH(int, ratio);
    RasterImage desktop(QSize(kWidth, kHeight), QColor(255, 255, 255), ratio);
    PageRaster page(kWidth, kHeight, kBoardWhite);
    page.SetScale(ratio);
    for (const Segment& s : kStrokes) {
        desktop.DrawSegment(s.x1, s.y1, s.x2, s.y2, kadan::kPalette[s.pen], s.width);
        page.DrawSegment(s.x1, s.y1, s.x2, s.y2, kadan::kPalette[s.pen], s.width);
    }
    kadan::RasterView view;
    QVERIFY(page.ViewArea({0, 0, kWidth, kHeight}, view));
    const QImage& image = desktop.image();
    QCOMPARE(image.size(), QSize(view.width, view.height));
    int inked = 0;
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const auto theirs = view.first[y * view.stride + x];
            const auto ours = static_cast<std::uint32_t>(image.pixel(x, y));
            if (ours != theirs)
                QFAIL(qPrintable(QStringLiteral("layer pixel (%1, %2): desktop %3, page %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(ours, 8, 16)
                                     .arg(theirs, 8, 16)));
            inked += ours != 0xffffffffu;
        }
    // The strokes left ink, so the two agree on more than a blank layer.
    QVERIFY(inked > 1000 * ratio * ratio);
}

void RasterLayersTest::markerAtTheWindowsSizeIsTheAliasedPensCircle() {
    // The marker's circle, 25 px across and 1 px wide, as the desktop drew it with its own aliased
    // pen before the circle became spans: the outline on the pixels right of and below its path.
    QImage reference(40, 40, QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        QPainter p(&reference);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.drawEllipse(QRect(6, 7, 25, 25).adjusted(0, 0, -1, -1));
    }
    Picture pic;
    pic.board = {0, 0, 40, 40};
    PaintItem circle;
    circle.kind = PaintKind::Circle;
    circle.rect = {6, 7, 25, 25};
    circle.color = {0, 0, 0};
    circle.stroke = 1;
    pic.items.push_back(circle);
    QImage painted(40, 40, QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter p(&painted);
        kadan::qt::PaintPicture(p, pic, QImage(), painted.rect());
    }
    QCOMPARE(painted, reference);
}

QTEST_MAIN(RasterLayersTest)
#include "tst_raster_layers.moc"
