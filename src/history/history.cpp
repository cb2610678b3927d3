#include "history/history.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <utility>

#include "interaction/interaction.h"
#include "layout/layout.h"

namespace kadan {
namespace {

using Snapshot = History::Snapshot;

// ----- Which records are what -----

// The pointer's own state: where it is, what it holds. Never saved and never brought back: undo
// happens with no button held, and the eraser marker stays under the pointer.
void ForgetLive(Snapshot& s) {
    s.fig.Shape2.left = 0;
    s.fig.Shape2.top = 0;
    s.state.lastX = 0;
    s.state.lastY = 0;
    s.state.dragMode = DragCode::None;
    s.state.penDown = 0;
    s.pointer = PointerShape::Default;
}

// The view and tool settings among the records: the grid, the readouts' visibility, memo mode and
// the pen. A step brings one back only when the step itself changed it, so a grid shown after a
// drag stays shown when the drag is undone. The controls of these settings follow the same rule
// (see Restore).
template <class Visit>
void ForEachSetting(Visit&& visit) {
    visit([](auto& s) -> auto& { return s.fig.Line2; });
    visit([](auto& s) -> auto& { return s.fig.Line3; });
    visit([](auto& s) -> auto& { return s.state.gridShown; });
    visit([](auto& s) -> auto& { return s.fig.Text1[0].visible; });
    visit([](auto& s) -> auto& { return s.fig.Text1[1].visible; });
    visit([](auto& s) -> auto& { return s.fig.Text2.visible; });
    visit([](auto& s) -> auto& { return s.state.memoMode; });
    visit([](auto& s) -> auto& { return s.fig.Shape5.opaque; });
    visit([](auto& s) -> auto& { return s.state.penColorIndex; });
    visit([](auto& s) -> auto& { return s.penWidth; });
    visit([](auto& s) -> auto& { return s.fig.Shape2.visible; });
    visit([](auto& s) -> auto& { return s.fig.Shape2.width; });
}

bool IsSelectorBox(Form1& f, const Control& c) {
    return &c >= &f.Check3.front() && &c <= &f.Check3.back();
}

// The controls whose click is a step. The others set the view or the tool, or end the program.
bool IsStepControl(Form1& f, const Control& c) {
    return &c == &f.Command1 || &c == &f.Command5[1] || &c == &f.Command2 || IsSelectorBox(f, c);
}

Snapshot Capture(Form1& f) {
    Snapshot s{f.fig, f.state, f.kokuban.penWidth, f.kokuban.pointer, {}};
    const std::vector<Control*> all = f.Controls();
    s.controls.reserve(all.size());
    for (const Control* c : all) s.controls.push_back({c->caption, c->value, c->enabled, c->bold});
    ForgetLive(s);
    return s;
}

// Whether the form's records are those of `s`, the pointer's own state aside: Capture(f) == s,
// without the copy (every press and release asks).
bool Matches(Form1& f, const std::vector<Control*>& all, const Snapshot& s) {
    if (f.kokuban.penWidth != s.penWidth) return false;
    BoardState state = f.state;
    CircleShape marker = f.fig.Shape2;
    state.lastX = 0;
    state.lastY = 0;
    state.dragMode = DragCode::None;
    state.penDown = 0;
    marker.left = 0;
    marker.top = 0;
    if (!(state == s.state) || !(marker == s.fig.Shape2)) return false;
    const Figure& a = f.fig;
    const Figure& b = s.fig;
    if (!(a.Shape5 == b.Shape5 && a.Shape3 == b.Shape3 && a.Shape4 == b.Shape4 &&
          a.Line1 == b.Line1 && a.Line4 == b.Line4 && a.Line5 == b.Line5 && a.Line2 == b.Line2 &&
          a.Line3 == b.Line3 && a.Label4 == b.Label4 && a.Label5 == b.Label5 &&
          a.Label6 == b.Label6 && a.Text1 == b.Text1 && a.Text2 == b.Text2))
        return false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const History::ControlState& c = s.controls[i];
        if (all[i]->value != c.value || all[i]->enabled != c.enabled || all[i]->bold != c.bold ||
            all[i]->caption != c.caption)
            return false;
    }
    return true;
}

// Sets the records from `s`, leaving the pointer's own state as it is. Values are assigned, never
// set through SetCheckValue: restoring a box runs no click behaviour.
void Apply(Form1& f, const Snapshot& s) {
    const CircleShape marker = f.fig.Shape2;
    const BoardState live = f.state;
    f.fig = s.fig;
    f.fig.Shape2.left = marker.left;
    f.fig.Shape2.top = marker.top;
    f.state = s.state;
    f.state.lastX = live.lastX;
    f.state.lastY = live.lastY;
    f.state.dragMode = live.dragMode;
    f.state.penDown = live.penDown;
    f.kokuban.penWidth = s.penWidth;
    const std::vector<Control*> all = f.Controls();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const History::ControlState& c = s.controls[i];
        all[i]->caption = c.caption;
        all[i]->value = c.value;
        all[i]->enabled = c.enabled;
        all[i]->bold = c.bold;
    }
}

bool RoadsMoved(const Snapshot& a, const Snapshot& b) {
    return !(a.fig.Shape3 == b.fig.Shape3) || !(a.fig.Shape4 == b.fig.Shape4);
}

// ----- What the history costs -----

// Each heap block is counted with the allocator's own bookkeeping.
constexpr std::size_t kBlockOverhead = 16;

template <class T>
std::size_t HeapOf(const std::vector<T>& v) {
    return v.capacity() == 0 ? 0 : v.capacity() * sizeof(T) + kBlockOverhead;
}

std::size_t HeapOf(const std::string& s) {
    // Short strings live inside the string itself.
    return s.capacity() <= 15 ? 0 : s.capacity() + 1 + kBlockOverhead;
}

std::size_t BytesOf(const Snapshot& s) {
    std::size_t n = sizeof(Snapshot) + kBlockOverhead;
    for (const LineFamily* fam :
         {&s.fig.Line1, &s.fig.Line4, &s.fig.Line5, &s.fig.Line2, &s.fig.Line3})
        n += HeapOf(fam->members);
    for (const Label& l : s.fig.Label4) n += HeapOf(l.caption);
    for (const Label& l : s.fig.Label5) n += HeapOf(l.caption);
    n += HeapOf(s.fig.Label6.caption);
    for (const TextBox& t : s.fig.Text1) n += HeapOf(t.text);
    n += HeapOf(s.fig.Text2.text);
    n += HeapOf(s.controls);
    for (const History::ControlState& c : s.controls) n += HeapOf(c.caption);
    return n;
}

// ----- Tiles -----

constexpr std::uint32_t kMaxRun = 0xffff;
constexpr std::size_t kMaxTilePixels = 0x10000;
constexpr std::size_t kTileHeader = 3;

std::size_t TileWords(const std::uint32_t* t) {
    return kTileHeader + t[1] + t[2];
}

constexpr std::size_t kUniformWords = 5;

void AppendUniform(std::vector<std::uint32_t>& out, std::uint32_t pixel) {
    out.insert(out.end(), {1u << 16 | 1u, 1u, 1u, pixel, 1u << 16});
}

// Where the run of `colour` from `i` ends, at `n` at the latest. Most of a tile is long runs of
// background: they are passed eight pixels at a time.
std::size_t RunEnd(const std::uint32_t* p, std::size_t i, std::size_t n, std::uint32_t colour) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    while (i + 8 <= n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 4));
        const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(a, c), _mm_cmpeq_epi32(b, c));
        if (_mm_movemask_epi8(same) != 0xffff) break;
        i += 8;
    }
#endif
    while (i < n && p[i] == colour) ++i;
    return i;
}

// Run-length encoding of one tile over its own palette: a stroke's tile holds two or three
// colours in a few runs per row, a blank or filled tile a single run. Runs go on from one row to
// the next. A tile has at most 65,536 pixels, so its palette indices fit a run.
class TileEncoder {
  public:
    TileEncoder(std::vector<std::uint32_t>& palette, std::vector<std::uint32_t>& runs)
        : palette_(palette), runs_(runs) {
        palette_.clear();
        runs_.clear();
    }

    // `count` pixels known to be `colour`, not looked at.
    void Span(std::uint32_t colour, std::size_t count) {
        while (count > 0) {
            Use(colour);
            const std::size_t n = std::min<std::size_t>(count, kMaxRun - length_);
            length_ += static_cast<std::uint32_t>(n);
            count -= n;
            if (length_ == kMaxRun) Flush();
        }
    }

    // `count` pixels as the layer holds them.
    void Pixels(const std::uint32_t* p, std::size_t count) {
        std::size_t x = 0;
        while (x < count) {
            Use(p[x]);
            const std::size_t end =
                RunEnd(p, x + 1, std::min(count, x + (kMaxRun - length_)), palette_[index_]);
            length_ += static_cast<std::uint32_t>(end - x);
            x = end;
            if (length_ == kMaxRun) Flush();
        }
    }

    void Finish(int width, int height, std::vector<std::uint32_t>& out) {
        Flush();
        if (palette_.size() == 1) {
            AppendUniform(out, palette_[0]);
            return;
        }
        out.insert(out.end(),
                   {static_cast<std::uint32_t>(width) << 16 | static_cast<std::uint32_t>(height),
                    static_cast<std::uint32_t>(palette_.size()),
                    static_cast<std::uint32_t>(runs_.size())});
        out.insert(out.end(), palette_.begin(), palette_.end());
        out.insert(out.end(), runs_.begin(), runs_.end());
    }

  private:
    void Use(std::uint32_t colour) {
        if (length_ > 0 && palette_[index_] == colour) return;
        Flush();
        const auto known = std::find(palette_.begin(), palette_.end(), colour);
        index_ = static_cast<std::uint32_t>(known - palette_.begin());
        if (known == palette_.end()) palette_.push_back(colour);
    }
    void Flush() {
        if (length_ > 0) runs_.push_back(length_ << 16 | index_);
        length_ = 0;
    }

    std::vector<std::uint32_t>& palette_;
    std::vector<std::uint32_t>& runs_;
    std::uint32_t index_ = 0;
    std::uint32_t length_ = 0;
};

void Decode(const std::uint32_t* t, RasterPixels& out) {
    out.width = static_cast<int>(t[0] >> 16);
    out.height = static_cast<int>(t[0] & 0xffff);
    const std::uint32_t* palette = t + kTileHeader;
    const std::uint32_t* runs = palette + t[1];
    out.argb.clear();
    if (t[2] == 0) {
        out.argb.assign(palette, palette + t[1]);
        return;
    }
    for (std::uint32_t i = 0; i < t[2]; ++i)
        out.argb.insert(out.argb.end(), runs[i] >> 16, palette[runs[i] & 0xffff]);
}

}  // namespace

// The raster layer as handlers see it while the history records: before a segment or a clear
// reaches the real layer, the tiles it is about to change are saved.
class History::Recorder final : public RasterLayer {
  public:
    Recorder(History& h, RasterLayer& real) : h_(h), real_(real) {}

    void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) override {
        // Round caps reach half the pen past each end; the rest covers how a layer at another
        // resolution rounds the segment's edges.
        const double reach = width / 2.0 + 2.0;
        h_.SaveTilesUnder(std::min(x1, x2) - reach, std::min(y1, y2) - reach,
                          std::max(x1, x2) + reach, std::max(y1, y2) + reach);
        real_.DrawSegment(x1, y1, x2, y2, color, width);
    }
    void Clear() override {
        h_.SaveInkedTiles();
        real_.Clear();
    }
    bool ViewArea(const Place& area, RasterView& out) const override {
        return real_.ViewArea(area, out);
    }
    void WriteArea(const Place& area, const RasterPixels& pixels) override {
        real_.WriteArea(area, pixels);
    }

  private:
    History& h_;
    RasterLayer& real_;
};

History::History(Form1& form, std::size_t byteLimit)
    : f_(form), byteLimit_(byteLimit), controls_(form.Controls()) {
    const Place& board = f_.kokuban.place;
    boardWidth_ = board.width;
    boardHeight_ = board.height;
    cols_ = (board.width + kRasterTileSize - 1) / kRasterTileSize;
    rows_ = (board.height + kRasterTileSize - 1) / kRasterTileSize;
    const auto tiles = static_cast<std::size_t>(cols_ * rows_);
    openIndex_.assign(tiles, -1);
    pending_.assign(tiles * kPendingPerTile, PendingRef{});
    pendingCount_.assign(tiles, 0);
    // What start-up left on the layer is not known; the first look at a tile tells.
    baseKnown_.assign(tiles, 0);
    base_.assign(tiles, 0);
}

History::~History() = default;

// ----- Input -----

template <class Handler>
void History::Record(Handler&& handler) {
    if (!open_) Open();
    RasterLayer* real = f_.kokuban.raster;
    Recorder recorder(*this, *real);
    watched_ = real;
    f_.kokuban.raster = &recorder;
    handler();
    f_.kokuban.raster = real;
    watched_ = nullptr;
}

void History::Press(int button, int shift, float x, float y) {
    held_ |= button & (kLeftButton | kRightButton | kMiddleButton);
    Record([&] { MouseDown(f_, button, shift, x, y); });
    CloseWhenIdle();
}

void History::Move(int buttons, int shift, float x, float y) {
    // A move with nothing held changes nothing that a step keeps (the shared refresh recomputes
    // what the figure implies), and moves are the hot path: no recording at all.
    if (!open_ && f_.state.dragMode == DragCode::None && f_.state.penDown == 0) {
        MouseMove(f_, buttons, shift, x, y);
        return;
    }
    Record([&] { MouseMove(f_, buttons, shift, x, y); });
    CloseWhenIdle();
}

void History::Release(int button, int shift, float x, float y) {
    held_ &= ~button;
    if (!open_) {
        MouseUp(f_, button, shift, x, y);
        return;
    }
    Record([&] { MouseUp(f_, button, shift, x, y); });
    CloseWhenIdle();
}

void History::Click(Control& c) {
    const bool step = IsStepControl(f_, c);
    if (!step && !open_) {
        ClickControl(f_, c);
        return;
    }
    // A click during a press (from the keyboard) belongs to the step of that press.
    if (!open_) Open();
    stepClicked_ = stepClicked_ || step;
    Record([&] { ClickControl(f_, c); });
    CloseWhenIdle();
}

void History::Perform(const std::function<void(Form1&)>& change) {
    if (!open_) Open();
    stepClicked_ = true;
    Record([&] { change(f_); });
    CloseWhenIdle();
}

bool History::Busy() const {
    return held_ != 0 || open_ || f_.state.dragMode != DragCode::None || f_.state.penDown != 0;
}

// ----- Steps -----

void History::Open() {
    open_ = true;
    stepClicked_ = false;
    // Consecutive steps often meet in the same records: one copy serves both.
    if (!undo_.empty() && Matches(f_, controls_, *undo_.back()->after))
        openBefore_ = undo_.back()->after;
    else
        openBefore_ = std::make_shared<const Snapshot>(Capture(f_));
}

void History::CloseWhenIdle() {
    if (open_ && held_ == 0 && f_.state.dragMode == DragCode::None && f_.state.penDown == 0)
        Close();
}

void History::Close() {
    open_ = false;
    auto step = std::make_unique<Step>();
    step->before = std::move(openBefore_);
    step->after = Matches(f_, controls_, *step->before)
                      ? step->before
                      : std::make_shared<const Snapshot>(Capture(f_));

    const std::uint32_t background = PixelOf(f_.kokuban.backColor);
    // Sized once: no growth on the way, and nothing left over for Push to trim.
    std::size_t words = 0;
    for (const OpenTile& t : openTiles_)
        words += TileWords(openData_.data() + t.ref.before) + (t.cleared ? kUniformWords : 0);
    step->data.reserve(words);
    step->tiles.reserve(openTiles_.size());
    for (const OpenTile& t : openTiles_) {
        const std::size_t i = TileIndex(t.ref);
        openIndex_[i] = -1;
        TileRef kept = t.ref;
        const std::uint32_t* was = openData_.data() + t.ref.before;
        kept.before = static_cast<std::uint32_t>(step->data.size());
        step->data.insert(step->data.end(), was, was + TileWords(was));
        if (t.cleared) {
            kept.after = static_cast<std::uint32_t>(step->data.size());
            AppendUniform(step->data, background);
            baseKnown_[i] = 1;
            base_[i] = background;
        } else {
            kept.after = kPending;
            // A step that kept its whole tile had the tile to itself; one that kept its area
            // only left the rest as it found it.
            if (!kept.areaOnly) {
                baseKnown_[i] = kept.uniformBefore ? 1 : 0;
                base_[i] = kept.outside;
            }
        }
        step->tiles.push_back(kept);
    }
    openTiles_.clear();
    openData_.clear();

    const bool changed = !step->tiles.empty() || RoadsMoved(*step->before, *step->after) ||
                         (stepClicked_ && step->before != step->after);
    stepClicked_ = false;
    if (changed) Push(std::move(step));
}

void History::Push(std::unique_ptr<Step> step) {
    step->tiles.shrink_to_fit();
    step->data.shrink_to_fit();
    step->bytes = sizeof(Step) + kBlockOverhead + HeapOf(step->tiles) + HeapOf(step->data) +
                  BytesOf(*step->before);
    // Shared copies are counted in every step that holds them: the count errs on the safe side.
    if (step->after != step->before) step->bytes += BytesOf(*step->after);
    for (std::uint32_t j = 0; j < step->tiles.size(); ++j) {
        const TileRef& t = step->tiles[j];
        if (t.after == kPending) AddPending(TileIndex(t), *step, j);
    }

    for (auto& s : redo_) Forget(*s);
    redo_.clear();
    bytes_ += step->bytes;
    undo_.push_back(std::move(step));
    ++recorded_;
    DropOldest();
}

void History::Forget(Step& step) {
    bytes_ -= step.bytes;
    // Its ink stays in the layer, outside every pending area: the tile's colour is no longer known.
    for (const TileRef& t : step.tiles)
        if (t.after == kPending) {
            RemovePending(TileIndex(t), step);
            baseKnown_[TileIndex(t)] = 0;
        }
}

void History::AddPending(std::size_t tile, Step& step, std::uint32_t at) {
    PendingRef* list = pending_.data() + tile * kPendingPerTile;
    if (pendingCount_[tile] == kPendingPerTile) {
        // Many strokes side by side on one tile: the oldest gives up its place and is read.
        Materialize(*list[0].step, list[0].step->tiles[list[0].at]);
    }
    list[pendingCount_[tile]++] = {&step, at};
}

void History::RemovePending(std::size_t tile, const Step& step) {
    PendingRef* list = pending_.data() + tile * kPendingPerTile;
    const int n = pendingCount_[tile];
    for (int k = 0; k < n; ++k) {
        if (list[k].step != &step) continue;
        std::copy(list + k + 1, list + n, list + k);
        --pendingCount_[tile];
        return;
    }
}

void History::MaterializeAll(std::size_t tile) {
    while (pendingCount_[tile] > 0) {
        const PendingRef p = pending_[tile * kPendingPerTile];
        Materialize(*p.step, p.step->tiles[p.at]);
    }
}

bool History::ReachesPending(std::size_t tile, const Area& a) const {
    const PendingRef* list = pending_.data() + tile * kPendingPerTile;
    for (int k = 0; k < pendingCount_[tile]; ++k) {
        const TileRef& t = list[k].step->tiles[list[k].at];
        if (a.left < t.right && t.left < a.right && a.top < t.bottom && t.top < a.bottom)
            return true;
    }
    return false;
}

void History::DropOldest() {
    // The newest step stays, whatever it costs: it is the one most likely to be wanted back.
    while (bytes_ > byteLimit_ && undo_.size() > 1) {
        Forget(*undo_.front());
        undo_.pop_front();
        ++dropped_;
    }
}

bool History::Undo() {
    if (Busy() || undo_.empty()) return false;
    std::unique_ptr<Step> step = std::move(undo_.back());
    undo_.pop_back();
    Restore(*step, true);
    redo_.push_back(std::move(step));
    return true;
}

bool History::Redo() {
    if (Busy() || redo_.empty()) return false;
    std::unique_ptr<Step> step = std::move(redo_.back());
    redo_.pop_back();
    Restore(*step, false);
    undo_.push_back(std::move(step));
    return true;
}

void History::Restore(Step& step, bool toBefore) {
    const Snapshot& a = *step.before;
    const Snapshot& b = *step.after;
    const Snapshot& target = toBefore ? a : b;
    const Snapshot now = Capture(f_);
    Snapshot next = target;
    ForEachSetting([&](auto field) {
        if (field(a) == field(b)) field(next) = field(now);
    });
    // The controls: the road selector is part of the figure and comes back whole; every other
    // control is a setting, brought back where the step changed it.
    const std::vector<Control*> all = f_.Controls();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (IsSelectorBox(f_, *all[i])) continue;
        const ControlState &ca = a.controls[i], &cb = b.controls[i], &cn = now.controls[i];
        ControlState& n = next.controls[i];
        if (ca.caption == cb.caption) n.caption = cn.caption;
        if (ca.value == cb.value) n.value = cn.value;
        if (ca.enabled == cb.enabled) n.enabled = cn.enabled;
        if (ca.bold == cb.bold) n.bold = cn.bold;
        // "ﾒﾓｸﾘｱ" is offered only in memo mode: its saved state is good only in the memo mode it
        // was saved in ("初期画面" withdraws it without leaving memo mode).
        if (all[i] == &f_.Command5[1] && next.state.memoMode != target.state.memoMode)
            n.enabled = cn.enabled;
    }
    Apply(f_, next);
    // The equation panel is not saved with a step: its line follows the readouts brought back, and
    // what it said of the width it set no longer holds.
    UpdateEquationLine(f_);
    f_.equation.message.clear();
    f_.equation.evenOffered = false;

    for (TileRef& t : step.tiles) {
        // Before the layer gives it up, the after it still holds is kept for redo.
        if (t.after == kPending) Materialize(step, t);
        const std::size_t i = TileIndex(t);
        // The other steps pending here see their tile change under them: they are read first.
        // (Steps after this one are undone, and those before it whole-tile were read when it
        // began; only steps beside it that kept their area remain.)
        MaterializeAll(i);
        const std::uint32_t* tile = step.data.data() + (toBefore ? t.before : t.after);
        WriteTile(t, tile);
        if (t.areaOnly) {
            // What lies around the area is no longer described by pending areas alone.
            baseKnown_[i] = 0;
            continue;
        }
        baseKnown_[i] = tile[0] == (1u << 16 | 1u) ? 1 : 0;
        base_[i] = tile[kTileHeader];
    }
}

// ----- Tiles -----

Place History::TileArea(int col, int row) const {
    const int left = col * kRasterTileSize;
    const int top = row * kRasterTileSize;
    return {left, top, std::min(kRasterTileSize, boardWidth_ - left),
            std::min(kRasterTileSize, boardHeight_ - top)};
}

void History::ExtendToWholeTile(TileRef& t) const {
    const Place area = TileArea(t.col, t.row);
    t.left = static_cast<std::uint16_t>(area.left);
    t.top = static_cast<std::uint16_t>(area.top);
    t.right = static_cast<std::uint16_t>(area.left + area.width);
    t.bottom = static_cast<std::uint16_t>(area.top + area.height);
}

std::uint32_t History::ReadTile(const TileRef& t, std::vector<std::uint32_t>& out,
                                const Area* paint, std::uint32_t paintColour) {
    const auto at = static_cast<std::uint32_t>(out.size());
    const Place area = t.areaOnly ? Place{t.left, t.top, t.right - t.left, t.bottom - t.top}
                                  : TileArea(t.col, t.row);
    const RasterLayer& layer = watched_ ? *watched_ : *f_.kokuban.raster;
    RasterView v;
    if (!layer.ViewArea(area, v) || v.width <= 0 || v.height <= 0) {
        AppendUniform(out, PixelOf(f_.kokuban.backColor));
        return at;
    }
    const auto w = static_cast<std::size_t>(v.width);
    if (w * static_cast<std::size_t>(v.height) > kMaxTilePixels) {
        // Finer than any screen needs: the pixels as they are, with no runs.
        out.insert(out.end(), {static_cast<std::uint32_t>(v.width) << 16 |
                                   static_cast<std::uint32_t>(v.height),
                               static_cast<std::uint32_t>(w * v.height), 0u});
        for (int y = 0; y < v.height; ++y)
            out.insert(out.end(), v.first + y * v.stride, v.first + y * v.stride + v.width);
        return at;
    }
    // Where the tile was of one colour, only the part the step drew on needs looking at: the rest
    // is still that colour. Edges are rounded outwards to the layer's pixels.
    auto scaled = [](int boardPixels, int layerSize, int boardSize, bool up) {
        const long n = static_cast<long>(boardPixels) * layerSize;
        return static_cast<int>(up ? (n + boardSize - 1) / boardSize : n / boardSize);
    };
    int x0 = 0, y0 = 0, x1 = v.width, y1 = v.height;
    if (t.uniformBefore && !t.areaOnly) {
        x0 = scaled(t.left - area.left, v.width, area.width, false);
        x1 = scaled(t.right - area.left, v.width, area.width, true);
        y0 = scaled(t.top - area.top, v.height, area.height, false);
        y1 = scaled(t.bottom - area.top, v.height, area.height, true);
    }
    // The painted-over part: strokes keep two board pixels inside their areas, so rounding its
    // edges outwards takes in no pixel of anything drawn beside it.
    int px0 = 0, py0 = 0, px1 = 0, py1 = 0;
    if (paint) {
        px0 = scaled(paint->left - area.left, v.width, area.width, false);
        px1 = scaled(paint->right - area.left, v.width, area.width, true);
        py0 = scaled(paint->top - area.top, v.height, area.height, false);
        py1 = scaled(paint->bottom - area.top, v.height, area.height, true);
    }
    // The rows of a tile lie far apart in the layer and mostly out of the cache by now: asking for
    // all of them at once lets the memory fetch them side by side.
    for (int y = y0; y < y1 && x0 < x1; ++y) {
        const std::uint32_t* row = v.first + y * v.stride;
        __builtin_prefetch(row + x0);
        __builtin_prefetch(row + x1 - 1);
    }
    TileEncoder encoder(palette_, runs_);
    for (int y = 0; y < v.height; ++y) {
        if (y < y0 || y >= y1 || x0 >= x1) {
            encoder.Span(t.outside, w);
            continue;
        }
        const std::uint32_t* row = v.first + y * v.stride;
        encoder.Span(t.outside, static_cast<std::size_t>(x0));
        if (y >= py0 && y < py1 && px0 < px1) {
            const int a = std::clamp(px0, x0, x1), b = std::clamp(px1, x0, x1);
            encoder.Pixels(row + x0, static_cast<std::size_t>(a - x0));
            encoder.Span(paintColour, static_cast<std::size_t>(b - a));
            encoder.Pixels(row + b, static_cast<std::size_t>(x1 - b));
        } else {
            encoder.Pixels(row + x0, static_cast<std::size_t>(x1 - x0));
        }
        encoder.Span(t.outside, w - static_cast<std::size_t>(x1));
    }
    encoder.Finish(v.width, v.height, out);
    return at;
}

void History::Materialize(Step& step, TileRef& t) {
    const std::size_t had = HeapOf(step.data);
    t.after = ReadTile(t, step.data);
    const std::size_t grew = HeapOf(step.data) - had;
    step.bytes += grew;
    bytes_ += grew;
    const std::size_t i = TileIndex(t);
    RemovePending(i, step);
    // Its ink now lies outside every pending area.
    baseKnown_[i] = 0;
}

void History::WriteTile(const TileRef& t, const std::uint32_t* tile) {
    Decode(tile, scratch_);
    f_.kokuban.raster->WriteArea(t.areaOnly
                                     ? Place{t.left, t.top, t.right - t.left, t.bottom - t.top}
                                     : TileArea(t.col, t.row),
                                 scratch_);
}

bool History::IsBlank(const std::uint32_t* tile) const {
    return tile[0] == (1u << 16 | 1u) && tile[kTileHeader] == PixelOf(f_.kokuban.backColor);
}

History::OpenTile& History::SaveTile(int col, int row, const Area* drawn) {
    const std::size_t i = static_cast<std::size_t>(row * cols_ + col);
    OpenTile t;
    t.ref.col = static_cast<std::uint16_t>(col);
    t.ref.row = static_cast<std::uint16_t>(row);
    t.ref.before = static_cast<std::uint32_t>(openData_.size());
    const int pending = pendingCount_[i];
    const PendingRef* list = pending_.data() + i * kPendingPerTile;
    if (drawn && pending > 0 && baseKnown_[i] && !ReachesPending(i, *drawn)) {
        // Beside earlier ink, on the tile's one colour: nothing to read.
        t.ref.areaOnly = true;
        AppendUniform(openData_, base_[i]);
    } else if (pending == 1 && !list[0].step->tiles[list[0].at].areaOnly) {
        // What the earlier step left is this step's before: read once, kept by both.
        Step& owner = *list[0].step;
        TileRef& earlier = owner.tiles[list[0].at];
        Materialize(owner, earlier);
        const std::uint32_t* words = owner.data.data() + earlier.after;
        openData_.insert(openData_.end(), words, words + TileWords(words));
    } else if (pending == 0 && baseKnown_[i]) {
        AppendUniform(openData_, base_[i]);
    } else {
        MaterializeAll(i);
        ExtendToWholeTile(t.ref);
        ReadTile(t.ref, openData_);
    }
    const std::uint32_t* before = openData_.data() + t.ref.before;
    t.ref.uniformBefore = before[0] == (1u << 16 | 1u);
    t.ref.outside = before[kTileHeader];
    // From now on the tile counts as changed only where the step draws.
    t.ref.left = t.ref.right = t.ref.top = t.ref.bottom = 0;
    openIndex_[i] = static_cast<int>(openTiles_.size());
    openTiles_.push_back(t);
    return openTiles_.back();
}

void History::SaveWholeTile(OpenTile& t) {
    const std::size_t i = TileIndex(t.ref);
    MaterializeAll(i);
    // The tile as it is, but where this step drew: there it was the tile's one colour.
    const Area drawn{t.ref.left, t.ref.top, t.ref.right, t.ref.bottom};
    TileRef whole = t.ref;
    whole.areaOnly = false;
    whole.uniformBefore = false;
    ExtendToWholeTile(whole);
    t.ref.before = ReadTile(whole, openData_, &drawn, t.ref.outside);
    const std::uint32_t* before = openData_.data() + t.ref.before;
    t.ref.areaOnly = false;
    t.ref.uniformBefore = before[0] == (1u << 16 | 1u);
    t.ref.outside = before[kTileHeader];
}

void History::SaveTilesUnder(double left, double top, double right, double bottom) {
    if (!(left <= right && top <= bottom)) return;
    if (right < 0 || bottom < 0 || left >= boardWidth_ || top >= boardHeight_) return;
    const int l = static_cast<int>(std::max(left, 0.0));
    const int tp = static_cast<int>(std::max(top, 0.0));
    const int r = static_cast<int>(std::min(std::ceil(right), static_cast<double>(boardWidth_)));
    const int b = static_cast<int>(std::min(std::ceil(bottom), static_cast<double>(boardHeight_)));
    for (int row = tp / kRasterTileSize; row <= (b - 1) / kRasterTileSize; ++row)
        for (int col = l / kRasterTileSize; col <= (r - 1) / kRasterTileSize; ++col) {
            const std::size_t i = static_cast<std::size_t>(row * cols_ + col);
            const Place area = TileArea(col, row);
            const Area here{std::max(area.left, l), std::max(area.top, tp),
                            std::min(area.left + area.width, r),
                            std::min(area.top + area.height, b)};
            OpenTile& t = openIndex_[i] < 0 ? SaveTile(col, row, &here)
                                            : openTiles_[static_cast<std::size_t>(openIndex_[i])];
            t.cleared = false;
            TileRef& ref = t.ref;
            const bool empty = ref.right <= ref.left;
            const Area grown =
                empty ? here
                      : Area{std::min<int>(ref.left, here.left), std::min<int>(ref.top, here.top),
                             std::max<int>(ref.right, here.right),
                             std::max<int>(ref.bottom, here.bottom)};
            // An area-only tile keeps its area clear of earlier ink, or it keeps the whole tile.
            if (ref.areaOnly && !empty && ReachesPending(i, grown)) SaveWholeTile(t);
            auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
            ref.left = u16(grown.left);
            ref.top = u16(grown.top);
            ref.right = u16(grown.right);
            ref.bottom = u16(grown.bottom);
        }
}

void History::SaveInkedTiles() {
    // Only tiles that hold ink are saved: a clear of a board with a few notes costs a few tiles.
    // A clear changes every pixel of the tiles it saves, and leaves them background.
    const std::uint32_t background = PixelOf(f_.kokuban.backColor);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * cols_ + c);
            if (openIndex_[i] < 0) {
                if (pendingCount_[i] == 0 && baseKnown_[i] && base_[i] == background) continue;
                const std::size_t mark = openData_.size();
                const OpenTile& t = SaveTile(c, r, nullptr);
                if (IsBlank(openData_.data() + t.ref.before)) {
                    openTiles_.pop_back();
                    openData_.resize(mark);
                    openIndex_[i] = -1;
                    baseKnown_[i] = 1;
                    base_[i] = background;
                    continue;
                }
            }
            OpenTile& t = openTiles_[static_cast<std::size_t>(openIndex_[i])];
            if (t.ref.areaOnly) SaveWholeTile(t);
            ExtendToWholeTile(t.ref);
            t.cleared = true;
        }
}

}  // namespace kadan
