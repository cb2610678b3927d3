#include "history/snapshot.h"

namespace kadan::undo {
namespace {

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

}  // namespace

bool IsSelectorBox(Form1& f, const Control& c) {
    return &c >= &f.Check3.front() && &c <= &f.Check3.back();
}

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
        const ControlState& c = s.controls[i];
        if (all[i]->value != c.value || all[i]->enabled != c.enabled || all[i]->bold != c.bold ||
            all[i]->caption != c.caption)
            return false;
    }
    return true;
}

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
        const ControlState& c = s.controls[i];
        all[i]->caption = c.caption;
        all[i]->value = c.value;
        all[i]->enabled = c.enabled;
        all[i]->bold = c.bold;
    }
}

bool RoadsMoved(const Snapshot& a, const Snapshot& b) {
    return !(a.fig.Shape3 == b.fig.Shape3) || !(a.fig.Shape4 == b.fig.Shape4);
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
    for (const ControlState& c : s.controls) n += HeapOf(c.caption);
    return n;
}

}  // namespace kadan::undo
