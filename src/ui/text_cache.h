// A cache in front of a front end's own text measuring. Every picture asks again for the same few
// captions, and a readout's texts change only with the width: what is kept stays small, and is
// dropped whole when it grows past its bound.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "board/picture.h"

namespace kadan {

class CachedMeasurer final : public TextMeasurer {
  public:
    // `raw` measures with the toolkit's fonts; it outlives the cache.
    explicit CachedMeasurer(const TextMeasurer& raw) : raw_(raw) {}

    TextSize Measure(std::string_view text, std::string_view face, int pixelSize,
                     bool bold) const override;

    static constexpr std::size_t kMaxKept = 512;

  private:
    const TextMeasurer& raw_;
    mutable std::string key_;
    mutable std::unordered_map<std::string, TextSize> sizes_;
};

}  // namespace kadan
