#include "ui/web/page_raster.h"

#include <algorithm>
#include <cmath>

namespace kadan::web {
namespace {

std::uint32_t Pixel(Rgb c) {
    return 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | std::uint32_t(c.b);
}

constexpr double kNudge = 1.0 / 64;

int Scaled(int boardSize, double scale) {
    return std::max(1, static_cast<int>(std::lround(boardSize * scale)));
}

}  // namespace

PageRaster::PageRaster(int boardWidth, int boardHeight, Rgb background)
    : boardWidth_(boardWidth),
      boardHeight_(boardHeight),
      background_(Pixel(background)),
      width_(boardWidth),
      height_(boardHeight) {}

void PageRaster::Touch(const PxRect& r) {
    changed_ = United(changed_, Intersected(r, {0, 0, width_, height_}));
}

void PageRaster::MakePixels() {
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   background_);
}

PxRect PageRaster::DeviceArea(const Place& area) const {
    const auto edge = [this](int boardPixel) {
        return static_cast<int>(std::lround(boardPixel * scale_));
    };
    const int l = edge(area.left), t = edge(area.top);
    return Intersected({l, t, edge(area.left + area.width) - l, edge(area.top + area.height) - t},
                       {0, 0, width_, height_});
}

bool PageRaster::ViewArea(const Place& area, RasterView& out) const {
    if (pixels_.empty()) return false;
    const PxRect r = DeviceArea(area);
    out.first = pixels_.data() + static_cast<std::size_t>(r.top) * width_ + r.left;
    out.width = r.width;
    out.height = r.height;
    out.stride = width_;
    return true;
}

void PageRaster::WriteArea(const Place& area, const RasterPixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    if (pixels_.empty()) {
        if (pixels.width == 1 && pixels.height == 1 && pixels.argb[0] == background_) return;
        MakePixels();
    }
    const PxRect r = DeviceArea(area);
    if (r.Empty()) return;
    // Pixels read at another resolution come back to the nearest pixel, as the whole layer does
    // when its resolution changes.
    for (int y = 0; y < r.height; ++y) {
        const int sy = std::min(pixels.height - 1, (2 * y + 1) * pixels.height / (2 * r.height));
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(r.top + y) * width_ + r.left;
        const std::uint32_t* from =
            pixels.argb.data() + static_cast<std::size_t>(sy) * pixels.width;
        for (int x = 0; x < r.width; ++x)
            row[x] = from[std::min(pixels.width - 1, (2 * x + 1) * pixels.width / (2 * r.width))];
    }
    Touch(r);
}

void PageRaster::DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) {
    if (pixels_.empty()) MakePixels();
    // As the desktop's aliased pen: the path runs through the pixels' corners, and a pixel takes
    // the ink when its centre, nudged a hair up and left, lies within the pen's reach.
    const double k = scale_;
    const double ax = x1 * k + kNudge, ay = y1 * k + kNudge;
    const double bx = x2 * k + kNudge, by = y2 * k + kNudge;
    const double radius = width * k / 2;
    const int left = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - radius)));
    const int top = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - radius)));
    const int right = std::min(width_, static_cast<int>(std::ceil(std::max(ax, bx) + radius)) + 1);
    const int bottom =
        std::min(height_, static_cast<int>(std::ceil(std::max(ay, by) + radius)) + 1);
    if (right <= left || bottom <= top) return;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double limit = radius * radius;
    const std::uint32_t ink = Pixel(color);
    for (int y = top; y < bottom; ++y) {
        const double cy = y + 0.5;
        std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = left; x < right; ++x) {
            const double cx = x + 0.5;
            double u = length2 > 0 ? ((cx - ax) * dx + (cy - ay) * dy) / length2 : 0;
            u = std::clamp(u, 0.0, 1.0);
            const double ex = cx - (ax + u * dx), ey = cy - (ay + u * dy);
            if (ex * ex + ey * ey < limit) row[x] = ink;
        }
    }
    Touch({left, top, right - left, bottom - top});
}

void PageRaster::Clear() {
    if (!pixels_.empty()) std::fill(pixels_.begin(), pixels_.end(), background_);
    Touch({0, 0, width_, height_});
}

void PageRaster::SetScale(double scale) {
    if (!(scale > 0) || scale == scale_) return;
    const int w = Scaled(boardWidth_, scale), h = Scaled(boardHeight_, scale);
    if (!pixels_.empty()) {
        // Nearest pixel: the strokes keep their own colours, aliased as they were drawn.
        std::vector<std::uint32_t> next(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            const int sy = std::min(height_ - 1, static_cast<int>((y + 0.5) * height_ / h));
            for (int x = 0; x < w; ++x) {
                const int sx = std::min(width_ - 1, static_cast<int>((x + 0.5) * width_ / w));
                next[static_cast<std::size_t>(y) * w + x] =
                    pixels_[static_cast<std::size_t>(sy) * width_ + sx];
            }
        }
        pixels_ = std::move(next);
    }
    scale_ = scale;
    width_ = w;
    height_ = h;
    changed_ = {0, 0, width_, height_};
}

PxRect PageRaster::TakeChanged() {
    const PxRect r = changed_;
    changed_ = {};
    return r;
}

}  // namespace kadan::web
