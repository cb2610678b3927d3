#include "interaction/road_moves.h"

#include "layout/layout.h"

namespace kadan {
namespace {

float F(double v) {
    return static_cast<float>(v);
}
float RightOf(const RectShape& r) {
    return F(static_cast<double>(r.left) + r.width);
}
float BottomOf(const RectShape& r) {
    return F(static_cast<double>(r.top) + r.height);
}

// A vertical road follows the pointer in single precision.
void DisplaceX(const Form1& f, RectShape& road, float x) {
    road.left = road.left + (x - f.state.lastX);
}

// A horizontal road: (y - lastY) + top, rounded once when stored.
void DisplaceY(const Form1& f, RectShape& road, float y) {
    road.top = F(static_cast<double>(y) - f.state.lastY + road.top);
}

// The stops at a neighbour on the far side run after the stop at the bed's near edge and can push
// a road out of the bed: V0 resting 1 px into V1 pulls V1 1 px past the bed's left edge, and each
// further push takes it another pixel. The bed's near edge therefore has the last word for the
// roads it bounds, as the far edge has for V0 and H0.
void KeepOffNearEdge(float& position, double edge) {
    if (position < edge) position = F(edge);
}

}  // namespace

void MoveV0(Form1& f, float x) {
    RectShape& v0 = f.fig.Shape3[0];
    const RectShape& v1 = f.fig.Shape3[1];
    const RectShape& v2 = f.fig.Shape3[2];
    DisplaceX(f, v0, x);
    if (v0.left < f.state.AX) v0.left = F(f.state.AX);
    // Resting on a neighbour to its left, V0 overlaps it by 1 px.
    if (V2On(f) && RightOf(v2) > v0.left) v0.left = F(static_cast<double>(v2.left) + v2.width - 1);
    if (V1On(f) && RightOf(v1) > v0.left) v0.left = F(static_cast<double>(v1.left) + v1.width - 1);
    if (F(f.state.CX - v0.width) < v0.left) v0.left = F(f.state.CX - v0.width);
}

void MoveV1(Form1& f, float x, float testWidth, float writeWidth) {
    RectShape& v1 = f.fig.Shape3[1];
    const RectShape& v0 = f.fig.Shape3[0];
    const RectShape& v2 = f.fig.Shape3[2];
    DisplaceX(f, v1, x);
    if (v1.left < f.state.AX) v1.left = F(f.state.AX);
    if (V2On(f) && RightOf(v2) > v1.left) v1.left = F(static_cast<double>(v2.left) + v2.width - 1);
    if (F(static_cast<double>(v0.left) - testWidth) < v1.left)
        v1.left = F(static_cast<double>(v0.left) - writeWidth);
    KeepOffNearEdge(v1.left, f.state.AX);
}

void MoveV2(Form1& f, float x, bool crossing) {
    RectShape& v2 = f.fig.Shape3[2];
    const RectShape& v0 = f.fig.Shape3[0];
    const RectShape& v1 = f.fig.Shape3[1];
    DisplaceX(f, v2, x);
    if (v2.left < f.state.AX) v2.left = F(f.state.AX);
    if (V1On(f) && RightOf(v2) > v1.left) {
        v2.left = crossing ? F(static_cast<double>(v1.left) - v2.width - 1)
                           : F(static_cast<double>(v1.left) - v1.width);
    }
    if (F(static_cast<double>(v0.left) - v2.width) < v2.left)
        v2.left = F(static_cast<double>(v0.left) - v2.width);
    KeepOffNearEdge(v2.left, f.state.AX);
}

void MoveH0(Form1& f, float y) {
    RectShape& h0 = f.fig.Shape4[0];
    const RectShape& h1 = f.fig.Shape4[1];
    const RectShape& h2 = f.fig.Shape4[2];
    DisplaceY(f, h0, y);
    if (h0.top < f.state.AY) h0.top = F(f.state.AY);
    if (H2On(f) && BottomOf(h2) > h0.top) h0.top = F(static_cast<double>(h2.top) + h2.height - 1);
    if (H1On(f) && BottomOf(h1) > h0.top) h0.top = F(static_cast<double>(h1.top) + h1.height - 1);
    const double bottom = static_cast<float>(f.state.CY);
    if (F(bottom - h0.height) < h0.top) h0.top = F(bottom - h0.height);
}

void MoveH1(Form1& f, float y) {
    RectShape& h1 = f.fig.Shape4[1];
    const RectShape& h0 = f.fig.Shape4[0];
    const RectShape& h2 = f.fig.Shape4[2];
    DisplaceY(f, h1, y);
    if (h1.top < f.state.AY) h1.top = F(f.state.AY);
    if (H2On(f) && BottomOf(h2) > h1.top) h1.top = F(static_cast<double>(h2.top) + h2.height - 1);
    if (F(static_cast<double>(h0.top) - h1.height) < h1.top)
        h1.top = F(static_cast<double>(h0.top) - h1.height);
    KeepOffNearEdge(h1.top, f.state.AY);
}

void MoveH2(Form1& f, float y) {
    RectShape& h2 = f.fig.Shape4[2];
    const RectShape& h0 = f.fig.Shape4[0];
    const RectShape& h1 = f.fig.Shape4[1];
    DisplaceY(f, h2, y);
    if (h2.top < f.state.AY) h2.top = F(f.state.AY);
    // H2 stopped by H1 keeps a 1 px gap above it.
    if (H1On(f) && BottomOf(h2) > h1.top) h2.top = F(static_cast<double>(h1.top) - h2.height - 1);
    if (BottomOf(h2) > h0.top) h2.top = F(static_cast<double>(h0.top) - h2.height);
    KeepOffNearEdge(h2.top, f.state.AY);
}

}  // namespace kadan
