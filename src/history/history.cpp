#include "history/history.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "interaction/interaction.h"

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
    s.state.dragMode = drag::kNone;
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

std::size_t BytesOf(const History::Tile& t) {
    return HeapOf(t.palette) + HeapOf(t.runs);
}

// ----- Tiles -----

constexpr std::uint32_t kMaxRun = 0xffff;
constexpr std::size_t kMaxPalette = 0x10000;

History::Tile Uniform(std::uint32_t pixel) {
    return {1, 1, {pixel}, {1u << 16}};
}

// Run-length encoding over the tile's own palette: a stroke's tile holds two or three colours in
// a few runs per row, a blank or filled tile a single run.
History::Tile Encode(const RasterPixels& p) {
    History::Tile t;
    t.width = static_cast<std::uint16_t>(p.width);
    t.height = static_cast<std::uint16_t>(p.height);
    const std::size_t n = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
    std::uint32_t index = 0;
    std::size_t i = 0;
    while (i < n) {
        const std::uint32_t colour = p.argb[i];
        std::size_t j = i + 1;
        while (j < n && p.argb[j] == colour && j - i < kMaxRun) ++j;
        if (t.palette.empty() || t.palette[index] != colour) {
            const auto known = std::find(t.palette.begin(), t.palette.end(), colour);
            index = static_cast<std::uint32_t>(known - t.palette.begin());
            if (known == t.palette.end()) {
                if (t.palette.size() == kMaxPalette) {
                    // More colours than a run can name: kept as they are.
                    History::Tile raw{t.width, t.height, p.argb, {}};
                    raw.palette.resize(n);
                    return raw;
                }
                t.palette.push_back(colour);
            }
        }
        t.runs.push_back(static_cast<std::uint32_t>(j - i) << 16 | index);
        i = j;
    }
    if (t.palette.size() == 1) return Uniform(t.palette[0]);
    t.palette.shrink_to_fit();
    t.runs.shrink_to_fit();
    return t;
}

void Decode(const History::Tile& t, RasterPixels& out) {
    out.width = t.width;
    out.height = t.height;
    if (t.runs.empty()) {
        out.argb = t.palette;
        return;
    }
    out.argb.clear();
    for (std::uint32_t run : t.runs)
        out.argb.insert(out.argb.end(), run >> 16, t.palette[run & 0xffff]);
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
    bool ReadArea(const Place& area, RasterPixels& out) const override {
        return real_.ReadArea(area, out);
    }
    void WriteArea(const Place& area, const RasterPixels& pixels) override {
        real_.WriteArea(area, pixels);
    }

  private:
    History& h_;
    RasterLayer& real_;
};

History::History(Form1& form, std::size_t byteLimit) : f_(form), byteLimit_(byteLimit) {
    const Place& board = f_.kokuban.place;
    cols_ = (board.width + kRasterTileSize - 1) / kRasterTileSize;
    rows_ = (board.height + kRasterTileSize - 1) / kRasterTileSize;
    savedInStep_.assign(static_cast<std::size_t>(cols_ * rows_), 0);
    // What start-up left on the layer is not known; the first look at a tile tells.
    mayHoldInk_.assign(static_cast<std::size_t>(cols_ * rows_), 1);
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
    if (!open_ && f_.state.dragMode == drag::kNone && f_.state.penDown == 0) {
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
    return held_ != 0 || open_ || f_.state.dragMode != drag::kNone || f_.state.penDown != 0;
}

// ----- Steps -----

void History::Open() {
    open_ = true;
    stepClicked_ = false;
    Snapshot now = Capture(f_);
    // Consecutive steps often meet in the same records: one copy serves both.
    if (!undo_.empty() && *undo_.back().after == now)
        openBefore_ = undo_.back().after;
    else
        openBefore_ = std::make_shared<const Snapshot>(std::move(now));
}

void History::CloseWhenIdle() {
    if (open_ && held_ == 0 && f_.state.dragMode == drag::kNone && f_.state.penDown == 0) Close();
}

void History::Close() {
    open_ = false;
    Step step;
    step.before = std::move(openBefore_);
    Snapshot now = Capture(f_);
    step.after =
        now == *step.before ? step.before : std::make_shared<const Snapshot>(std::move(now));

    for (TileChange& t : openTiles_) {
        const std::size_t i = static_cast<std::size_t>(t.row * cols_ + t.col);
        savedInStep_[i] = 0;
        t.after = ReadTile(t.col, t.row);
        mayHoldInk_[i] = IsBlank(t.after) ? 0 : 1;
        if (t.after == t.before) continue;
        step.tiles.push_back(std::move(t));
    }
    openTiles_.clear();

    const bool changed = !step.tiles.empty() || RoadsMoved(*step.before, *step.after) ||
                         (stepClicked_ && step.before != step.after);
    stepClicked_ = false;
    if (changed) Push(std::move(step));
}

void History::Push(Step step) {
    step.tiles.shrink_to_fit();
    step.bytes = sizeof(Step) + HeapOf(step.tiles) + BytesOf(*step.before);
    if (step.after != step.before) step.bytes += BytesOf(*step.after);
    for (const TileChange& t : step.tiles) step.bytes += BytesOf(t.before) + BytesOf(t.after);
    // Shared copies are counted in every step that holds them: the count errs on the safe side.

    for (const Step& s : redo_) bytes_ -= s.bytes;
    redo_.clear();
    bytes_ += step.bytes;
    undo_.push_back(std::move(step));
    ++recorded_;
    DropOldest();
}

void History::DropOldest() {
    // The newest step stays, whatever it costs: it is the one most likely to be wanted back.
    while (bytes_ > byteLimit_ && undo_.size() > 1) {
        bytes_ -= undo_.front().bytes;
        undo_.pop_front();
        ++dropped_;
    }
}

bool History::Undo() {
    if (Busy() || undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    Restore(step, true);
    redo_.push_back(std::move(step));
    return true;
}

bool History::Redo() {
    if (Busy() || redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    Restore(step, false);
    undo_.push_back(std::move(step));
    return true;
}

void History::Restore(const Step& step, bool toBefore) {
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

    for (const TileChange& t : step.tiles) {
        const Tile& tile = toBefore ? t.before : t.after;
        WriteTile(t.col, t.row, tile);
        mayHoldInk_[static_cast<std::size_t>(t.row * cols_ + t.col)] = IsBlank(tile) ? 0 : 1;
    }
}

// ----- Tiles -----

Place History::TileArea(int col, int row) const {
    const Place& board = f_.kokuban.place;
    const int left = col * kRasterTileSize;
    const int top = row * kRasterTileSize;
    return {left, top, std::min(kRasterTileSize, board.width - left),
            std::min(kRasterTileSize, board.height - top)};
}

History::Tile History::ReadTile(int col, int row) {
    const RasterLayer& layer = watched_ ? *watched_ : *f_.kokuban.raster;
    if (!layer.ReadArea(TileArea(col, row), scratch_))
        return Uniform(PixelOf(f_.kokuban.backColor));
    return Encode(scratch_);
}

void History::WriteTile(int col, int row, const Tile& tile) {
    Decode(tile, scratch_);
    f_.kokuban.raster->WriteArea(TileArea(col, row), scratch_);
}

bool History::IsBlank(const Tile& tile) const {
    return tile.runs.size() == 1 && tile.palette.size() == 1 &&
           tile.palette[0] == PixelOf(f_.kokuban.backColor);
}

void History::SaveTile(int col, int row, bool knownBlank) {
    TileChange t;
    t.col = col;
    t.row = row;
    t.before = knownBlank ? Uniform(PixelOf(f_.kokuban.backColor)) : ReadTile(col, row);
    savedInStep_[static_cast<std::size_t>(row * cols_ + col)] = 1;
    openTiles_.push_back(std::move(t));
}

void History::SaveTilesUnder(double left, double top, double right, double bottom) {
    const Place& board = f_.kokuban.place;
    if (!(left <= right && top <= bottom)) return;
    if (right < 0 || bottom < 0 || left >= board.width || top >= board.height) return;
    const int c0 = static_cast<int>(std::max(left, 0.0)) / kRasterTileSize;
    const int r0 = static_cast<int>(std::max(top, 0.0)) / kRasterTileSize;
    const int c1 = static_cast<int>(std::min(right, board.width - 1.0)) / kRasterTileSize;
    const int r1 = static_cast<int>(std::min(bottom, board.height - 1.0)) / kRasterTileSize;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * cols_ + c);
            if (!savedInStep_[i]) SaveTile(c, r, mayHoldInk_[i] == 0);
        }
}

void History::SaveInkedTiles() {
    // Only tiles that hold ink are saved: a clear of a board with a few notes costs a few tiles.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * cols_ + c);
            if (savedInStep_[i] || !mayHoldInk_[i]) continue;
            Tile t = ReadTile(c, r);
            if (IsBlank(t)) {
                mayHoldInk_[i] = 0;
                continue;
            }
            TileChange change;
            change.col = c;
            change.row = r;
            change.before = std::move(t);
            savedInStep_[i] = 1;
            openTiles_.push_back(std::move(change));
        }
}

}  // namespace kadan
