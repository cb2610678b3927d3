#include "ui/text_cache.h"

namespace kadan {
namespace {

// FNV-1a: a few operations a byte, and the captions are short.
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

std::uint32_t Mix(std::uint32_t h, std::string_view bytes) {
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * kFnvPrime;
    return h;
}

std::uint32_t HashOf(std::string_view text, std::string_view face, int pixelSize, bool bold) {
    std::uint32_t h = Mix(kFnvOffset, text);
    // The text's length goes in too, so that "ab" + "c" and "a" + "bc" part.
    h = (h ^ static_cast<std::uint32_t>(text.size())) * kFnvPrime;
    h = Mix(h, face);
    h = (h ^ static_cast<std::uint32_t>(pixelSize)) * kFnvPrime;
    return (h ^ (bold ? 1u : 0u)) * kFnvPrime;
}

}  // namespace

TextSize CachedMeasurer::Measure(std::string_view text, std::string_view face, int pixelSize,
                                 bool bold) const {
    if (slots_.empty()) slots_.resize(kSlots);
    const auto holds = [&](const Entry& e) {
        return e.pixelSize == pixelSize && e.bold == bold && e.text == text && e.face == face;
    };
    const auto found = [&](std::size_t slot) {
        if (last_ != kNone) slots_[last_].follow = slot;
        last_ = slot;
        return slots_[slot].size;
    };
    if (last_ != kNone) {
        const std::size_t next = slots_[last_].follow;
        if (next != kNone && slots_[next].used && holds(slots_[next])) {
            last_ = next;
            return slots_[next].size;
        }
    }
    const std::uint32_t hash = HashOf(text, face, pixelSize, bold);
    const auto find = [&]() {
        for (std::size_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            const Entry& e = slots_[i];
            if (!e.used || (e.hash == hash && holds(e))) return i;
        }
    };
    if (const std::size_t slot = find(); slots_[slot].used) return found(slot);
    if (kept_ >= kMaxKept) {
        for (Entry& e : slots_) {
            e.used = false;
            e.follow = kNone;
        }
        kept_ = 0;
        last_ = kNone;
    }
    const TextSize size = raw_.Measure(text, face, pixelSize, bold);
    const std::size_t slot = find();
    Entry& e = slots_[slot];
    e.used = true;
    e.follow = kNone;
    e.hash = hash;
    e.pixelSize = pixelSize;
    e.bold = bold;
    e.text.assign(text);
    e.face.assign(face);
    e.size = size;
    ++kept_;
    return found(slot);
}

}  // namespace kadan
