#include "ui/qt/raster_image.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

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
