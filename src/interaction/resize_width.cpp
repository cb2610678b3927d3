// All roads share one width. Dragging an edge of V0 or H0 applies the pointer's step to every road,
// visible or not, then checks the result; a step that fails a check is taken back whole, with no
// clamping, so the width changes by exactly the step or not at all.
#include <array>

#include "interaction/interaction.h"

namespace kadan {
namespace {

constexpr Axis kAxes[] = {Axis::Vertical, Axis::Horizontal};

using Roads = std::array<RectShape, 6>;

Roads Save(const Figure& g) {
    return {g.Shape3[0], g.Shape3[1], g.Shape3[2], g.Shape4[0], g.Shape4[1], g.Shape4[2]};
}
const RectShape& Saved(const Roads& saved, Road r) {
    return saved[static_cast<std::size_t>(r)];
}

// Puts back the positions and the common width held before the step, copying the width to the
// other roads as the step did. Restoring the saved values, rather than applying the opposite step,
// keeps a refused step from leaving single-precision drift (or, for a step of infinite size, NaN)
// behind, and a step refused by both checks is not taken back twice.
void TakeBack(Figure& g, const Roads& before) {
    for (Axis axis : kAxes) {
        RectShape& r0 = RoadShape(g, RoadOf(axis, 0));
        for (int i = 0; i < 3; ++i) {
            const Road road = RoadOf(axis, i);
            RectShape& r = RoadShape(g, road);
            NearSide(r, axis) = NearSide(Saved(before, road), axis);
            Size(r, axis) = i == 0 ? Size(Saved(before, road), axis) : Size(r0, axis);
        }
    }
}

// The step `d` on every road: the near edge (left or top) moves each road by d and narrows the
// first by it, the far edge widens the first by d; the others take the first road's width.
void Step(Figure& g, DragKind edge, float d) {
    for (Axis axis : kAxes) {
        RectShape& r0 = RoadShape(g, RoadOf(axis, 0));
        for (int i = 0; i < 3; ++i) {
            RectShape& r = RoadShape(g, RoadOf(axis, i));
            if (edge == DragKind::NearEdge) NearSide(r, axis) = NearSide(r, axis) + d;
            Size(r, axis) =
                i == 0 ? (edge == DragKind::NearEdge ? Size(r, axis) - d : Size(r, axis) + d)
                       : Size(r0, axis);
        }
    }
}

// How far the third road of an axis reaches into the second (V2 into V1, H2 into H1).
float Overlap(const RectShape& second, const RectShape& third, Axis axis) {
    return ToSingle(static_cast<double>(FarSide(third, axis)) - NearSide(second, axis));
}

// The checks of one axis after a step at `edge`, in their order; the first that fails is the
// answer. `overlapBefore` is how far the third road reached into the second before the step.
WidthCheck FirstFailure(const Form1& f, Axis axis, DragKind edge, float overlapBefore) {
    const RectShape& r0 = RoadShape(f.fig, RoadOf(axis, 0));
    const RectShape& r1 = RoadShape(f.fig, RoadOf(axis, 1));
    const RectShape& r2 = RoadShape(f.fig, RoadOf(axis, 2));
    const bool on1 = RoadOn(f, RoadOf(axis, 1));
    const bool on2 = RoadOn(f, RoadOf(axis, 2));
    const double nearEdge = BedNearEdge(f.state, axis);
    if (edge == DragKind::NearEdge) {
        if (Size(r0, axis) < kMinRoadWidth) return WidthCheck::TooNarrow;
        if (NearSide(r0, axis) < nearEdge) return WidthCheck::PastNearEdge;
        if (on1 && NearSide(r1, axis) < nearEdge) return WidthCheck::PastNearEdge;
        if (on2 && NearSide(r2, axis) < nearEdge) return WidthCheck::PastNearEdge;
    } else {
        if (FarSide(r0, axis) > BedFarEdge(f.state, axis)) return WidthCheck::PastFarEdge;
        if (Size(r0, axis) < kMinRoadWidth) return WidthCheck::TooNarrow;
    }
    if (on1 && FarSide(r1, axis) > NearSide(r0, axis)) return WidthCheck::Overlap;
    if (on2 && FarSide(r2, axis) > NearSide(r0, axis)) return WidthCheck::Overlap;
    // The second and third roads must not come to overlap each other either, or overlap more than
    // they did (a drag may leave them 1 px into each other): the area readout assumes the roads
    // of one direction do not share ground.
    if (on1 && on2) {
        const float overlap = Overlap(r1, r2, axis);
        if (overlap > 0 && overlap > overlapBefore) return WidthCheck::Overlap;
    }
    return WidthCheck::Passes;
}

}  // namespace

WidthRefusal ApplyWidthStep(Form1& f, float d, DragKind edge) {
    if (edge != DragKind::NearEdge && edge != DragKind::FarEdge) return {};
    const Roads before = Save(f.fig);
    Step(f.fig, edge, d);
    // The vertical check runs first, and a refusal is taken back before the horizontal one looks.
    WidthRefusal refusal;
    for (Axis axis : kAxes) {
        const float overlapBefore =
            Overlap(Saved(before, RoadOf(axis, 1)), Saved(before, RoadOf(axis, 2)), axis);
        const WidthCheck check = FirstFailure(f, axis, edge, overlapBefore);
        if (check == WidthCheck::Passes) continue;
        TakeBack(f.fig, before);
        if (!refusal.refused()) refusal = {check, axis};
    }
    return refusal;
}

WidthRefusal SetCommonWidth(Form1& f, float width) {
    const float d = ToSingle(static_cast<double>(width) - f.fig.Shape3[0].width);
    return ApplyWidthStep(f, d, DragKind::FarEdge);
}

void ResizeRoadWidth(Form1& f, DragCode code, float x, float y) {
    const DragFacts& grabbed = FactsOf(code);
    const BoardState& s = f.state;
    const float d = grabbed.vertical != Road::None ? x - s.lastX : y - static_cast<float>(s.lastY);
    ApplyWidthStep(f, d, grabbed.kind);
}

}  // namespace kadan
