// Long seeded storms of random events against the core: presses and releases of every button,
// moves anywhere (far off the board and past the 16-bit range), clicks on every control including
// disabled ones, undo and redo (also while a button is held, when they must do nothing), in every
// mode. Everything goes through the history, as the front ends send it. After every event the
// figure must still be sound.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>

#include "history/history.h"
#include "invariants.h"
#include "pixel_raster.h"

namespace kadan::testing {
namespace {

std::string Describe(const Form1& f) {
    std::ostringstream out;
    const char* names[6] = {"V0", "V1", "V2", "H0", "H1", "H2"};
    for (int i = 0; i < 6; ++i) {
        const RectShape& r = i < 3 ? f.fig.Shape3[i] : f.fig.Shape4[i - 3];
        const int box = i == 0 || i == 3 ? 0 : (i < 3 ? i : i - 1);
        out << names[i] << (f.Check3[box].value ? " on " : " off ") << "at "
            << (i < 3 ? r.left : r.top) << " size " << (i < 3 ? r.width : r.height) << "\n";
    }
    return out.str();
}

class Storm {
  public:
    // With `pixels`, the board has a raster layer with real pixels and memo mode starts on, so
    // that strokes, clears and their undoing meet in the layer.
    explicit Storm(std::uint32_t seed, bool pixels = false) : rng_(seed) {
        if (pixels) {
            raster_ =
                std::make_unique<PixelRaster>(f_.kokuban.place.width, f_.kokuban.place.height);
            f_.kokuban.raster = raster_.get();
        }
        FormLoad(f_);
        h_ = std::make_unique<History>(f_);
        if (pixels) h_->Click(f_.Command5[0]);
    }
    ~Storm() { f_.kokuban.raster = &f_.nullRaster; }

    // Runs `count` events; returns the first failure with the events that led to it.
    std::string Run(int count) {
        for (int i = 0; i < count; ++i) {
            known_.Before(*h_, tracker_);
            std::string what = Step();
            known_.After(*h_, tracker_);
            if (log_.size() > 40) log_.erase(log_.begin());
            log_.push_back(what);
            std::string broken = CheckInvariants(f_, tracker_);
            if (broken.empty() && disabledChanged_) broken = "a disabled control changed the form";
            if (broken.empty() && keysChanged_)
                broken = "undo or redo changed the form during a press";
            if (broken.empty() && rasterChanged_)
                broken = "undo and redo did not bring the raster layer back";
            if (!broken.empty()) {
                std::ostringstream out;
                out << "after event " << i << ": " << broken << "\n"
                    << Describe(f_) << "last events:\n";
                for (const auto& e : log_) out << "  " << e << "\n";
                return out.str();
            }
        }
        return {};
    }

    const Form1& form() const { return f_; }
    const History& history() const { return *h_; }
    int segments() const { return raster_ ? raster_->segments : 0; }

  private:
    std::string UndoOrRedo() {
        const bool undo = Pick(3) != 0;
        const Figure before = f_.fig;
        const BoardState state = f_.state;
        const bool busy = h_->Busy();
        std::vector<std::uint32_t> pixels;
        if (raster_ && !busy) pixels = raster_->pixels();
        const bool done = undo ? h_->Undo() : h_->Redo();
        std::ostringstream out;
        out << (undo ? "undo" : "redo") << (done ? "" : " (nothing)");
        if (busy) {
            keysChanged_ = done || !(before == f_.fig) || !(state == f_.state);
            return out.str() + " during a press";
        }
        if (done && undo) known_.Undone(tracker_);
        if (done && !undo) known_.Redone(tracker_);
        // The layer as it was comes back exactly when the step is redone (or undone) at once;
        // then the event's own undo (or redo) again.
        if (done && raster_) {
            const bool back = undo ? h_->Redo() : h_->Undo();
            if (!back || raster_->pixels() != pixels) rasterChanged_ = true;
            if (!(undo ? h_->Undo() : h_->Redo())) rasterChanged_ = true;
        }
        return out.str();
    }

    float Coordinate(bool forX) {
        switch (Pick(10)) {
            case 0:  // far off, up to the float range's edges of a scaled desktop
                return std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng_);
            case 1:  // around and past the 16-bit range
                return static_cast<float>(Pick(2) ? 32767.5 + Pick(5000) : -32768.5 - Pick(5000));
            case 2:  // whole and half pixels near the figure's bounds
                return static_cast<float>(Pick(900)) + (Pick(2) ? 0.5f : 0.0f);
            default: {  // mostly on the board, near where the roads are
                const float hi = forX ? 901.0f : 681.0f;
                return std::uniform_real_distribution<float>(-20.0f, hi + 20.0f)(rng_);
            }
        }
    }

    // Moves near the last pointer, so drags really drag.
    float Near(float last, bool forX) {
        if (Pick(8) == 0) return Coordinate(forX);
        return last + std::uniform_real_distribution<float>(-40.0f, 40.0f)(rng_);
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string ClickAny() {
        std::vector<Control*> all = f_.Controls();
        // The road selector gets half of the clicks: it is where the figure changes most.
        Control* c = Pick(2) ? &f_.Check3[Pick(5)] : all[Pick(static_cast<int>(all.size()))];
        if (c == &f_.end) return "end (skipped)";
        // The stroke storm stays in memo mode, so every left press writes, and wipes the board
        // often, so strokes keep landing on clean tiles.
        if (raster_ && c == &f_.Command5[0]) return "メモ (skipped)";
        if (raster_ && Pick(3) == 0) c = &f_.Command5[1];
        std::ostringstream out;
        out << "click " << c->name;
        if (c->index >= 0) out << "(" << c->index << ")";
        if (!c->enabled) out << " [disabled]";
        if (!c->enabled) {
            const Figure before = f_.fig;
            const BoardState state = f_.state;
            h_->Click(*c);
            if (!(before == f_.fig) || !(state == f_.state)) out << " CHANGED SOMETHING";
            disabledChanged_ = !(before == f_.fig) || !(state == f_.state);
            return out.str();
        }
        const bool wasStale = tracker_.availabilityStale;
        const int valueBefore = c->value;
        h_->Click(*c);
        tracker_.readoutsFresh = false;
        if (c == &f_.Command2) tracker_.availabilityStale = true;
        if (c->name == "Check3" && c->index > 0 && valueBefore == 0 && c->value == 1 && wasStale)
            tracker_.orderUnchecked = true;
        if (c == &f_.Command1 || (f_.Check3[1].value + f_.Check3[2].value + f_.Check3[3].value +
                                  f_.Check3[4].value) == 0)
            tracker_.orderUnchecked = false;
        return out.str();
    }

    // A press point: mostly on or near a road's band or edge, so that bodies, edges and crossings
    // all get grabbed; sometimes anywhere.
    float PressCoordinate(bool forX) {
        if (Pick(5) == 0) return Coordinate(forX);
        const int road = Pick(3);
        const RectShape& r = forX ? f_.fig.Shape3[road] : f_.fig.Shape4[road];
        const float start = forX ? r.left : r.top;
        const float size = forX ? r.width : r.height;
        return start + std::uniform_real_distribution<float>(-5.0f, size + 5.0f)(rng_);
    }

    std::string Step() {
        std::ostringstream out;
        const int kind = Pick(100);
        const bool held = buttonsHeld_ > 0;
        if (Pick(12) == 0) return UndoOrRedo();
        if (kind < (held ? 92 : 45)) {
            lastX_ = Near(lastX_, true);
            lastY_ = Near(lastY_, false);
            h_->Move(held ? kLeftButton : 0, lastX_, lastY_);
            tracker_.readoutsFresh = true;
            tracker_.availabilityStale = false;
            out << "move " << lastX_ << "," << lastY_;
        } else if (kind < (held ? 94 : 70)) {
            static constexpr int kButtons[3] = {kLeftButton, kRightButton, kMiddleButton};
            const int b = Pick(4) == 0 ? kButtons[Pick(3)] : kLeftButton;
            lastX_ = PressCoordinate(true);
            lastY_ = PressCoordinate(false);
            h_->Press(b, lastX_, lastY_);
            ++buttonsHeld_;
            pressed_.push_back(b);
            out << "down " << b << " at " << lastX_ << "," << lastY_ << " -> "
                << static_cast<int>(f_.state.dragMode);
        } else if (held || kind < 75) {
            // The buttons come up in any order; a release with none down is a stray one.
            int b = kLeftButton;
            if (!pressed_.empty()) {
                const auto which = pressed_.begin() + Pick(static_cast<int>(pressed_.size()));
                b = *which;
                pressed_.erase(which);
            }
            h_->Release(b, lastX_, lastY_);
            if (buttonsHeld_ > 0) --buttonsHeld_;
            out << "up " << b;
        } else {
            // The board keeps the pointer from a press to its release, so a control can be
            // clicked only while no button is held on the board.
            out << ClickAny();
        }
        if (f_.quitRequested) f_.quitRequested = false;
        return out.str();
    }

    std::mt19937 rng_;
    Form1 f_;
    std::unique_ptr<PixelRaster> raster_;
    std::unique_ptr<History> h_;
    Tracker tracker_;
    TrackerHistory known_;
    std::vector<int> pressed_;
    std::vector<std::string> log_;
    float lastX_ = 600, lastY_ = 430;
    int buttonsHeld_ = 0;

  public:
    bool disabledChanged_ = false;
    bool keysChanged_ = false;
    bool rasterChanged_ = false;
};

class EventStorm : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(EventStorm, FigureStaysSound) {
    Storm storm(GetParam());
    const std::string failure = storm.Run(250000);
    EXPECT_TRUE(failure.empty()) << failure;
    // The storm did reach undo and redo with steps to undo, and the bound held.
    EXPECT_GT(storm.history().Recorded(), 1000u);
    EXPECT_LE(storm.history().Bytes(), kHistoryByteLimit);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, EventStorm, ::testing::Values(1u, 2u, 3u, 20261222u));

class StrokeStorm : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(StrokeStorm, RasterComesBackThroughUndoAndRedo) {
    Storm storm(GetParam(), true);
    const std::string failure = storm.Run(30000);
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_GT(storm.history().Recorded(), 100u);
    EXPECT_GT(storm.segments(), 10000);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, StrokeStorm, ::testing::Values(7u, 20261222u));

}  // namespace
}  // namespace kadan::testing
