/*
 * Fits content into a window at one uniform scale and carries form coordinates to window pixels,
 * scaling first and then adding the offset.
 */
#include "ui/qt/view_mapping.h"

#include <algorithm>
#include <cmath>

namespace kadan::qt {

ViewMapping ViewMapping::Fit(QSizeF window, QSizeF content) {
    if (content.isEmpty() || window.isEmpty()) return {};
    // The tighter side decides: a 1000 x 600 window and 400 x 300 content give min(2.5, 2) = 2,
    // with margins of 100 and 0.
    const double s = std::min(window.width() / content.width(), window.height() / content.height());
    // Whole-pixel margins keep the board's pixel grid on the window's at every scale.
    const QPointF offset(std::floor((window.width() - s * content.width()) / 2),
                         std::floor((window.height() - s * content.height()) / 2));
    return {s, offset};
}

QRect ViewMapping::toWindow(const Place& place) const {
    const QPointF topLeft = toWindow(QPointF(place.left, place.top));
    const QPointF bottomRight =
        toWindow(QPointF(place.left + place.width, place.top + place.height));
    // Edges are rounded and the size is their difference, so neighbours stay flush: at scale 1.5
    // without offset, left 1 and width 1 span 2 to 3.
    const int l = static_cast<int>(std::lround(topLeft.x()));
    const int t = static_cast<int>(std::lround(topLeft.y()));
    const int r = static_cast<int>(std::lround(bottomRight.x()));
    const int b = static_cast<int>(std::lround(bottomRight.y()));
    return {l, t, r - l, b - t};
}

QTransform ViewMapping::formToWindow() const {
    return QTransform::fromScale(scale_, scale_) *
           QTransform::fromTranslate(offset_.x(), offset_.y());
}

int ViewMapping::fontPx(double formPx) const {
    return std::max(1, static_cast<int>(std::lround(formPx * scale_)));
}

}  // namespace kadan::qt
