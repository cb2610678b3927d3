// The board's picture flattened for the page: 32-bit words the script reads straight from the
// module's memory, with the texts of the text runs in one UTF-8 pool beside them.
//
// Item words: the item count, then each item as kItemWords words, laid out by ItemWord. Areas
// (kAreaWords words each: left, top, width, height) come in the record of an input
// (ui/web/change_buffer.h). The page reads both through tools/boundary's module, generated from
// these names.
// The circle comes as its pixels, one Line item for each run of a row (board/pixel_spans.h), so
// the page has no rule of its own for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/picture.h"
#include "board/pixel_spans.h"

namespace kadan::web {

// Where each field of an item sits among its words, from the item's first word.
enum ItemWord : int {
    kItemKind,  // PaintKind
    kItemLeft,  // rect (4)
    kItemTop,
    kItemWidth,
    kItemHeight,
    kItemColor,       // packed 0xRRGGBB
    kItemStroke,      // Circle only
    kItemTextStart,   // the text's first byte in the pool
    kItemTextLength,  // in bytes
    kItemPixelSize,
    kItemBold,      // 1 or 0
    kItemTextX,     // where the text's line starts, in 64ths of a pixel
    kItemBaseline,  // the row of the text's baseline
    kItemClipLeft,  // the text's clip (4)
    kItemClipTop,
    kItemClipWidth,
    kItemClipHeight,
    kItemWords,  // the words of one item
};
// The words before the first item or area: their count.
inline constexpr int kListHeaderWords = 1;
inline constexpr int kAreaWords = 4;

class PictureBuffer {
  public:
    // Writes `picture` into the words and the pool.
    void Flatten(const Picture& picture);

    const int32_t* items() const { return items_.data(); }
    const char* text() const { return text_.data(); }

  private:
    std::vector<int32_t> items_{0};
    std::string text_;
    std::vector<PixelSpan> spans_;  // the circle's, kept for their storage
};

}  // namespace kadan::web
