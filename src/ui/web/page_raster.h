// The page's raster layer: the memo strokes as pixels in the module's memory, and beside them the
// same layer as the board's canvas shows it, one pixel per device pixel, in the canvas's own byte
// order. After every event the page puts the part of the shown pixels that changed straight onto
// the canvas; nothing else is copied.
//
// The strokes are kept at a whole number of pixels per board pixel, at or above the canvas's, and
// the layer keeps the highest it has had once it holds strokes (see ui/raster_scale.h): a smaller
// window or a rotation shows them scaled down, and they come back sharp.
//
// A stroke takes the pixels board/pixel_spans.h gives, as the desktop's layer does, in the pen's
// colour with no blending at the edge: a 5 px stroke is 5 whole pixels of its colour and the
// eraser leaves pure background.
#pragma once

#include <cstdint>
#include <vector>

#include "board/picture.h"
#include "board/pixel_spans.h"
#include "ui/form.h"
#include "ui/shown_raster.h"

namespace kadan::web {

class PageRaster final : public ShownRaster {
  public:
    PageRaster(int boardWidth, int boardHeight, Rgb background);

    void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) override;
    void Clear() override;
    bool ViewArea(const Place& area, RasterView& out) const override;
    void WriteArea(const Place& area, const RasterPixels& pixels) override;

    // Device pixels per board pixel of the canvas the layer is shown on.
    void SetScale(double scale);

    // The shown pixels changed since the last call, brought up to date; empty when none did.
    PxRect TakeChanged();
    // The same: the layer is shown at the scale SetScale gave.
    PxRect TakeShownChange(double) override { return TakeChanged(); }
    // The layer as shown: bytes R, G, B, 255 for each device pixel, row by row, shownWidth()
    // pixels a row; null until the first stroke.
    const std::uint32_t* shown() const { return shown_.empty() ? nullptr : shown_.data(); }
    int shownWidth() const { return shownWidth_; }
    int shownHeight() const { return shownHeight_; }
    // Layer pixels per board pixel.
    int ratio() const { return ratio_; }

  private:
    void Touch(const PxRect& r);
    void MakePixels();
    void SetRatio(int ratio);
    // The layer pixels of a board area.
    PxRect LayerArea(const Place& area) const;
    // Brings the shown pixels under `r` (shown pixels) up to date.
    void Show(const PxRect& r);

    int boardWidth_, boardHeight_;
    std::uint32_t background_;
    int ratio_ = 1;
    int width_, height_;
    // Made with the first stroke: a lesson without notes keeps no layer in memory.
    std::vector<std::uint32_t> pixels_;
    PxRect changed_;                // in layer pixels
    std::vector<PixelSpan> spans_;  // the last segment's, kept for their storage

    int shownWidth_, shownHeight_;
    std::vector<std::uint32_t> shown_;
    // For each shown column and row, the layer's.
    std::vector<int> columns_, rows_;
    bool shownStale_ = false;  // the whole of it, after a change of scale
};

}  // namespace kadan::web
