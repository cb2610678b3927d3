#include "board/pixel_spans.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kadan {
namespace {

// Where the desktop's pen put a path given on whole pixels: a hair past the pixels' corners.
constexpr double kPenNudge = 1.0 / 64;

// The segment from a to b and the pen's reach about it, in layer pixels.
struct Stroke {
    double ax, ay, bx, by;
    double reach;

    double dx() const { return bx - ax; }
    double dy() const { return by - ay; }

    bool Covers(int x, int y) const {
        const double cx = x + 0.5, cy = y + 0.5;
        const double length2 = dx() * dx() + dy() * dy();
        const double u = std::clamp(((cx - ax) * dx() + (cy - ay) * dy()) / length2, 0.0, 1.0);
        const double ex = cx - (ax + u * dx()), ey = cy - (ay + u * dy());
        return ex * ex + ey * ey < reach * reach;
    }
};

// The centres on the line y = cy the stroke may cover, as an interval of x (lo > hi when none):
// the pen is a band along the segment and a disc at each end, so their hull on one line is an
// interval. Floating point may misplace an end by a hair; Covers() has the last word.
std::pair<double, double> RowReach(const Stroke& s, double cy) {
    double lo = 1e300, hi = -1e300;
    const auto disc = [&](double px, double py) {
        const double d = cy - py;
        if (std::abs(d) >= s.reach) return;
        const double h = std::sqrt(s.reach * s.reach - d * d);
        lo = std::min(lo, px - h);
        hi = std::max(hi, px + h);
    };
    disc(s.ax, s.ay);
    disc(s.bx, s.by);
    // The band: distance across the segment below the reach, and the foot of the perpendicular
    // between the two ends. Both are linear in x along the row.
    const double dx = s.dx(), dy = s.dy(), length = std::hypot(dx, dy);
    double from = -1e300, to = 1e300;
    const auto within = [&](double a, double b, double low, double high) {
        // low < a * x + b < high
        if (a == 0) {
            if (!(b > low && b < high)) from = 1e300;
            return;
        }
        double x1 = (low - b) / a, x2 = (high - b) / a;
        if (x1 > x2) std::swap(x1, x2);
        from = std::max(from, x1);
        to = std::min(to, x2);
    };
    // across = (dx * (cy - ay) - dy * (x - ax)) / length; along = (dx * (x - ax) + dy * (cy - ay))
    within(-dy / length, (dx * (cy - s.ay) + dy * s.ax) / length, -s.reach, s.reach);
    within(dx, dy * (cy - s.ay) - dx * s.ax, 0, length * length);
    if (from <= to) {
        lo = std::min(lo, from);
        hi = std::max(hi, to);
    }
    return {lo, hi};
}

}  // namespace

void PenSpans(float x1, float y1, float x2, float y2, int width, double ratio, int columns,
              int rows, std::vector<PixelSpan>& out) {
    out.clear();
    if (x1 == x2 && y1 == y2) return;
    if (width <= 0 || !(ratio > 0) || columns <= 0 || rows <= 0) return;
    const Stroke s{x1 * ratio + kPenNudge, y1 * ratio + kPenNudge, x2 * ratio + kPenNudge,
                   y2 * ratio + kPenNudge, width * ratio / 2};
    // Far-off or non-finite ends stay on the layer's rows and columns before becoming whole
    // numbers.
    const auto within = [](double v, int low, int high) {
        return static_cast<int>(std::clamp(v, double(low), double(high)));
    };
    const double first = std::floor(std::min(s.ay, s.by) - s.reach);
    const double last = std::ceil(std::max(s.ay, s.by) + s.reach);
    if (!(first <= rows - 1 && last >= 0)) return;
    const int top = within(first, 0, rows - 1), bottom = within(last, 0, rows - 1);
    for (int y = top; y <= bottom; ++y) {
        const auto [lo, hi] = RowReach(s, y + 0.5);
        if (!(lo <= hi) || hi < 0 || lo > columns) continue;
        // The pixels whose centres lie in [lo, hi], then each end moved to where Covers() says,
        // within the layer.
        int left = within(std::ceil(lo - 0.5), 0, columns - 1);
        int right = within(std::floor(hi - 0.5), 0, columns - 1);
        while (left <= right && !s.Covers(left, y)) ++left;
        while (right >= left && !s.Covers(right, y)) --right;
        if (left > right) continue;
        while (left > 0 && s.Covers(left - 1, y)) --left;
        while (right < columns - 1 && s.Covers(right + 1, y)) ++right;
        out.push_back({y, left, right + 1});
    }
}

void CircleSpans(const PxRect& box, int stroke, std::vector<PixelSpan>& out) {
    out.clear();
    const int d = std::min(box.width, box.height);
    if (d <= 0 || stroke <= 0) return;
    // Every pixel of every ring, as (row, column), then gathered into runs.
    std::vector<std::pair<int, int>> pixels;
    const int inset = stroke / 2;
    const double cx = box.left + inset + (d - stroke) / 2.0;
    const double cy = box.top + inset + (d - stroke) / 2.0;
    for (int k = 0; k < stroke; ++k) {
        const double r = (d - stroke) / 2.0 + k - inset;
        if (r < 0) continue;
        const auto half = [r](double offset) {
            return std::sqrt(std::max(0.0, r * r - offset * offset));
        };
        for (int x = static_cast<int>(std::ceil(cx - r)); x <= static_cast<int>(std::floor(cx + r));
             ++x) {
            const double h = half(x - cx);
            pixels.emplace_back(RoundHalfUp(cy - h), x);
            pixels.emplace_back(RoundHalfUp(cy + h), x);
        }
        for (int y = static_cast<int>(std::ceil(cy - r)); y <= static_cast<int>(std::floor(cy + r));
             ++y) {
            const double h = half(y - cy);
            pixels.emplace_back(y, RoundHalfUp(cx - h));
            pixels.emplace_back(y, RoundHalfUp(cx + h));
        }
    }
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    for (const auto& [row, x] : pixels) {
        if (!out.empty() && out.back().row == row && out.back().x1 == x)
            ++out.back().x1;
        else
            out.push_back({row, x, x + 1});
    }
}

PxRect SpansBounds(const std::vector<PixelSpan>& spans) {
    PxRect r;
    for (const PixelSpan& s : spans) r = United(r, {s.x0, s.row, s.x1 - s.x0, 1});
    return r;
}

}  // namespace kadan
