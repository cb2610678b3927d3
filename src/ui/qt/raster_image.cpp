#include "ui/qt/raster_image.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace kadan::qt {

RasterImage::RasterImage(QSize size, QColor background, qreal devicePixelRatio)
    : size_(size), background_(background), image_(size * devicePixelRatio, QImage::Format_RGB32) {
    image_.setDevicePixelRatio(devicePixelRatio);
    Clear();
}

void RasterImage::DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(
        QPen(QColor(color.r, color.g, color.b), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF from(x1, y1);
    const QPointF to(x2, y2);
    painter.drawLine(from, to);
    // Round caps reach half the pen width past both ends; one more pixel for rasterisation.
    const double reach = width / 2.0 + 1;
    dirty_ |= QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

void RasterImage::Clear() {
    image_.fill(background_);
    dirty_ = QRect(QPoint(0, 0), size_);
}

QRect RasterImage::takeDirty() {
    const QRect d = dirty_ & QRect(QPoint(0, 0), size_);
    dirty_ = QRect();
    return d;
}

}  // namespace kadan::qt
