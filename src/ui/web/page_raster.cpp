/*
 * Keeps the strokes twice: in pixels_ at a whole ratio to the board, and in shown_ at canvas size
 * and in canvas byte order. Drawing, writing and clearing change pixels_ alone and grow changed_,
 * a rectangle in layer pixels. TakeChanged later maps that rectangle to shown pixels, refreshes
 * them through rows_ and columns_ and hands the area to the caller. SetScale remakes both maps and
 * marks the whole of shown_ stale. Neither buffer exists until something has to be drawn, so the
 * methods must also work with an empty pixels_.
 */
#include "ui/web/page_raster.h"

#include <algorithm>
#include <cmath>

#include "ui/raster_scale.h"

namespace kadan::web {
namespace {

// 0xffRRGGBB to the canvas's bytes R, G, B, A, read as one little-endian word.
std::uint32_t CanvasPixel(std::uint32_t v) {
    // Red and blue change places, green stays: 0xff112233 becomes 0xff332211, which lies in memory
    // as 11 22 33 ff.
    return kOpaqueAlpha | (v & 0xffu) << 16 | (v & 0xff00u) | (v >> 16 & 0xffu);
}

int Scaled(int boardSize, double scale) {
    // A tiny scale still leaves one pixel: 0.3 of a pixel would round to 0 and comes back as 1.
    return std::max(1, RoundHalfUp(boardSize * scale));
}

// For each of `shown` pixels, the one of `layer` pixels under its centre, as ScaleNearest takes.
std::vector<int> NearestMap(int shown, int layer) {
    std::vector<int> map(static_cast<std::size_t>(shown));
    // With 2 shown and 4 layer pixels the map is 1*4/4 = 1 and 3*4/4 = 3. As 2i + 1 stays below 2
    // * shown, an entry is always below `layer`; the 64-bit product keeps large sizes from
    // overflowing.
    for (int i = 0; i < shown; ++i)
        map[static_cast<std::size_t>(i)] =
            static_cast<int>((2 * std::int64_t{i} + 1) * layer / (2 * std::int64_t{shown}));
    return map;
}

}  // namespace

PageRaster::PageRaster(int boardWidth, int boardHeight, Rgb background)
    : boardWidth_(boardWidth),
      boardHeight_(boardHeight),
      background_(PixelOf(background)),
      width_(boardWidth),
      height_(boardHeight),
      shownWidth_(boardWidth),
      shownHeight_(boardHeight),
      columns_(NearestMap(boardWidth, boardWidth)),
      rows_(NearestMap(boardHeight, boardHeight)) {}

void PageRaster::Touch(const PxRect& r) {
    changed_ = United(changed_, Intersected(r, {0, 0, width_, height_}));
}

void PageRaster::MakePixels() {
    // Both buffers are made together, because Show writes into shown_ whenever pixels_ is not
    // empty.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   background_);
    shown_.assign(static_cast<std::size_t>(shownWidth_) * static_cast<std::size_t>(shownHeight_),
                  CanvasPixel(background_));
}

PxRect PageRaster::LayerArea(const Place& area) const {
    const int k = ratio_;
    return Intersected({area.left * k, area.top * k, area.width * k, area.height * k},
                       {0, 0, width_, height_});
}

bool PageRaster::ViewArea(const Place& area, RasterView& out) const {
    if (pixels_.empty()) return false;
    const PxRect r = LayerArea(area);
    // The view points into pixels_ itself, so it ends when SetRatio replaces the vector.
    out.first = pixels_.data() + static_cast<std::size_t>(r.top) * width_ + r.left;
    out.width = r.width;
    out.height = r.height;
    out.stride = width_;
    return true;
}

void PageRaster::WriteArea(const Place& area, const RasterPixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    const bool uniform = pixels.width == 1 && pixels.height == 1;
    if (pixels_.empty()) {
        // A single pixel stands for an area of one colour. Background on a layer without strokes
        // changes nothing, so no memory is taken for it.
        if (uniform && pixels.argb[0] == background_) return;
        MakePixels();
    }
    const PxRect r = LayerArea(area);
    if (r.Empty()) return;
    // Pixels read at another ratio come back by the rule the whole layer is scaled by, so they
    // are exactly what they would be had they been scaled with it.
    const RasterView from{pixels.argb.data(), pixels.width, pixels.height, pixels.width};
    ScaleNearest(from, pixels_.data() + static_cast<std::size_t>(r.top) * width_ + r.left, r.width,
                 r.height, width_);
    Touch(r);
}

void PageRaster::DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) {
    PenSpans(x1, y1, x2, y2, width, ratio_, width_, height_, spans_);
    // Checked before MakePixels, so a segment that covers no pixel does not allocate the layer.
    if (spans_.empty()) return;
    if (pixels_.empty()) MakePixels();
    const std::uint32_t ink = PixelOf(color);
    for (const PixelSpan& span : spans_)
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(span.row) * width_ + span.x0,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(span.row) * width_ + span.x1, ink);
    Touch(SpansBounds(spans_));
}

void PageRaster::Clear() {
    if (!pixels_.empty()) std::fill(pixels_.begin(), pixels_.end(), background_);
    Touch({0, 0, width_, height_});
}

void PageRaster::SetRatio(int ratio) {
    const int w = boardWidth_ * ratio, h = boardHeight_ * ratio;
    if (!pixels_.empty()) {
        // A second buffer is needed, as ScaleNearest reads the old pixels while it writes the new
        // ones.
        std::vector<std::uint32_t> next(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        ScaleNearest({pixels_.data(), width_, height_, width_}, next.data(), w, h, w);
        pixels_ = std::move(next);
    }
    ratio_ = ratio;
    width_ = w;
    height_ = h;
    // The old rectangle was in pixels of the former ratio. Dropping it loses nothing, since
    // SetScale marks the whole layer stale afterwards.
    changed_ = {};
}

void PageRaster::SetScale(double scale) {
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(scale > 0)) return;
    const int wanted = RasterRatioFor(scale);
    // Strokes once drawn keep the highest ratio they have had; an empty layer simply follows.
    if (pixels_.empty() ? wanted != ratio_ : wanted > ratio_) SetRatio(wanted);
    shownWidth_ = Scaled(boardWidth_, scale);
    shownHeight_ = Scaled(boardHeight_, scale);
    // Must follow SetRatio, since the maps index into the layer's current width_ and height_.
    columns_ = NearestMap(shownWidth_, width_);
    rows_ = NearestMap(shownHeight_, height_);
    // Without strokes shown_ stays empty; MakePixels sizes it later from shownWidth_ and
    // shownHeight_.
    if (!pixels_.empty())
        shown_.resize(static_cast<std::size_t>(shownWidth_) *
                      static_cast<std::size_t>(shownHeight_));
    shownStale_ = true;
}

void PageRaster::Show(const PxRect& r) {
    for (int y = r.top; y < r.top + r.height; ++y) {
        const std::uint32_t* from =
            pixels_.data() + static_cast<std::size_t>(rows_[static_cast<std::size_t>(y)]) * width_;
        std::uint32_t* to = shown_.data() + static_cast<std::size_t>(y) * shownWidth_;
        for (int x = r.left; x < r.left + r.width; ++x)
            to[x] = CanvasPixel(from[columns_[static_cast<std::size_t>(x)]]);
    }
}

PxRect PageRaster::TakeChanged() {
    const PxRect all{0, 0, shownWidth_, shownHeight_};
    PxRect r;
    if (shownStale_) {
        r = all;
    } else if (!changed_.Empty()) {
        // The shown pixels whose centres fall on the changed layer pixels, and a pixel more.
        const auto low = [](int layer, int shown, int of) {
            return static_cast<int>(std::int64_t{layer} * shown / of) - 1;
        };
        const auto high = [](int layer, int shown, int of) {
            return static_cast<int>((std::int64_t{layer} * shown + of - 1) / of) + 1;
        };
        // Layer columns 10 to 19 of 400, shown on 300: low gives 3000/400 - 1 = 6 and high
        // 6399/400 + 1 = 16, so columns 6 to 15 are redone. At the border low gives -1, which the
        // intersection cuts off.
        const int l = low(changed_.left, shownWidth_, width_);
        const int t = low(changed_.top, shownHeight_, height_);
        const int rr = high(changed_.left + changed_.width, shownWidth_, width_);
        const int b = high(changed_.top + changed_.height, shownHeight_, height_);
        r = Intersected({l, t, rr - l, b - t}, all);
    }
    shownStale_ = false;
    changed_ = {};
    // After a Clear or a new scale without strokes the area is still returned, while shown() stays
    // null.
    if (!r.Empty() && !pixels_.empty()) Show(r);
    return r;
}

}  // namespace kadan::web
