/*
 * Turns form pixels into window pixels and back by one scale and offset, rounding where whole
 * pixels are needed.
 */
#include "ui/view_mapping.h"

#include <algorithm>
#include <cmath>

namespace kadan {

double CentredMargin(double window, double scale, double content) {
    return std::floor((window - scale * content) / 2);
}

ViewMapping ViewMapping::Fit(double windowWidth, double windowHeight, double contentWidth,
                             double contentHeight) {
    // Returns before a zero content size could divide.
    if (windowWidth <= 0 || windowHeight <= 0 || contentWidth <= 0 || contentHeight <= 0) return {};
    const double s = std::min(windowWidth / contentWidth, windowHeight / contentHeight);
    return {s, CentredMargin(windowWidth, s, contentWidth),
            CentredMargin(windowHeight, s, contentHeight)};
}

// Width comes from the rounded edges: at scale 1.5 and offset 0, left 1 and width 1 span 2 to 3,
// and the neighbour starts at 3.
Place ViewMapping::ToWindow(const Place& place) const {
    const int l = RoundHalfUp(ToWindowX(place.left));
    const int t = RoundHalfUp(ToWindowY(place.top));
    const int r = RoundHalfUp(ToWindowX(place.left + place.width));
    const int b = RoundHalfUp(ToWindowY(place.top + place.height));
    return {l, t, r - l, b - t};
}

// The caller has already subtracted the board's placed corner, so only the scale is undone.
ViewMapping::BoardPixel ViewMapping::ToBoardPixel(double localX, double localY) const {
    return {RoundHalfUp(localX / scale), RoundHalfUp(localY / scale)};
}

int ViewMapping::FontPx(double formPx) const {
    return std::max(1, RoundHalfUp(formPx * scale));
}

}  // namespace kadan
