// The board's picture flattened for the page: 32-bit words the script reads straight from the
// module's memory, with the texts of the text runs in one UTF-8 pool beside them.
//
// Words: item count, area count, then each changed area as (left, top, width, height), then each
// item as kItemWords words: kind, rect (4), packed colour, stroke, text start and length in the
// pool (bytes), pixel size, bold, horizontal and vertical alignment, clip (4).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/picture.h"
#include "ui/form.h"

namespace kadan::web {

inline constexpr int kItemWords = 17;

class PictureBuffer {
  public:
    // The picture of `form` at `scale`, with what changed since the last one built; after Forget()
    // the whole board counts as changed.
    void Build(const Form1& form, double scale, const TextMeasurer& measurer);
    void Forget() { last_.reset(); }

    int size() const { return static_cast<int>(words_.size()); }
    const int32_t* words() const { return words_.data(); }
    const char* text() const { return text_.data(); }

  private:
    std::optional<Picture> last_;
    std::vector<int32_t> words_;
    std::string text_;
};

}  // namespace kadan::web
