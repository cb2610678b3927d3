// All roads share one width. Dragging an edge of V0 or H0 applies the pointer's step to every road,
// visible or not, then checks the result; a step that fails a check is taken back whole, with no
// clamping, so the width changes by exactly the step or not at all.
#include <array>

#include "interaction/interaction.h"
#include "layout/layout.h"

namespace kadan {
namespace {

float F(double v) {
    return static_cast<float>(v);
}

using Roads = std::array<RectShape, 6>;

Roads Save(const Figure& g) {
    return {g.Shape3[0], g.Shape3[1], g.Shape3[2], g.Shape4[0], g.Shape4[1], g.Shape4[2]};
}

// Puts back the positions and the common width held before the step, copying the width to the
// other roads as the step did. Restoring the saved values, rather than applying the opposite step,
// keeps a refused step from leaving single-precision drift (or, for a step of infinite size, NaN)
// behind, and a step refused by both checks is not taken back twice.
void TakeBack(Figure& g, const Roads& before) {
    g.Shape3[0].left = before[0].left;
    g.Shape3[0].width = before[0].width;
    g.Shape3[1].left = before[1].left;
    g.Shape3[1].width = g.Shape3[0].width;
    g.Shape3[2].left = before[2].left;
    g.Shape3[2].width = g.Shape3[0].width;
    g.Shape4[0].top = before[3].top;
    g.Shape4[0].height = before[3].height;
    g.Shape4[1].top = before[4].top;
    g.Shape4[1].height = g.Shape4[0].height;
    g.Shape4[2].top = before[5].top;
    g.Shape4[2].height = g.Shape4[0].height;
}

void NearEdgeStep(Figure& g, float d) {
    RectShape &v0 = g.Shape3[0], &v1 = g.Shape3[1], &v2 = g.Shape3[2];
    RectShape &h0 = g.Shape4[0], &h1 = g.Shape4[1], &h2 = g.Shape4[2];
    v0.left = v0.left + d;
    v0.width = v0.width - d;
    v1.left = v1.left + d;
    v1.width = v0.width;
    v2.left = v2.left + d;
    v2.width = v0.width;
    h0.top = h0.top + d;
    h0.height = h0.height - d;
    h1.top = h1.top + d;
    h1.height = h0.height;
    h2.top = h2.top + d;
    h2.height = h0.height;
}

void FarEdgeStep(Figure& g, float d) {
    g.Shape3[0].width = g.Shape3[0].width + d;
    g.Shape3[1].width = g.Shape3[0].width;
    g.Shape3[2].width = g.Shape3[0].width;
    g.Shape4[0].height = g.Shape4[0].height + d;
    g.Shape4[1].height = g.Shape4[0].height;
    g.Shape4[2].height = g.Shape4[0].height;
}

float Far(const RectShape& r, bool vertical) {
    return vertical ? F(static_cast<double>(r.left) + r.width)
                    : F(static_cast<double>(r.top) + r.height);
}
float Near(const RectShape& r, bool vertical) {
    return vertical ? r.left : r.top;
}

// How far the third road of a direction reaches into the second (V2 into V1, H2 into H1).
float Overlap(const RectShape& second, const RectShape& third, bool vertical) {
    return F(static_cast<double>(Far(third, vertical)) - Near(second, vertical));
}

// The checks of one direction, in their order; the first that fails is the answer. `roads` is V0,
// V1, V2 or H0, H1, H2; `on1`, `on2` whether the second and third are switched on;
// `overlapBefore` how far the third reached into the second before the step; `nearEdge`/`farEdge`
// the bed's edges on that axis.
WidthCheck FirstFailure(const std::array<const RectShape*, 3>& roads, bool vertical, bool on1,
                        bool on2, float overlapBefore, double nearEdge, double farEdge,
                        bool nearResize) {
    const RectShape& r0 = *roads[0];
    const RectShape& r1 = *roads[1];
    const RectShape& r2 = *roads[2];
    const float size0 = vertical ? r0.width : r0.height;
    if (nearResize) {
        if (size0 < kMinRoadWidth) return WidthCheck::TooNarrow;
        if (Near(r0, vertical) < nearEdge) return WidthCheck::PastNearEdge;
        if (on1 && Near(r1, vertical) < nearEdge) return WidthCheck::PastNearEdge;
        if (on2 && Near(r2, vertical) < nearEdge) return WidthCheck::PastNearEdge;
    } else {
        if (Far(r0, vertical) > farEdge) return WidthCheck::PastFarEdge;
        if (size0 < kMinRoadWidth) return WidthCheck::TooNarrow;
    }
    if (on1 && Far(r1, vertical) > Near(r0, vertical)) return WidthCheck::Overlap;
    if (on2 && Far(r2, vertical) > Near(r0, vertical)) return WidthCheck::Overlap;
    // The second and third roads must not come to overlap each other either, or overlap more than
    // they did (a drag may leave them 1 px into each other): the area readout assumes the roads
    // of one direction do not share ground.
    if (on1 && on2) {
        const float overlap = Overlap(r1, r2, vertical);
        if (overlap > 0 && overlap > overlapBefore) return WidthCheck::Overlap;
    }
    return WidthCheck::Passes;
}

}  // namespace

WidthRefusal ApplyWidthStep(Form1& f, float d, WidthEdges edges) {
    Figure& g = f.fig;
    const BoardState& s = f.state;
    const bool nearResize = edges == WidthEdges::Near;
    const Roads before = Save(g);
    if (nearResize)
        NearEdgeStep(g, d);
    else
        FarEdgeStep(g, d);

    // The vertical check runs first and a refusal is taken back before the horizontal one looks.
    WidthRefusal refusal;
    const double bottom = static_cast<float>(s.CY);
    const WidthCheck vertical =
        FirstFailure({&g.Shape3[0], &g.Shape3[1], &g.Shape3[2]}, true, V1On(f), V2On(f),
                     Overlap(before[1], before[2], true), s.AX, s.CX, nearResize);
    if (vertical != WidthCheck::Passes) {
        TakeBack(g, before);
        refusal = {vertical, true};
    }
    const WidthCheck horizontal =
        FirstFailure({&g.Shape4[0], &g.Shape4[1], &g.Shape4[2]}, false, H1On(f), H2On(f),
                     Overlap(before[4], before[5], false), s.AY, bottom, nearResize);
    if (horizontal != WidthCheck::Passes) {
        TakeBack(g, before);
        if (refusal.check == WidthCheck::Passes) refusal = {horizontal, false};
    }
    return refusal;
}

WidthRefusal SetCommonWidth(Form1& f, float width) {
    const float d = static_cast<float>(static_cast<double>(width) - f.fig.Shape3[0].width);
    return ApplyWidthStep(f, d, WidthEdges::Far);
}

void ResizeRoadWidth(Form1& f, int code, float x, float y) {
    const BoardState& s = f.state;
    float d;
    bool nearResize;
    switch (code) {
        case drag::kLeftEdgeV0:
            d = x - s.lastX;
            nearResize = true;
            break;
        case drag::kRightEdgeV0:
            d = x - s.lastX;
            nearResize = false;
            break;
        case drag::kTopEdgeH0:
            d = y - static_cast<float>(s.lastY);
            nearResize = true;
            break;
        case drag::kBottomEdgeH0:
            d = y - static_cast<float>(s.lastY);
            nearResize = false;
            break;
        default:
            return;
    }
    ApplyWidthStep(f, d, nearResize ? WidthEdges::Near : WidthEdges::Far);
}

}  // namespace kadan
