// A text measurer for the rule tests: every code point half the pixel size wide, lines two pixels
// taller than the size (the size above the baseline, 2 px below it). Simple enough to work boxes,
// baselines and wrapped lines out by hand.
#pragma once

#include <string_view>

#include "board/picture.h"

namespace figures {

class CodePointMeasurer final : public kadan::TextMeasurer {
  public:
    kadan::TextSize Measure(std::string_view text, std::string_view, int pixelSize,
                            bool) const override {
        ++calls;
        int codePoints = 0;
        for (unsigned char c : text) codePoints += (c & 0xC0) != 0x80 ? 1 : 0;
        const int width = codePoints * (pixelSize / 2);
        return {width, pixelSize + 2, static_cast<double>(width), static_cast<double>(pixelSize),
                2.0};
    }
    // How often it was asked: a cache in front of it should ask once per text and font.
    mutable int calls = 0;
};

}  // namespace figures
