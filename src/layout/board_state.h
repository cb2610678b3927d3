// Road layout's chief header: the board's vocabulary and state record, and how every rule reaches
// a road, its coordinates along its axis and the bed's edges on that axis.
#pragma once

#include "ui/board_vocabulary.h"
#include "ui/form.h"

namespace kadan {

// The selector box of a road; V0 and H0 share the corner box, whose value is always 1.
template <class F>  // Form1 or const Form1
auto& SelectorBox(F& f, Road r) {
    return f.Check3[static_cast<std::size_t>(FactsOf(r).checkBox)];
}

// Whether a road is switched on: the value of its selector box, never its visible flag.
inline bool RoadOn(const Form1& f, Road r) {
    return r != Road::None && SelectorBox(f, r).value == 1;
}

// The rectangle of a road: Shape3(i) for Vi, Shape4(i) for Hi.
// (`G` is Figure or const Figure.)
template <class G>
auto& RoadShape(G& g, Road r) {
    const RoadFacts& facts = FactsOf(r);
    const auto i = static_cast<std::size_t>(facts.index);
    return facts.axis == Axis::Vertical ? g.Shape3[i] : g.Shape4[i];
}

// A road's free coordinate (left or top), its size across (width or height), and its far side
// (right or bottom), the sum rounded to single precision.
inline float& NearSide(RectShape& r, Axis axis) {
    return axis == Axis::Vertical ? r.left : r.top;
}
inline float NearSide(const RectShape& r, Axis axis) {
    return axis == Axis::Vertical ? r.left : r.top;
}
inline float& Size(RectShape& r, Axis axis) {
    return axis == Axis::Vertical ? r.width : r.height;
}
inline float Size(const RectShape& r, Axis axis) {
    return axis == Axis::Vertical ? r.width : r.height;
}
inline float FarSide(const RectShape& r, Axis axis) {
    return ToSingle(static_cast<double>(NearSide(r, axis)) + Size(r, axis));
}

// The bed's edges across an axis: left and right for vertical roads, top and bottom for horizontal
// ones. The bottom edge `CY` is a 16-bit integer and meets the figure as a float.
inline double BedNearEdge(const BoardState& s, Axis axis) {
    return axis == Axis::Vertical ? s.AX : s.AY;
}
inline double BedFarEdge(const BoardState& s, Axis axis) {
    return axis == Axis::Vertical ? s.CX : static_cast<float>(s.CY);
}

}  // namespace kadan
