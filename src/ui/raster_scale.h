// How a memo layer is kept at a resolution of its own. Both front ends keep it at a whole number
// of layer pixels per board pixel, never fewer than the screen shows: a layer enlarged when the
// window grows keeps that resolution when it shrinks again, so strokes stay sharp through every
// resize and rotation, and the layer is shown scaled.
//
// Whole ratios make every saved tile of the history sit on whole layer pixels at every ratio, so
// that a tile saved at one ratio and put back at another gives, pixel for pixel, what the whole
// layer gives when it is enlarged: undo and redo restore the layer exactly after a change of scale.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/form.h"

namespace kadan {

// At most 4 layer pixels per board pixel: beyond it the layer costs more memory than its
// sharpness is worth.
inline constexpr int kMaxRasterRatio = 4;

// Layer pixels per board pixel for `deviceScale` device pixels per board pixel: the whole number
// at or above it, from 1 to kMaxRasterRatio.
int RasterRatioFor(double deviceScale);

// Nearest-pixel scaling of `from` into `width` x `height` pixels at `to`, rows `stride` apart:
// pixel x takes the source pixel floor((2x + 1) * from.width / (2 * width)), and rows alike. The
// strokes keep their own colours, aliased as they were drawn; at whole ratios a part of a layer
// scales to exactly that part of the whole layer scaled.
void ScaleNearest(const RasterView& from, std::uint32_t* to, int width, int height,
                  std::ptrdiff_t stride);

}  // namespace kadan
