#include "ui/web/change_buffer.h"

namespace kadan::web {

void ChangeBuffer::Text(int startWord, const std::string& text) {
    words_[static_cast<std::size_t>(startWord)] = static_cast<int32_t>(pool_.size());
    words_[static_cast<std::size_t>(startWord) + 1] = static_cast<int32_t>(text.size());
    pool_ += text;
}

}  // namespace kadan::web
