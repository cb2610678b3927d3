#include "ui/view_mapping.h"

#include <algorithm>
#include <cmath>

namespace kadan {

double CentredMargin(double window, double scale, double content) {
    return std::floor((window - scale * content) / 2);
}

ViewMapping ViewMapping::Fit(double windowWidth, double windowHeight, double contentWidth,
                             double contentHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || contentWidth <= 0 || contentHeight <= 0) return {};
    const double s = std::min(windowWidth / contentWidth, windowHeight / contentHeight);
    return {s, CentredMargin(windowWidth, s, contentWidth),
            CentredMargin(windowHeight, s, contentHeight)};
}

Place ViewMapping::ToWindow(const Place& place) const {
    const auto whole = [](double v) { return static_cast<int>(std::lround(v)); };
    const int l = whole(ToWindowX(place.left));
    const int t = whole(ToWindowY(place.top));
    const int r = whole(ToWindowX(place.left + place.width));
    const int b = whole(ToWindowY(place.top + place.height));
    return {l, t, r - l, b - t};
}

ViewMapping::BoardPixel ViewMapping::ToBoardPixel(double localX, double localY) const {
    return {static_cast<int>(std::floor(localX / scale + 0.5)),
            static_cast<int>(std::floor(localY / scale + 0.5))};
}

int ViewMapping::FontPx(double formPx) const {
    return std::max(1, static_cast<int>(std::lround(formPx * scale)));
}

}  // namespace kadan
