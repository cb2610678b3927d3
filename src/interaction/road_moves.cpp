#include "interaction/road_moves.h"

namespace kadan {
namespace {

// A vertical road follows the pointer in single precision; a horizontal road takes
// (y - lastY) + top, rounded once when stored.
void Displace(const Form1& f, Axis axis, RectShape& road, float p) {
    if (axis == Axis::Vertical)
        road.left = road.left + (p - f.state.lastX);
    else
        road.top = ToSingle(static_cast<double>(p) - f.state.lastY + road.top);
}

// The first stop of every road, the bed's near edge, and again its last word for the second and
// third road: the stops at a neighbour on the far side run after it and can push a road out of the
// bed (V0 resting 1 px into V1 pulls V1 1 px past the bed's left edge, and each further push takes
// it another pixel), as the far edge has the last word for V0 and H0.
void HoldAtBedNearEdge(const Form1& f, Axis axis, RectShape& road) {
    const double edge = BedNearEdge(f.state, axis);
    float& near = NearSide(road, axis);
    if (near < edge) near = ToSingle(edge);
}

// Resting on a neighbour on its near side, a road overlaps it by 1 px.
void StopOnNeighbour(const Form1& f, Axis axis, RectShape& road, Road neighbour) {
    const RectShape& n = RoadShape(f.fig, neighbour);
    float& near = NearSide(road, axis);
    if (RoadOn(f, neighbour) && FarSide(n, axis) > near)
        near = ToSingle(static_cast<double>(NearSide(n, axis)) + Size(n, axis) - 1);
}

}  // namespace

void MoveFirstRoad(Form1& f, Axis axis, float p) {
    RectShape& r0 = RoadShape(f.fig, RoadOf(axis, 0));
    Displace(f, axis, r0, p);
    HoldAtBedNearEdge(f, axis, r0);
    StopOnNeighbour(f, axis, r0, RoadOf(axis, 2));
    StopOnNeighbour(f, axis, r0, RoadOf(axis, 1));
    const double farEdge = BedFarEdge(f.state, axis);
    float& near = NearSide(r0, axis);
    if (ToSingle(farEdge - Size(r0, axis)) < near) near = ToSingle(farEdge - Size(r0, axis));
}

void MoveSecondRoad(Form1& f, Axis axis, float p, float testWidth, float writeWidth) {
    RectShape& r1 = RoadShape(f.fig, RoadOf(axis, 1));
    const float firstNear = NearSide(RoadShape(f.fig, RoadOf(axis, 0)), axis);
    Displace(f, axis, r1, p);
    HoldAtBedNearEdge(f, axis, r1);
    StopOnNeighbour(f, axis, r1, RoadOf(axis, 2));
    float& near = NearSide(r1, axis);
    if (ToSingle(static_cast<double>(firstNear) - testWidth) < near)
        near = ToSingle(static_cast<double>(firstNear) - writeWidth);
    HoldAtBedNearEdge(f, axis, r1);
}

void MoveV2(Form1& f, float x, DragKind kind) {
    constexpr Axis kAxis = Axis::Vertical;
    RectShape& v2 = f.fig.Shape3[2];
    const RectShape& v0 = f.fig.Shape3[0];
    const RectShape& v1 = f.fig.Shape3[1];
    Displace(f, kAxis, v2, x);
    HoldAtBedNearEdge(f, kAxis, v2);
    if (RoadOn(f, Road::V1) && FarSide(v2, kAxis) > v1.left) {
        v2.left = kind == DragKind::Crossing ? ToSingle(static_cast<double>(v1.left) - v2.width - 1)
                                             : ToSingle(static_cast<double>(v1.left) - v1.width);
    }
    if (ToSingle(static_cast<double>(v0.left) - v2.width) < v2.left)
        v2.left = ToSingle(static_cast<double>(v0.left) - v2.width);
    HoldAtBedNearEdge(f, kAxis, v2);
}

void MoveH2(Form1& f, float y) {
    constexpr Axis kAxis = Axis::Horizontal;
    RectShape& h2 = f.fig.Shape4[2];
    const RectShape& h0 = f.fig.Shape4[0];
    const RectShape& h1 = f.fig.Shape4[1];
    Displace(f, kAxis, h2, y);
    HoldAtBedNearEdge(f, kAxis, h2);
    // H2 stopped by H1 keeps a 1 px gap above it.
    if (RoadOn(f, Road::H1) && FarSide(h2, kAxis) > h1.top)
        h2.top = ToSingle(static_cast<double>(h1.top) - h2.height - 1);
    if (FarSide(h2, kAxis) > h0.top) h2.top = ToSingle(static_cast<double>(h0.top) - h2.height);
    HoldAtBedNearEdge(f, kAxis, h2);
}

}  // namespace kadan
