// The memo pen's spans against the toolkit's own pen: thousands of seeded random segments drawn
// with QPainter into an image as the desktop's layer drew them before it filled spans (aliased,
// round caps and joins, the layer's ratio as the image's device pixel ratio), and the same
// segments through PenSpans(), pixel for pixel. Short moves and long ones, whole, half and
// arbitrary board coordinates, ends off the layer, at the pens' and the eraser's widths and at the
// ratios the layer is kept at.
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "board/pixel_spans.h"

namespace {

// A small layer, so that many segments cross its edges.
constexpr int kColumns = 48;
constexpr int kRows = 40;
constexpr int kSegments = 2500;
constexpr QRgb kPaper = 0xffffffff;
constexpr QRgb kInk = 0xffdc1e1e;

struct Segment {
    float x1, y1, x2, y2;
};

// Board coordinates as the pen hands them over: mostly whole or half pixels, some anywhere.
// Drawn from the generator's raw words, so every platform plays the same segments.
std::vector<Segment> RandomSegments(std::uint32_t seed) {
    std::mt19937 rng(seed);
    const auto unit = [&rng] { return static_cast<double>(rng()) / 4294967296.0; };
    std::vector<Segment> segments;
    for (int i = 0; i < kSegments; ++i) {
        const std::uint32_t kind = rng() % 4;
        const auto place = [&](double v) {
            if (kind == 0) return std::round(v);
            if (kind == 1) return std::round(v * 2) / 2;
            if (kind == 2) return std::round(v * 64) / 64;
            return v;
        };
        const double x = place(unit() * (kColumns + 20) - 10);
        const double y = place(unit() * (kRows + 20) - 10);
        // Lengths 0 to 40 px, a tenth of them under 2 px, as a slow hand gives.
        const double length = (rng() % 10 == 0 ? 2 : 40) * unit();
        const double angle = unit() * 2 * M_PI;
        segments.push_back({static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(place(x + length * std::cos(angle))),
                            static_cast<float>(place(y + length * std::sin(angle)))});
    }
    return segments;
}

}  // namespace

class PenPixelsTest : public QObject {
    Q_OBJECT

  private slots:
    void spansAreThePaintersPixels_data();
    void spansAreThePaintersPixels();
};

void PenPixelsTest::spansAreThePaintersPixels_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("seed");
    QTest::newRow("pen, one layer pixel a board pixel") << 5 << 1.0 << 1;
    QTest::newRow("pen, two layer pixels a board pixel") << 5 << 2.0 << 2;
    QTest::newRow("pen, three layer pixels a board pixel") << 5 << 3.0 << 3;
    QTest::newRow("eraser, one layer pixel a board pixel") << 30 << 1.0 << 4;
    QTest::newRow("eraser, two layer pixels a board pixel") << 30 << 2.0 << 5;
    QTest::newRow("eraser, three layer pixels a board pixel") << 30 << 3.0 << 6;
    QTest::newRow("a 3 px pen") << 3 << 1.0 << 7;
    QTest::newRow("a 10 px pen at four layer pixels") << 10 << 4.0 << 8;
    QTest::newRow("a 7 px pen at one and a half") << 7 << 1.5 << 9;
}

void PenPixelsTest::spansAreThePaintersPixels() {
    QFETCH(int, width);
    QFETCH(double, ratio);
    QFETCH(int, seed);
    const QSize size = QSize(kColumns, kRows) * ratio;
    QImage painted(size, QImage::Format_RGB32);
    QImage filled(size, QImage::Format_RGB32);
    painted.setDevicePixelRatio(ratio);
    std::vector<kadan::PixelSpan> spans;
    int mismatches = 0;
    QString first;
    for (const Segment& s : RandomSegments(static_cast<std::uint32_t>(seed))) {
        painted.fill(kPaper);
        {
            QPainter p(&painted);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(QColor(kInk), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
        }
        filled.fill(kPaper);
        kadan::PenSpans(s.x1, s.y1, s.x2, s.y2, width, ratio, size.width(), size.height(), spans);
        for (const kadan::PixelSpan& span : spans)
            for (int x = span.x0; x < span.x1; ++x) filled.setPixel(x, span.row, kInk);
        bool same = true;
        for (int y = 0; y < size.height() && same; ++y)
            same = std::memcmp(painted.constScanLine(y), filled.constScanLine(y),
                               static_cast<std::size_t>(size.width()) * 4) == 0;
        if (same) continue;
        if (mismatches++ == 0) {
            int pixels = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    pixels += painted.pixel(x, y) != filled.pixel(x, y);
            first = QStringLiteral("(%1, %2) to (%3, %4): %5 pixels")
                        .arg(double(s.x1), 0, 'g', 9)
                        .arg(double(s.y1), 0, 'g', 9)
                        .arg(double(s.x2), 0, 'g', 9)
                        .arg(double(s.y2), 0, 'g', 9)
                        .arg(pixels);
        }
    }
    if (mismatches) qWarning("%d segments differ, the first %s", mismatches, qPrintable(first));
    QCOMPARE(mismatches, 0);
}

QTEST_MAIN(PenPixelsTest)
#include "tst_pen_pixels.moc"
