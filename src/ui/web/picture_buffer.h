// The board's picture flattened for the page: 32-bit words the script reads straight from the
// module's memory, with the texts of the text runs in one UTF-8 pool beside them.
//
// Item words: the item count, then each item as kItemWords words: kind, rect (4), packed colour,
// stroke, text start and length in the pool (bytes), pixel size, bold, where the line starts (in
// 64ths of a pixel) and the row of its baseline, clip (4). The circle comes as its pixels, one Line
// item for each run of a row (see board/pixel_spans.h), so the page has no rule of its own for it.
// Area words: the count of changed areas, then each as (left, top, width, height).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/picture.h"
#include "board/pixel_spans.h"
#include "ui/form.h"

namespace kadan::web {

inline constexpr int kItemWords = 17;

class PictureBuffer {
  public:
    // The picture of `form` at `scale`, with the areas that changed since the last one built;
    // after Forget() the whole board counts as changed.
    void Build(const Form1& form, double scale, const TextMeasurer& measurer);
    void Forget() { valid_ = false; }

    const int32_t* items() const { return items_.data(); }
    const int32_t* areas() const { return areas_.data(); }
    const char* text() const { return text_.data(); }

  private:
    void Flatten();

    bool valid_ = false;
    Picture shown_;
    Picture next_;
    // The figure the shown picture was computed from.
    Figure figure_;
    std::vector<int32_t> items_{0};
    std::vector<int32_t> areas_{0};
    std::string text_;
    std::vector<PixelSpan> spans_;  // the circle's, kept for their storage
};

}  // namespace kadan::web
