#include "ui/qt/raster_image.h"

#include <algorithm>
#include <cstdint>

#include "board/pixel_spans.h"
#include "ui/qt/qt_color.h"
#include "ui/raster_scale.h"

namespace kadan::qt {
namespace {

RasterView ViewOf(const QImage& image) {
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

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
    const QSize pixels = size_ * ratio_;
    PenSpans(x1, y1, x2, y2, width, ratio_, pixels.width(), pixels.height(), spans_);
    if (spans_.empty()) return;
    // The image comes with the first stroke: a lesson without notes keeps no layer in memory.
    if (image_.isNull()) image_ = BlankImage(size_, ratio_, background_);
    const std::uint32_t ink = PixelOf(color);
    for (const PixelSpan& span : spans_)
        std::fill(reinterpret_cast<std::uint32_t*>(image_.scanLine(span.row)) + span.x0,
                  reinterpret_cast<std::uint32_t*>(image_.scanLine(span.row)) + span.x1, ink);
    // Round caps reach half the pen width past both ends; one more pixel for rasterisation.
    const double reach = width / 2.0 + 1;
    dirty_ |= QRectF(QPointF(x1, y1), QPointF(x2, y2))
                  .normalized()
                  .adjusted(-reach, -reach, reach, reach)
                  .toAlignedRect();
}

void RasterImage::Clear() {
    if (!image_.isNull()) image_.fill(background_);
    dirty_ = QRect(QPoint(0, 0), size_);
}

QRect RasterImage::ImageRect(const Place& area) const {
    // Both edges rounded alike, so neighbouring areas share their edge and never overlap.
    auto edge = [this](int boardPixel) { return RoundHalfUp(boardPixel * ratio_); };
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
    // when its resolution changes, and by the same rule: at whole ratios the tile comes back
    // exactly as it would have been scaled with the layer.
    const RasterView from{pixels.argb.data(), pixels.width, pixels.height, pixels.width};
    const std::ptrdiff_t stride = image_.bytesPerLine() / 4;
    ScaleNearest(from,
                 reinterpret_cast<std::uint32_t*>(image_.bits()) + r.top() * stride + r.left(),
                 r.width(), r.height(), stride);
}

void RasterImage::setPixelRatio(qreal ratio) {
    if (ratio <= 0 || ratio == pixelRatio()) return;
    ratio_ = ratio;
    if (image_.isNull()) return;
    // Nearest-pixel scaling keeps the layer in the pen's own colours, aliased as it was drawn;
    // doubling and halving again gives back the same pixels.
    QImage scaled(size_ * ratio, QImage::Format_RGB32);
    ScaleNearest(ViewOf(image_), reinterpret_cast<std::uint32_t*>(scaled.bits()), scaled.width(),
                 scaled.height(), scaled.bytesPerLine() / 4);
    scaled.setDevicePixelRatio(ratio);
    image_ = std::move(scaled);
}

QRect RasterImage::takeDirty() {
    const QRect d = dirty_ & QRect(QPoint(0, 0), size_);
    dirty_ = QRect();
    return d;
}

qreal RasterRatioFor(double windowScale, double devicePixelRatio) {
    return kadan::RasterRatioFor(windowScale * devicePixelRatio);
}

PxRect RasterImage::TakeShownChange(double deviceScale) {
    const QRect dirty = takeDirty();
    if (dirty.isEmpty()) return {};
    const double k = deviceScale;
    const QRect r =
        QRectF(dirty.x() * k, dirty.y() * k, dirty.width() * k, dirty.height() * k).toAlignedRect();
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace kadan::qt
