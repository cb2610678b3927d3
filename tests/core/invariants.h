// What must hold after every event, whatever was clicked or dragged: shared by the seeded event
// storm and the fuzz target.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "history/history.h"
#include "interaction/interaction.h"
#include "layout/layout.h"

namespace kadan::testing {

// The stops let a road rest 1 px into its neighbour on one side and leave 1 px on the other; even
// spacing of three roads at the widest width they can have may also spill a third of a pixel.
inline constexpr double kAllowance = 1.0 + 1e-3;

// Reads a readout text back as a number ("  .8333333", " .06777778", "-3").
inline double ParseReadout(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

struct Tracker {
    // Set by even spacing, cleared by the next move over the board: the selector's availability
    // was computed for the figure before the spacing.
    bool availabilityStale = false;
    // A road was switched on while the availability was stale, so it may overlap its neighbour.
    bool orderUnchecked = false;
    // The readouts have been recomputed since the last change outside the drag cycle.
    bool readoutsFresh = false;
};

// What the checks know of the figure goes with it through undo and redo: undoing a step brings back
// what was known before it, redoing it what was known after it.
class TrackerHistory {
  public:
    // Around every event sent to the history.
    void Before(const History& h, const Tracker& t) {
        if (!h.Busy()) idle_ = t;  // where a step begins
    }
    void After(const History& h, const Tracker& t) {
        if (h.Recorded() == recorded_) return;
        recorded_ = h.Recorded();
        undoable_.push_back({idle_, t});
        redoable_.clear();
        while (undoable_.size() > h.UndoCount()) undoable_.pop_front();
    }
    // After Undo() or Redo() did something.
    void Undone(Tracker& t) {
        t = undoable_.back().first;
        redoable_.push_back(undoable_.back());
        undoable_.pop_back();
    }
    void Redone(Tracker& t) {
        t = redoable_.back().second;
        undoable_.push_back(redoable_.back());
        redoable_.pop_back();
    }

  private:
    Tracker idle_;
    std::uint64_t recorded_ = 0;
    std::deque<std::pair<Tracker, Tracker>> undoable_;
    std::vector<std::pair<Tracker, Tracker>> redoable_;
};

// Returns a description of the first broken invariant, or an empty string.
inline std::string CheckInvariants(const Form1& f, const Tracker& t) {
    const Figure& g = f.fig;
    const BoardState& s = f.state;
    const RectShape* v[3] = {&g.Shape3[0], &g.Shape3[1], &g.Shape3[2]};
    const RectShape* h[3] = {&g.Shape4[0], &g.Shape4[1], &g.Shape4[2]};

    auto finite = [](float x) { return std::isfinite(x); };
    for (const RectShape* r : {v[0], v[1], v[2], h[0], h[1], h[2], &g.Shape5})
        if (!finite(r->left) || !finite(r->top) || !finite(r->width) || !finite(r->height))
            return "non-finite road geometry";
    for (const LineFamily* fam : {&g.Line1, &g.Line4, &g.Line5, &g.Line2, &g.Line3})
        for (const LineSegment& l : fam->members)
            if (!finite(l.x1) || !finite(l.y1) || !finite(l.x2) || !finite(l.y2))
                return "non-finite line";
    for (const Label& l : g.Label5)
        if (!finite(l.left) || !finite(l.top)) return "non-finite label";
    for (const TextBox& b : g.Text1)
        if (!finite(b.left) || !finite(b.top)) return "non-finite readout box";
    if (!finite(g.Shape2.left) || !finite(g.Shape2.top)) return "non-finite eraser marker";
    if (!std::isfinite(s.lastX)) return "non-finite lastX";

    const float w = v[0]->width;
    if (w != h[0]->height) return "V0 width differs from H0 height";
    if (w < kMinRoadWidth) return "road width below 10";
    const bool on[3] = {true, f.Check3[1].value == 1, f.Check3[2].value == 1};
    const bool hon[3] = {true, f.Check3[3].value == 1, f.Check3[4].value == 1};
    for (int i = 1; i < 3; ++i) {
        if (on[i] && v[i]->width != w) return "switched-on vertical road of another width";
        if (hon[i] && h[i]->height != w) return "switched-on horizontal road of another width";
        if (on[i] != v[i]->visible) return "vertical road visibility differs from its box";
        if (hon[i] != h[i]->visible) return "horizontal road visibility differs from its box";
    }
    if (f.Check3[0].value != 1) return "corner box not 1";

    if (!t.orderUnchecked) {
        const double a = kAllowance;
        // In the bed.
        for (int i = 0; i < 3; ++i) {
            if (on[i] && v[i]->left < s.AX - a) return "vertical road left of the bed";
            if (hon[i] && h[i]->top < s.AY - a) return "horizontal road above the bed";
        }
        if (v[0]->left + w > s.CX + a) return "V0 right of the bed";
        if (h[0]->top + w > s.CY + a) return "H0 below the bed";
        // Order V2, V1, V0 and H2, H1, H0.
        auto before = [&](const RectShape* first, const RectShape* second, bool vertical) {
            const double end = vertical ? first->left + first->width : first->top + first->height;
            const double start = vertical ? second->left : second->top;
            return end <= start + a;
        };
        if (on[1] && !before(v[1], v[0], true)) return "V1 not left of V0";
        if (on[2] && !before(v[2], v[0], true)) return "V2 not left of V0";
        // V1 (H1) may end 2 px into V2 (H2): resting 1 px into it, with V0 (H0) resting 1 px into
        // V1 (H1), a move of V1 (H1) ends against V0 (H0), one pixel further in; it stays there
        // when V0 (H0) moves away.
        auto beforeMiddle = [&](const RectShape* first, const RectShape* second, bool vertical) {
            const double end = vertical ? first->left + first->width : first->top + first->height;
            const double start = vertical ? second->left : second->top;
            return end <= start + a + 1.0;
        };
        if (on[1] && on[2] && !beforeMiddle(v[2], v[1], true)) return "V2 not left of V1";
        if (hon[1] && !before(h[1], h[0], false)) return "H1 not above H0";
        if (hon[2] && !before(h[2], h[0], false)) return "H2 not above H0";
        if (hon[1] && hon[2] && !beforeMiddle(h[2], h[1], false)) return "H2 not above H1";
    }

    if (t.readoutsFresh) {
        const double metres = w / 60.0;
        if (std::fabs(ParseReadout(g.Text1[0].text) - metres) > 1e-6 * metres)
            return "width readout " + g.Text1[0].text + " does not match the width";
        if (g.Text1[1].text != g.Text1[0].text) return "width readouts differ";
        const int nv = 1 + on[1] + on[2];
        const int nh = 1 + hon[1] + hon[2];
        const double area = (8 - metres * nh) * (10 - metres * nv);
        if (std::fabs(ParseReadout(g.Text2.text) - area) > 1e-6 * std::max(1.0, std::fabs(area)))
            return "area readout " + g.Text2.text + " does not match";
    }

    // Crossing masks of two switched-on roads are shown, the others hidden.
    const LineFamily* fams[3] = {&g.Line1, &g.Line4, &g.Line5};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const bool shown = on[i] && hon[j];
            if ((*fams[j])(2 * i).visible != shown || (*fams[j])(2 * i + 1).visible != shown)
                return "mask visibility off for a crossing";
        }

    if (s.memoMode == 0 && s.penDown != 0) return "pen down outside memo mode";
    if (s.memoMode != 0 && s.dragMode != DragCode::None) return "a drag in memo mode";
    return {};
}

}  // namespace kadan::testing
