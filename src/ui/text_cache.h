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
    // Every picture measures its texts again, in the same order: a hit must cost next to
    // nothing. The entry asked for at the same place of the last round of asking is tried
    // first, so a text asked for twice a round (two roads' "χ m", two readouts' "1") is
    // guessed right both times; failing that, a hash over the bytes picks a slot of a small
    // open table. Nothing is built or allocated for a hit; a kept entry's strings keep their
    // storage when the table starts again.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The longest round kept: a longer run of texts, never asked for again in order, starts
    // the round again rather than grow it.
    static constexpr std::size_t kLongestRound = 256;
    struct Entry {
        bool used = false;
        std::uint32_t hash = 0;
        int pixelSize = 0;
        bool bold = false;
        std::string text;
        std::string face;
        TextSize size;
    };
    // At most twice what is kept, a power of two: a probe stays short at the fullest. The table
    // starts small, since a window has a few dozen texts, and doubles as it fills.
    static constexpr std::size_t kFirstSlots = 64;
    static constexpr std::size_t kMostSlots = 2 * kMaxKept;

    std::size_t Find(std::uint32_t hash, std::string_view text, std::string_view face,
                     int pixelSize, bool bold) const;
    void Grow() const;

    const TextMeasurer& raw_;
    mutable std::vector<Entry> slots_;
    mutable std::size_t kept_ = 0;
    // The slots in the order the last round asked for them, and the place of the next guess.
    // A round starts again when its first text is asked for again.
    mutable std::vector<std::size_t> round_;
    mutable std::size_t at_ = 0;
};

}  // namespace kadan
