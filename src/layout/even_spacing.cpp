// "均等": the bed's width is cut into as many equal strips as there are vertical roads and each
// road is centred in its strip; likewise the height for the horizontal roads. Every formula runs in
// single precision, from the inside out, as the near edge + (2r - 1)(D - n w)/(2n) + (r - 1) w.
#include "layout/layout.h"

namespace kadan {
namespace {

void SpaceAxis(Form1& f, Axis axis) {
    const BoardState& s = f.state;
    const float near = ToSingle(BedNearEdge(s, axis));
    const float span = ToSingle(BedFarEdge(s, axis) - BedNearEdge(s, axis));
    float& p0 = NearSide(RoadShape(f.fig, RoadOf(axis, 0)), axis);
    float& p1 = NearSide(RoadShape(f.fig, RoadOf(axis, 1)), axis);
    float& p2 = NearSide(RoadShape(f.fig, RoadOf(axis, 2)), axis);
    const float w = Size(RoadShape(f.fig, RoadOf(axis, 0)), axis);
    const bool on1 = RoadOn(f, RoadOf(axis, 1));
    const bool on2 = RoadOn(f, RoadOf(axis, 2));

    if (!on1 && !on2) {
        p0 = near + (span - w) / 2.0f;
    }
    if (on1 != on2) {
        // The one other road takes the first strip, whichever of the two it is.
        p0 = near + 3.0f * (span - 2.0f * w) / 4.0f + w;
        (on1 ? p1 : p2) = near + (span - 2.0f * w) / 4.0f;
    }
    if (on1 && on2) {
        p0 = near + 5.0f * (span - 3.0f * w) / 6.0f + 2.0f * w;
        p1 = near + 3.0f * (span - 3.0f * w) / 6.0f + w;
        p2 = near + (span - 3.0f * w) / 6.0f;
    }
}

}  // namespace

void Command2Click(Form1& f, int) {
    SpaceAxis(f, Axis::Vertical);
    SpaceAxis(f, Axis::Horizontal);
    UpdateCrossingMasks(f);
}

}  // namespace kadan
