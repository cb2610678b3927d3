#include "history/snapshot.h"

#include <tuple>
#include <type_traits>

namespace kadan::undo {
namespace {

// The pointer's own state: where it is, what it holds. Never saved and never brought back: undo
// happens with no button held, and the eraser marker stays under the pointer. A snapshot keeps
// these at their defaults.
using Live = std::tuple<PointerState, float, float>;

template <class R>  // Form1 or Snapshot
auto LiveOf(R& r) {
    return std::tie(static_cast<PointerState&>(r.state), r.fig.Shape2.left, r.fig.Shape2.top);
}

}  // namespace

bool IsSelectorBox(Form1& f, const Control& c) {
    return &c >= &f.Check3.front() && &c <= &f.Check3.back();
}

bool IsStepControl(Form1& f, const Control& c) {
    return &c == &f.Command1 || &c == &f.Command5[1] || &c == &f.Command2 || IsSelectorBox(f, c);
}

Snapshot Capture(Form1& f) {
    Snapshot s{f.fig, f.state, f.kokuban.penWidth, {}};
    const std::vector<Control*> all = f.Controls();
    s.controls.reserve(all.size());
    for (const Control* c : all) s.controls.push_back({c->caption, c->value, c->enabled, c->bold});
    LiveOf(s) = Live{};
    return s;
}

bool Matches(Form1& f, const std::vector<Control*>& all, const Snapshot& s) {
    if (f.kokuban.penWidth != s.penWidth) return false;
    // The records are compared in place, with the pointer's own state set aside for the moment as
    // the snapshot has it.
    const Live live = LiveOf(f);
    LiveOf(f) = Live{};
    const bool same = f.state == s.state && f.fig == s.fig;
    LiveOf(f) = live;
    if (!same) return false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ControlState& c = s.controls[i];
        if (all[i]->value != c.value || all[i]->enabled != c.enabled || all[i]->bold != c.bold ||
            all[i]->caption != c.caption)
            return false;
    }
    return true;
}

void Apply(Form1& f, const Snapshot& s) {
    const Live live = LiveOf(f);
    f.fig = s.fig;
    f.state = s.state;
    LiveOf(f) = live;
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

namespace {

// What the figure objects of a member keep on the heap: the captions and texts, and the members of
// a family.
template <class T>
std::size_t HeapOfObjects(const T& objects) {
    if constexpr (std::is_same_v<T, LineFamily>) {
        return HeapOf(objects.members);
    } else if constexpr (requires { objects.size(); }) {
        std::size_t n = 0;
        for (const auto& o : objects) n += HeapOfObjects(o);
        return n;
    } else if constexpr (requires { objects.caption; }) {
        return HeapOf(objects.caption);
    } else if constexpr (requires { objects.text; }) {
        return HeapOf(objects.text);
    } else {
        return 0;
    }
}

}  // namespace

std::size_t BytesOf(const Snapshot& s) {
    std::size_t n = sizeof(Snapshot) + kBlockOverhead;
    ForEachObject([&n](const auto& member) { n += HeapOfObjects(member); }, s.fig);
    n += HeapOf(s.controls);
    for (const ControlState& c : s.controls) n += HeapOf(c.caption);
    return n;
}

}  // namespace kadan::undo
