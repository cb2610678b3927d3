// The page's raster layer: the memo strokes as pixels in the module's memory, one per device pixel
// of the board's canvas. The page copies what changed onto its memo canvas after every event.
//
// A stroke is drawn as the desktop's aliased pen draws it, pixel for pixel: every pixel whose
// centre lies within half the pen's width of the segment takes the pen's colour, with no blending
// at the edge, so a 5 px stroke is 5 whole pixels of its colour and the eraser leaves pure
// background.
#pragma once

#include <cstdint>
#include <vector>

#include "board/picture.h"
#include "ui/form.h"

namespace kadan::web {

class PageRaster final : public RasterLayer {
  public:
    PageRaster(int boardWidth, int boardHeight, Rgb background);

    void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) override;
    void Clear() override;
    bool ViewArea(const Place& area, RasterView& out) const override;
    void WriteArea(const Place& area, const RasterPixels& pixels) override;

    // Device pixels per board pixel. Pixels drawn before are kept, stretched to the nearest pixel.
    void SetScale(double scale);

    // The pixels changed since the last call, in device pixels; empty when none did.
    PxRect TakeChanged();
    // 0xffRRGGBB, row by row, width() pixels a row; null until the first stroke.
    const std::uint32_t* pixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Touch(const PxRect& r);
    void MakePixels();
    // The device pixels of a board area, both edges rounded alike so neighbours share theirs.
    PxRect DeviceArea(const Place& area) const;

    int boardWidth_, boardHeight_;
    std::uint32_t background_;
    double scale_ = 1.0;
    int width_, height_;
    // Made with the first stroke: a lesson without notes keeps no layer in memory.
    std::vector<std::uint32_t> pixels_;
    PxRect changed_;
};

}  // namespace kadan::web
