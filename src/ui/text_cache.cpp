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

bool Holds(const std::string& keptText, const std::string& keptFace, int keptSize, bool keptBold,
           std::string_view text, std::string_view face, int pixelSize, bool bold) {
    return keptSize == pixelSize && keptBold == bold && keptText == text && keptFace == face;
}

}  // namespace

// The slot that holds the text, or the empty slot where it goes.
std::size_t CachedMeasurer::Find(std::uint32_t hash, std::string_view text, std::string_view face,
                                 int pixelSize, bool bold) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Entry& e = slots_[i];
        if (!e.used || (e.hash == hash &&
                        Holds(e.text, e.face, e.pixelSize, e.bold, text, face, pixelSize, bold)))
            return i;
    }
}

void CachedMeasurer::Grow() const {
    std::vector<Entry> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (Entry& e : old) {
        if (!e.used) continue;
        std::size_t i = e.hash & mask;
        while (slots_[i].used) i = (i + 1) & mask;
        slots_[i] = std::move(e);
    }
    round_.clear();
    at_ = 0;
}

TextSize CachedMeasurer::Measure(std::string_view text, std::string_view face, int pixelSize,
                                 bool bold) const {
    if (slots_.empty()) slots_.resize(kFirstSlots);
    const auto holds = [&](std::size_t slot) {
        const Entry& e = slots_[slot];
        return e.used && Holds(e.text, e.face, e.pixelSize, e.bold, text, face, pixelSize, bold);
    };
    // Past the round's end, the next round begins with its first text.
    if (at_ < round_.size() ? holds(round_[at_]) : (!round_.empty() && holds(round_[0]))) {
        if (at_ >= round_.size()) at_ = 0;
        return slots_[round_[at_++]].size;
    }
    const std::uint32_t hash = HashOf(text, face, pixelSize, bold);
    std::size_t slot = Find(hash, text, face, pixelSize, bold);
    if (!slots_[slot].used) {
        if (kept_ >= kMaxKept) {
            for (Entry& e : slots_) e.used = false;
            kept_ = 0;
            round_.clear();
            at_ = 0;
        } else if (2 * (kept_ + 1) > slots_.size() && slots_.size() < kMostSlots) {
            Grow();
        }
        const TextSize size = raw_.Measure(text, face, pixelSize, bold);
        slot = Find(hash, text, face, pixelSize, bold);
        Entry& e = slots_[slot];
        e.used = true;
        e.hash = hash;
        e.pixelSize = pixelSize;
        e.bold = bold;
        e.text.assign(text);
        e.face.assign(face);
        e.size = size;
        ++kept_;
    }
    // The round's first text asked for early: the round before had more texts than this one.
    if (!round_.empty() && slot == round_[0] && at_ > 0) {
        round_.resize(at_);
        at_ = 0;
    }
    if (at_ >= kLongestRound) {
        round_.clear();
        at_ = 0;
    }
    if (at_ < round_.size())
        round_[at_] = slot;
    else
        round_.push_back(slot);
    ++at_;
    return slots_[slot].size;
}

}  // namespace kadan
