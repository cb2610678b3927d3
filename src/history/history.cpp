#include "history/history.h"

#include <algorithm>
#include <utility>

#include "history/snapshot.h"
#include "history/tile_store.h"
#include "interaction/interaction.h"
#include "layout/layout.h"

namespace kadan {

using undo::Apply;
using undo::BytesOf;
using undo::Capture;
using undo::ControlState;
using undo::ForEachSetting;
using undo::HeapOf;
using undo::IsSelectorBox;
using undo::IsStepControl;
using undo::kBlockOverhead;
using undo::Matches;
using undo::RoadsMoved;
using undo::Snapshot;
using undo::Step;

// The raster layer as handlers see it while the history records: before a segment or a clear
// reaches the real layer, the tiles it is about to change are saved.
class History::Recorder final : public RasterLayer {
  public:
    Recorder(History& h, RasterLayer& real) : h_(h), real_(real) {}

    void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) override {
        // Round caps reach half the pen past each end; the rest covers how a layer at another
        // resolution rounds the segment's edges.
        const double reach = width / 2.0 + 2.0;
        h_.tiles_->SaveTilesUnder(std::min(x1, x2) - reach, std::min(y1, y2) - reach,
                                  std::max(x1, x2) + reach, std::max(y1, y2) + reach);
        h_.tiles_->NoteInk(x1, y1, PixelOf(color));
        real_.DrawSegment(x1, y1, x2, y2, color, width);
    }
    void Clear() override {
        h_.tiles_->SaveInkedTiles();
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
    : f_(form),
      byteLimit_(byteLimit),
      controls_(form.Controls()),
      tiles_(std::make_unique<undo::TileStore>(form, bytes_)) {}

History::~History() = default;

void History::Restart() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    held_ = 0;
    open_ = false;
    stepClicked_ = false;
    openBefore_.reset();
    // The tiles an open step was gathering belong to the board before; a fresh store starts
    // from the board as it is now.
    tiles_ = std::make_unique<undo::TileStore>(f_, bytes_);
}

// ----- Input -----

template <class Handler>
void History::Record(Handler&& handler) {
    if (!open_) Open();
    RasterLayer* real = f_.kokuban.raster;
    Recorder recorder(*this, *real);
    tiles_->Watch(real);
    f_.kokuban.raster = &recorder;
    handler();
    f_.kokuban.raster = real;
    tiles_->Watch(nullptr);
}

void History::Press(int button, float x, float y) {
    held_ |= button & (kLeftButton | kRightButton | kMiddleButton);
    Record([&] { MouseDown(f_, button, 0, x, y); });
    CloseWhenIdle();
}

void History::Move(int buttons, float x, float y) {
    // A move with nothing held changes nothing that a step keeps (the shared refresh recomputes
    // what the figure implies), and moves are the hot path: no recording at all.
    if (!open_ && !f_.state.Holds()) {
        MouseMove(f_, buttons, 0, x, y);
        return;
    }
    Record([&] { MouseMove(f_, buttons, 0, x, y); });
    CloseWhenIdle();
}

void History::Release(int button, float x, float y) {
    held_ &= ~button;
    if (!open_) {
        MouseUp(f_, button, 0, x, y);
        return;
    }
    Record([&] { MouseUp(f_, button, 0, x, y); });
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
    return held_ != 0 || open_ || f_.state.Holds();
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
    if (open_ && held_ == 0 && !f_.state.Holds()) Close();
}

void History::Close() {
    open_ = false;
    auto step = std::make_unique<Step>();
    step->before = std::move(openBefore_);
    step->after = Matches(f_, controls_, *step->before)
                      ? step->before
                      : std::make_shared<const Snapshot>(Capture(f_));
    // A stroke that changed no pixel (the eraser over a blank part of the board) is no step, as a
    // click that changes nothing is none: the redo steps stay.
    const bool drew = tiles_->HasOpenTiles() && tiles_->OpenTilesChanged();
    const bool changed = drew || RoadsMoved(*step->before, *step->after) ||
                         (stepClicked_ && step->before != step->after);
    stepClicked_ = false;
    if (!drew) {
        tiles_->Discard();
        if (changed) Push(std::move(step));
        return;
    }
    tiles_->CloseInto(*step);
    Push(std::move(step));
}

void History::Push(std::unique_ptr<Step> step) {
    step->tiles.shrink_to_fit();
    step->data.shrink_to_fit();
    step->bytes = sizeof(Step) + kBlockOverhead + HeapOf(step->tiles) + HeapOf(step->data) +
                  BytesOf(*step->before);
    // Shared copies are counted in every step that holds them: the count errs on the safe side.
    if (step->after != step->before) step->bytes += BytesOf(*step->after);
    tiles_->Adopt(*step);

    for (auto& s : redo_) Forget(*s);
    redo_.clear();
    bytes_ += step->bytes;
    undo_.push_back(std::move(step));
    ++recorded_;
    DropOldest();
}

void History::Forget(Step& step) {
    bytes_ -= step.bytes;
    tiles_->Forget(step);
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

    tiles_->Restore(step, toBefore);
}

}  // namespace kadan
