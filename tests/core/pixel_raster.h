// A raster layer with real pixels and no toolkit, for the history's tests: a segment paints every
// pixel whose centre lies within half the pen width of it (a round-capped stroke), optionally at
// several layer pixels per board pixel, as a dense screen keeps it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ui/form.h"

namespace kadan::testing {

class PixelRaster final : public RasterLayer {
  public:
    PixelRaster(int boardWidth, int boardHeight, int ratio = 1, Rgb background = {255, 255, 255})
        : ratio_(ratio),
          width_(boardWidth * ratio),
          height_(boardHeight * ratio),
          background_(PixelOf(background)),
          pixels_(static_cast<std::size_t>(width_) * height_, background_) {}

    void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) override {
        ++segments;
        // Half the pen width in layer pixels: a 5 px pen at ratio 2 gives 5.0.
        const double r = width / 2.0 * ratio_;
        const double ax = x1 * ratio_, ay = y1 * ratio_, bx = x2 * ratio_, by = y2 * ratio_;
        // The segment's bounding box, widened by the radius and cut to the layer. For ends at x =
        // 10 and 12 with radius 2.5 it covers columns 7 to 15. A segment wholly outside leaves an
        // empty range, so the loops paint nothing.
        const int left = std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - r)));
        const int right = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(ax, bx) + r)));
        const int top = std::max(0, static_cast<int>(std::floor(std::min(ay, by) - r)));
        const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(ay, by) + r)));
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const double px = x + 0.5 - ax, py = y + 0.5 - ay;
                // Position along the segment of the point nearest the pixel's centre. Clamping it
                // to the ends gives the round caps, and the length check avoids dividing by zero,
                // so a segment of no length paints a disc.
                const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
                const double ex = px - t * dx, ey = py - t * dy;
                if (ex * ex + ey * ey <= r * r) At(x, y) = PixelOf(color);
            }
    }

    void Clear() override {
        ++clears;
        std::fill(pixels_.begin(), pixels_.end(), background_);
    }

    // Hands out a pointer into the live pixels, not a copy, so later drawing shows through it.
    // Rows lie a full layer width apart, not the area's width. The area is not clipped and must
    // lie within the layer.
    bool ViewArea(const Place& area, RasterView& out) const override {
        ++reads;
        out.first = pixels_.data() + static_cast<std::size_t>(area.top * ratio_) * width_ +
                    area.left * ratio_;
        out.width = area.width * ratio_;
        out.height = area.height * ratio_;
        out.stride = width_;
        return true;
    }

    // Scales to the nearest pixel when the pixels come at another resolution.
    void WriteArea(const Place& area, const RasterPixels& in) override {
        const int w = area.width * ratio_, h = area.height * ratio_;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Integer division picks the source pixel: 4 source columns spread over 8 map
                // column 5 to 2. At equal sizes each pixel maps to itself.
                const int sx = x * in.width / w, sy = y * in.height / h;
                At(area.left * ratio_ + x, area.top * ratio_ + y) =
                    in.argb[static_cast<std::size_t>(sy) * in.width + sx];
            }
    }

    // Reads the top left layer pixel of the board pixel's block.
    std::uint32_t Pixel(int boardX, int boardY) const {
        return At(boardX * ratio_, boardY * ratio_);
    }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Counts layer pixels, so ratio 2 gives about four times as many. Ink of the background colour
    // does not count.
    int InkedPixels() const {
        return static_cast<int>(std::count_if(
            pixels_.begin(), pixels_.end(), [this](std::uint32_t p) { return p != background_; }));
    }

    // Running totals: Clear does not reset them.
    int segments = 0;
    int clears = 0;
    mutable int reads = 0;

  private:
    std::uint32_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    std::uint32_t At(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }

    // Members are initialised in this order, and the sizes need ratio_ while pixels_ needs the
    // sizes and background_.
    int ratio_;
    int width_, height_;
    std::uint32_t background_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace kadan::testing
