// A selector box is offered only while the road it adds would fit where road selection puts it:
// V1 and H1 30 px before V0 and H0, V2 and H2 30 px inside the bed's near edge.
#include "layout/layout.h"

namespace kadan {
namespace {

// Every sum or difference is rounded to single precision as it is made.
float Add(float a, double b) {
    return ToSingle(static_cast<double>(a) + b);
}

// The boxes of the second and third road of one axis (V1 and V2, or H1 and H2).
void RefreshAxis(Form1& f, Axis axis) {
    const Road first = RoadOf(axis, 0), second = RoadOf(axis, 1), third = RoadOf(axis, 2);
    const RectShape& r0 = RoadShape(f.fig, first);
    const RectShape& r1 = RoadShape(f.fig, second);
    const RectShape& r2 = RoadShape(f.fig, third);
    const double bedNear = BedNearEdge(f.state, axis);
    {
        const float p = Add(Add(NearSide(r0, axis), -Size(r0, axis)), -kRoadGap);
        const bool blocked =
            p < bedNear + kRoadGap ||
            (RoadOn(f, third) && p < Add(Add(NearSide(r2, axis), Size(r2, axis)), kRoadGap));
        SelectorBox(f, second).enabled = !blocked;
    }
    {
        const float p = ToSingle(bedNear + kRoadGap);
        const bool blocked = Add(p, Size(r0, axis)) > NearSide(r0, axis) ||
                             (RoadOn(f, second) && Add(p, Size(r1, axis)) > NearSide(r1, axis));
        SelectorBox(f, third).enabled = !blocked;
    }
}

}  // namespace

void RefreshRoadChecks(Form1& f) {
    RefreshAxis(f, Axis::Vertical);
    RefreshAxis(f, Axis::Horizontal);
}

}  // namespace kadan
