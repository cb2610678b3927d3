// What a step saves of the form's records, which of them are what, and what a copy costs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/form.h"

namespace kadan::undo {

// The saved part of a control: what a step can change.
struct ControlState {
    std::string caption;
    int value = 0;
    bool enabled = true;
    bool bold = false;
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

// The records of the form, as a step saves them: without the pointer's own state (where it is,
// what it holds, and so its shape), which is never saved and never brought back.
struct Snapshot {
    Figure fig;
    BoardState state;
    int penWidth = 0;
    std::vector<ControlState> controls;  // in the order of Form1::Controls()
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The view and tool settings among the records: the grid, the readouts' visibility, memo mode and
// the pen. A step brings one back only when the step itself changed it, so a grid shown after a
// drag stays shown when the drag is undone. The controls of these settings follow the same rule.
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

bool IsSelectorBox(Form1& f, const Control& c);
// The controls whose click is a step. The others set the view or the tool, or end the program.
bool IsStepControl(Form1& f, const Control& c);

Snapshot Capture(Form1& f);
// Whether the form's records are those of `s`, the pointer's own state aside: Capture(f) == s,
// without the copy (every press and release asks).
bool Matches(Form1& f, const std::vector<Control*>& all, const Snapshot& s);
// Sets the records from `s`, leaving the pointer's own state as it is. Values are assigned, never
// set through SetCheckValue: restoring a box runs no click behaviour.
void Apply(Form1& f, const Snapshot& s);
bool RoadsMoved(const Snapshot& a, const Snapshot& b);

// ----- What the history costs -----

// Each heap block is counted with the allocator's own bookkeeping.
inline constexpr std::size_t kBlockOverhead = 16;

template <class T>
std::size_t HeapOf(const std::vector<T>& v) {
    return v.capacity() == 0 ? 0 : v.capacity() * sizeof(T) + kBlockOverhead;
}
std::size_t HeapOf(const std::string& s);
std::size_t BytesOf(const Snapshot& s);

}  // namespace kadan::undo
