// A cache in front of a front end's own text measuring. Every picture asks again for the same few
// captions, and a readout's texts change only with the width: what is kept stays small, and is
// dropped whole when it grows past its bound.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // Every picture measures its texts again, so a hit must cost next to nothing: a hash over
    // the bytes picks a slot of a small open table, and only the entry found there is compared.
    // Nothing is built or allocated for a hit; a kept entry's strings keep their storage when
    // the table starts again.
    struct Entry {
        bool used = false;
        std::uint32_t hash = 0;
        int pixelSize = 0;
        bool bold = false;
        std::string text;
        std::string face;
        TextSize size;
    };
    // Twice the bound, a power of two: a probe stays short at the fullest.
    static constexpr std::size_t kSlots = 2 * kMaxKept;

    const TextMeasurer& raw_;
    mutable std::vector<Entry> slots_;
    mutable std::size_t kept_ = 0;
};

}  // namespace kadan
