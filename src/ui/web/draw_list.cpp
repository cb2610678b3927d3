#include "ui/web/draw_list.h"

#include <algorithm>
#include <cmath>

#include "ui/board_vocabulary.h"

namespace kadan::web {
namespace {

// Shared by every list of the module's life: a page that outlives a run of the window (quitting
// and starting again) must still see that the new run's tables are not the old one's.
int32_t lastGeneration = 0;

bool Meets(const PxRect& r, const PxRect& area) {
    return r.left < area.XEnd() && area.left < r.XEnd() && r.top < area.YEnd() &&
           area.top < r.YEnd();
}

// The part of `r` inside `area`, which it meets. An item with no width that meets the area
// between two of its columns stays a fill of none, as it was drawn before it was cut.
PxRect Cut(const PxRect& r, const PxRect& area) {
    const int x = std::max(r.left, area.left);
    const int y = std::max(r.top, area.top);
    return {x, y, std::min(r.XEnd(), area.XEnd()) - x, std::min(r.YEnd(), area.YEnd()) - y};
}

bool Overlap(const PxRect& p, const PxRect& q) {
    return p.left < q.XEnd() && q.left < p.XEnd() && p.top < q.YEnd() && q.top < p.YEnd();
}

}  // namespace

// Every fill is opaque, so what a later fill covers whole ends as that fill's colour whatever was
// drawn there before: an operation whose pixels all lie inside one later fill changes none of
// the pixels the list leaves, and is left out. A move's areas hold the board's background, the
// layer's colour over it and the grid lines under the bed, all painted over again; each of them
// costs the page a call. The memo layer's pixels are no cover: a page with no layer puts nothing.
//
// Only fills some pixels across each way are looked at as covers: a thin band or a grid line
// covers next to nothing, and with them the search cost the rules more than the calls it saved.
constexpr int32_t kLeastCover = 4;

void DrawList::LeaveOutCovered(std::vector<int32_t>& words, std::size_t first) {
    namespace d = draw_words;
    starts_.clear();
    for (std::size_t o = first; o < words.size();) {
        starts_.push_back(o);
        switch (static_cast<d::Operation>(words[o])) {
            case d::Operation::Fill:
                o += d::kFillWords;
                break;
            case d::Operation::Text:
                o += d::kTextWords;
                break;
            case d::Operation::Memo:
                o += d::kMemoWords;
                break;
        }
    }
    covers_.clear();
    kept_.assign(starts_.size(), true);
    bool any = false;
    for (std::size_t k = starts_.size(); k-- > 0;) {
        const int32_t* o = words.data() + starts_[k];
        Edges e{0, 0, 0, 0};
        switch (static_cast<d::Operation>(o[0])) {
            case d::Operation::Fill:
                e = {o[d::kFillLeft], o[d::kFillTop], o[d::kFillLeft] + o[d::kFillWidth],
                     o[d::kFillTop] + o[d::kFillHeight]};
                break;
            case d::Operation::Text:
                e = {o[d::kTextClipLeft], o[d::kTextClipTop], o[d::kTextClipRight],
                     o[d::kTextClipBottom]};
                break;
            case d::Operation::Memo:
                continue;
        }
        bool covered = false;
        for (const Edges& c : covers_) {
            if (e.left >= c.left && e.top >= c.top && e.right <= c.right && e.bottom <= c.bottom) {
                covered = true;
                break;
            }
        }
        if (covered) {
            kept_[k] = false;
            any = true;
        } else if (o[0] == static_cast<int32_t>(d::Operation::Fill) &&
                   e.right - e.left >= kLeastCover && e.bottom - e.top >= kLeastCover) {
            covers_.push_back(e);
        }
    }
    if (!any) return;
    std::size_t to = first;
    for (std::size_t k = 0; k < starts_.size(); ++k) {
        const std::size_t from = starts_[k];
        const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] : words.size();
        if (!kept_[k]) continue;
        if (to != from)
            std::copy(words.begin() + static_cast<std::ptrdiff_t>(from),
                      words.begin() + static_cast<std::ptrdiff_t>(end),
                      words.begin() + static_cast<std::ptrdiff_t>(to));
        to += end - from;
    }
    words.resize(to);
}

void MergeAreas(const std::vector<PxRect>& areas, std::vector<PxRect>& out) {
    out.clear();
    for (PxRect r : areas) {
        if (r.Empty()) continue;
        // A box grown by one merge may meet those already passed over: they are looked at again.
        for (std::size_t j = 0; j < out.size();) {
            if (Overlap(out[j], r)) {
                r = United(out[j], r);
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(j));
                j = 0;
            } else {
                ++j;
            }
        }
        out.push_back(r);
    }
}

DrawList::DrawList() {
    Forget();
}

void DrawList::Forget() {
    colours_.clear();
    runs_.clear();
    generation_ = ++lastGeneration;
}

int32_t DrawList::ColourId(Rgb colour) {
    const std::uint32_t packed = PackedRgb(colour);
    if (lastColour_ < colours_.size() && colours_[lastColour_] == packed)
        return static_cast<int32_t>(lastColour_);
    lastColour_ = static_cast<std::size_t>(std::find(colours_.begin(), colours_.end(), packed) -
                                           colours_.begin());
    if (lastColour_ == colours_.size()) {
        colours_.push_back(packed);
        newColours_.push_back(static_cast<int32_t>(lastColour_));
        newColours_.push_back(static_cast<int32_t>(packed));
    }
    return static_cast<int32_t>(lastColour_);
}

int32_t DrawList::RunId(const TextRun& text) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& r = runs_[i];
        if (r.pixelSize == text.pixelSize && r.bold == text.bold && r.text == text.text)
            return static_cast<int32_t>(i);
    }
    runs_.push_back({text.text, text.pixelSize, text.bold});
    const auto id = static_cast<int32_t>(runs_.size() - 1);
    newRuns_.push_back(id);
    return id;
}

std::size_t DrawList::Write(const Picture& picture, const std::vector<PxRect>& areas,
                            bool memoShown, std::vector<int32_t>& words, std::string& pool) {
    namespace d = draw_words;
    const std::size_t at = words.size();
    for (;;) {
        const bool fresh = colours_.empty() && runs_.empty();
        Begin(at, words);
        Operations(picture, areas, memoShown, words);
        words[at + d::kOperationsEnd] = static_cast<int32_t>(words.size() - at);
        // Tables that grew past their bound start again from this list, which then names all it
        // uses; a list that alone needs more than the bound has them all the same.
        if (fresh || (colours_.size() <= kKeptColours && runs_.size() <= kKeptRuns)) break;
        words.resize(at);
        Forget();
    }
    End(at, words, pool);
    return at;
}

std::size_t DrawList::WriteEmpty(std::vector<int32_t>& words) {
    const std::size_t at = words.size();
    Begin(at, words);
    words[at + draw_words::kOperationsEnd] = draw_words::kDrawWords;
    std::string nothing;
    End(at, words, nothing);
    return at;
}

void DrawList::Begin(std::size_t at, std::vector<int32_t>& words) {
    namespace d = draw_words;
    newColours_.clear();
    newRuns_.clear();
    words.resize(at + d::kDrawWords, 0);
    words[at + d::kGeneration] = generation_;
    words[at + d::kOperationsAt] = d::kDrawWords;
}

void DrawList::End(std::size_t at, std::vector<int32_t>& words, std::string& pool) {
    namespace d = draw_words;
    words[at + d::kColourCount] = static_cast<int32_t>(newColours_.size() / 2);
    words[at + d::kColoursAt] = static_cast<int32_t>(words.size() - at);
    words.insert(words.end(), newColours_.begin(), newColours_.end());

    words[at + d::kRunCount] = static_cast<int32_t>(newRuns_.size());
    words[at + d::kRunsAt] = static_cast<int32_t>(words.size() - at);
    for (const int32_t id : newRuns_) {
        const Run& r = runs_[static_cast<std::size_t>(id)];
        words.insert(words.end(),
                     {id, r.pixelSize, r.bold ? 1 : 0, static_cast<int32_t>(pool.size()),
                      static_cast<int32_t>(r.text.size())});
        pool += r.text;
    }
}

void DrawList::Operations(const Picture& picture, const std::vector<PxRect>& areas, bool memoShown,
                          std::vector<int32_t>& words) {
    namespace d = draw_words;
    const auto fill = [&](Rgb colour, const PxRect& r) {
        words.insert(words.end(), {static_cast<int32_t>(d::Operation::Fill), ColourId(colour),
                                   r.left, r.top, r.width, r.height});
    };
    for (const PxRect& area : areas) {
        const std::size_t first = words.size();
        for (const PaintItem& item : picture.items) {
            if (item.kind == PaintKind::Circle) {
                if (!Meets(item.rect, area)) continue;
                // The circle's pixels are the rules' own: the page fills them as one-row lines.
                CircleSpans(item.rect, item.stroke, spans_);
                for (const PixelSpan& span : spans_) {
                    const PxRect row{span.x0, span.row, span.x1 - span.x0, 1};
                    if (Meets(row, area)) fill(item.color, Cut(row, area));
                }
                continue;
            }
            if (!Meets(item.rect, area)) continue;
            switch (item.kind) {
                case PaintKind::Text: {
                    const TextRun& t = item.text;
                    const int l = std::max(t.clip.left, area.left);
                    const int top = std::max(t.clip.top, area.top);
                    const int r = std::min(t.clip.XEnd(), area.XEnd());
                    const int b = std::min(t.clip.YEnd(), area.YEnd());
                    if (r <= l || b <= top) break;
                    words.insert(
                        words.end(),
                        {static_cast<int32_t>(d::Operation::Text), RunId(t), ColourId(item.color),
                         static_cast<int32_t>(std::lround(t.x * 64)), t.baseline, l, top, r, b});
                    break;
                }
                case PaintKind::Raster:
                    if (!memoShown) {
                        fill(item.color, Cut(item.rect, area));
                        break;
                    }
                    {
                        const PxRect part = Cut(item.rect, area);
                        words.insert(words.end(), {static_cast<int32_t>(d::Operation::Memo),
                                                   part.left, part.top, part.width, part.height});
                    }
                    break;
                case PaintKind::Fill:
                case PaintKind::Border:
                case PaintKind::Line:
                case PaintKind::Circle:
                    fill(item.color, Cut(item.rect, area));
                    break;
            }
        }
        LeaveOutCovered(words, first);
    }
}

}  // namespace kadan::web
