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

void MoveThirdRoad(Form1& f, Axis axis, float p, DragKind kind) {
    RectShape& r2 = RoadShape(f.fig, RoadOf(axis, 2));
    const RectShape& r0 = RoadShape(f.fig, RoadOf(axis, 0));
    const RectShape& r1 = RoadShape(f.fig, RoadOf(axis, 1));
    float& near = NearSide(r2, axis);
    Displace(f, axis, r2, p);
    HoldAtBedNearEdge(f, axis, r2);
    if (RoadOn(f, RoadOf(axis, 1)) && FarSide(r2, axis) > NearSide(r1, axis)) {
        // Stopped by the second road, H2 keeps a 1 px gap before it, and so does V2 in a crossing
        // drag; V2 dragged by its body comes to rest the second road's width before it.
        near = axis == Axis::Horizontal || kind == DragKind::Crossing
                   ? ToSingle(static_cast<double>(NearSide(r1, axis)) - Size(r2, axis) - 1)
                   : ToSingle(static_cast<double>(NearSide(r1, axis)) - Size(r1, axis));
    }
    // At the first road V2 tests the place it would be put at, H2 its own far side.
    const double atFirst = static_cast<double>(NearSide(r0, axis)) - Size(r2, axis);
    const bool pastFirst =
        axis == Axis::Vertical ? ToSingle(atFirst) < near : FarSide(r2, axis) > NearSide(r0, axis);
    if (pastFirst) near = ToSingle(atFirst);
    HoldAtBedNearEdge(f, axis, r2);
}

}  // namespace kadan
