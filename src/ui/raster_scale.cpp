/*
 * Picks a whole-number layer resolution for a display scale and resamples pixel blocks by nearest
 * source pixel.
 */
#include "ui/raster_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kadan {
namespace {

// A product of scales such as 1.5 x 2 must not be rounded up a whole step by its last bit.
constexpr double kRatioSlack = 1e-9;

}  // namespace

int RasterRatioFor(double deviceScale) {
    // The negated test also sends NaN to 1.
    if (!(deviceScale > 1.0)) return 1;
    // With the slack 3.0000000001 gives 3, while 3.1 gives 4; 5 is clamped to 4.
    const double whole = std::ceil(deviceScale - kRatioSlack);
    return static_cast<int>(std::clamp(whole, 1.0, static_cast<double>(kMaxRasterRatio)));
}

void ScaleNearest(const RasterView& from, std::uint32_t* to, int width, int height,
                  std::ptrdiff_t stride) {
    if (width <= 0 || height <= 0 || from.width <= 0 || from.height <= 0) return;
    // Source columns are worked out once for all rows, at pixel centres: from width 2 to 4, x = 0
    // to 3 reads 0, 0, 1, 1. The 64-bit products cannot overflow for int sizes.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] =
            static_cast<int>((2 * std::int64_t{x} + 1) * from.width / (2 * std::int64_t{width}));
    for (int y = 0; y < height; ++y) {
        const auto sy =
            static_cast<int>((2 * std::int64_t{y} + 1) * from.height / (2 * std::int64_t{height}));
        const std::uint32_t* row = from.first + sy * from.stride;
        std::uint32_t* out = to + y * stride;
        for (int x = 0; x < width; ++x) out[x] = row[columns[static_cast<std::size_t>(x)]];
    }
}

}  // namespace kadan
