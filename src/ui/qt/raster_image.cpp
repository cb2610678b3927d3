#include "ui/qt/raster_image.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/qt/qt_color.h"

namespace kadan::qt {
namespace {

constexpr double kRatioStep = 0.25;
constexpr double kMaxRatio = 4.0;
// A product of scales such as 1.5 x 2 must not be rounded up a whole step by its last bit.
constexpr double kRatioSlack = 1e-9;

QImage BlankImage(QSize size, qreal ratio, const QColor& background) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    return image;
}

}  // namespace

RasterImage::RasterImage(QSize size, QColor background, qreal devicePixelRatio)
    : size_(size), background_(background), ratio_(devicePixelRatio), dirty_(QPoint(0, 0), size) {}

void RasterImage::DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) {
    // The image comes with the first stroke: a lesson without notes keeps no layer in memory.
    if (image_.isNull()) image_ = BlankImage(size_, ratio_, background_);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF from(x1, y1);
    const QPointF to(x2, y2);
    painter.drawLine(from, to);
    // Round caps reach half the pen width past both ends; one more pixel for rasterisation.
    const double reach = width / 2.0 + 1;
    dirty_ |= QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

void RasterImage::Clear() {
    if (!image_.isNull()) image_.fill(background_);
    dirty_ = QRect(QPoint(0, 0), size_);
}

QRect RasterImage::ImageRect(const Place& area) const {
    // Both edges rounded alike, so neighbouring areas share their edge and never overlap.
    auto edge = [this](int boardPixel) {
        return static_cast<int>(std::lround(boardPixel * ratio_));
    };
    const QRect r(QPoint(edge(area.left), edge(area.top)),
                  QPoint(edge(area.left + area.width) - 1, edge(area.top + area.height) - 1));
    return r & image_.rect();
}

bool RasterImage::ViewArea(const Place& area, RasterView& out) const {
    if (image_.isNull()) return false;
    const QRect r = ImageRect(area);
    out.first = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(r.top())) + r.left();
    out.width = r.width();
    out.height = r.height();
    out.stride = image_.bytesPerLine() / 4;
    return true;
}

void RasterImage::WriteArea(const Place& area, const RasterPixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const bool uniform = pixels.width == 1 && pixels.height == 1;
    if (image_.isNull()) {
        if (uniform && pixels.argb[0] == background_.rgb()) return;
        image_ = BlankImage(size_, ratio_, background_);
    }
    const QRect r = ImageRect(area);
    dirty_ |= QRect(area.left, area.top, area.width, area.height);
    if (r.isEmpty()) return;
    if (uniform) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(image_.scanLine(y)) + r.left(), r.width(),
                        pixels.argb[0]);
        return;
    }
    // Pixels read at another resolution are scaled to the nearest pixel, as the whole layer is
    // when its resolution changes.
    QImage source(reinterpret_cast<const uchar*>(pixels.argb.data()), pixels.width, pixels.height,
                  pixels.width * 4, QImage::Format_RGB32);
    if (source.size() != r.size())
        source = source.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < r.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
        auto* to = reinterpret_cast<std::uint32_t*>(image_.scanLine(r.top() + y));
        std::copy_n(from, r.width(), to + r.left());
    }
}

void RasterImage::setPixelRatio(qreal ratio) {
    if (ratio <= 0 || ratio == pixelRatio()) return;
    ratio_ = ratio;
    if (image_.isNull()) return;
    // Nearest-pixel scaling keeps the layer in the pen's own colours, aliased as it was drawn;
    // doubling and halving again gives back the same pixels.
    QImage scaled = image_.scaled(size_ * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .convertToFormat(QImage::Format_RGB32);
    scaled.setDevicePixelRatio(ratio);
    image_ = std::move(scaled);
}

QRect RasterImage::takeDirty() {
    const QRect d = dirty_ & QRect(QPoint(0, 0), size_);
    dirty_ = QRect();
    return d;
}

qreal RasterRatioFor(double windowScale, double devicePixelRatio) {
    const double exact = windowScale * devicePixelRatio;
    if (!(exact > 1.0)) return 1.0;
    const double stepped = std::ceil(exact / kRatioStep - kRatioSlack) * kRatioStep;
    return std::clamp(stepped, 1.0, kMaxRatio);
}

}  // namespace kadan::qt
