#include "ui/text_cache.h"

namespace kadan {

TextSize CachedMeasurer::Measure(std::string_view text, std::string_view face, int pixelSize,
                                 bool bold) const {
    key_.assign(text);
    key_ += '\0';
    key_ += face;
    key_ += '\0';
    key_ += std::to_string(pixelSize);
    key_ += bold ? 'b' : 'r';
    if (const auto it = sizes_.find(key_); it != sizes_.end()) return it->second;
    if (sizes_.size() >= kMaxKept) sizes_.clear();
    const TextSize size = raw_.Measure(text, face, pixelSize, bold);
    sizes_.emplace(key_, size);
    return size;
}

}  // namespace kadan
