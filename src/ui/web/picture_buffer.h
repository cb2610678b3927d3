// The board's picture flattened for the page: 32-bit words the script reads straight from the
// module's memory, with the texts of the text runs in one UTF-8 pool beside them.
//
// Item words: the item count, then each item as kItemWords words: kind, rect (4), packed colour,
// stroke, text start and length in the pool (bytes), pixel size, bold, horizontal and vertical
// alignment, clip (4).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/picture.h"

namespace kadan::web {

inline constexpr int kItemWords = 17;

class PictureBuffer {
  public:
    // Writes `picture` into the words and the pool.
    void Flatten(const Picture& picture);

    const int32_t* items() const { return items_.data(); }
    const char* text() const { return text_.data(); }

  private:
    std::vector<int32_t> items_{0};
    std::string text_;
};

}  // namespace kadan::web
