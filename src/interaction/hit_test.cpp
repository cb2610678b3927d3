// What a press on the board grabs. The tests run in a fixed order and a later success overwrites
// the code an earlier one stored: the order and the zones, not a priority table, decide.
#include <cmath>

#include "interaction/interaction.h"

namespace kadan {
namespace {

// A road's body leaves this much at its near side (left or top) and at its far side.
constexpr double kBodyNearMargin = 10;
constexpr double kBodyFarMargin = 15;
// How far the edge zones of V0 and H0 reach in from their edges.
constexpr double kLeftEdgeReach = 15;
constexpr double kRightEdgeReach = 10;
constexpr double kTopEdgeReach = 10;
constexpr double kBottomEdgeReach = 15;

// Bounds are rounded to single precision before they meet the pointer; every test is strict.
bool Between(double lo, float p, double hi) {
    return ToSingle(lo) < p && p < ToSingle(hi);
}

// A road across one axis: its left and width, or its top and height.
struct Span {
    double start, size;
    double end() const { return start + size; }
    bool Body(float p) const { return Between(start + kBodyNearMargin, p, end() - kBodyFarMargin); }
    bool Band(float p) const { return Between(start, p, end()); }
    bool LeftEdge(float p) const { return Between(start, p, start + kLeftEdgeReach); }
    bool RightEdge(float p) const { return Between(end() - kRightEdgeReach, p, end()); }
    bool TopEdge(float p) const { return Between(start, p, start + kTopEdgeReach); }
    bool BottomEdge(float p) const { return Between(end() - kBottomEdgeReach, p, end()); }
};

Span SpanOf(const Form1& f, Road r) {
    const Axis axis = FactsOf(r).axis;
    const RectShape& shape = RoadShape(f.fig, r);
    return {NearSide(shape, axis), Size(shape, axis)};
}

constexpr Road kHorizontals[] = {Road::H0, Road::H1, Road::H2};

DragCode Grab(const Form1& f, float x, float y) {
    const Span v0 = SpanOf(f, Road::V0), h0 = SpanOf(f, Road::H0);
    DragCode code = DragCode::None;

    // A press in a vertical road's body grabs the crossing of each horizontal road whose band it
    // is in, the later over the earlier.
    const auto crossings = [&](Road vertical) {
        for (Road h : kHorizontals)
            if ((h == Road::H0 || RoadOn(f, h)) && SpanOf(f, h).Band(y))
                code = CrossingCode(vertical, h);
    };

    for (Road h : {Road::H1, Road::H2})
        if (RoadOn(f, h) && SpanOf(f, h).Body(y)) code = BodyCode(h);

    if (v0.Body(x)) {
        code = DragCode::BodyV0;
        crossings(Road::V0);
    } else {
        if (v0.LeftEdge(x)) code = DragCode::LeftEdgeV0;
        if (v0.RightEdge(x)) code = DragCode::RightEdgeV0;
    }

    if (h0.Body(y)) {
        code = DragCode::BodyH0;
        if (v0.Band(x)) code = DragCode::CrossV0H0;
    } else {
        if (h0.TopEdge(y)) code = DragCode::TopEdgeH0;
        if (h0.BottomEdge(y)) code = DragCode::BottomEdgeH0;
    }

    for (Road v : {Road::V1, Road::V2}) {
        if (!RoadOn(f, v)) continue;
        const Span span = SpanOf(f, v);
        if (span.Body(x)) {
            code = BodyCode(v);
            crossings(v);
        }
        if (h0.Body(y) && span.Band(x)) code = CrossingCode(v, Road::H0);
    }
    return code;
}

}  // namespace

void MouseDown(Form1& f, int button, int, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;  // no real pointer reports these
    BoardState& s = f.state;
    if (button == kLeftButton) {
        if (s.memoMode != 0) {
            s.penDown = 1;
        } else {
            s.dragMode = DragCode::None;
            const bool insideBed = s.AX < x && x < s.CX && s.AY < y && y < static_cast<float>(s.CY);
            if (insideBed) {
                s.dragMode = Grab(f, x, y);
                if (s.dragMode != DragCode::None) f.kokuban.SetPointer(FactsOf(s.dragMode).pointer);
            }
        }
    }
    s.lastX = x;
    s.lastY = RoundPointerY(y);
}

void MouseUp(Form1& f, int, int, float, float) {
    f.state.dragMode = DragCode::None;
    f.state.penDown = 0;
    f.kokuban.SetPointer(PointerShape::Default);
}

}  // namespace kadan
