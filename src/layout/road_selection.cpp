// The road selector: ticking a box switches its road on at a fixed place with the common width and
// shows the masks of its crossings with the switched-on roads of the other direction; clearing it
// hides the road and those masks. The corner box stands for V0 and H0 and cannot be cleared.
#include "layout/layout.h"

namespace kadan {
namespace {

Axis Across(Axis axis) {
    return axis == Axis::Vertical ? Axis::Horizontal : Axis::Vertical;
}

// Shows or hides the mask pairs of `road`'s crossings with the first road of the other direction
// and with those of its others that are switched on.
void ShowCrossings(Form1& f, Road road, bool show) {
    const Axis axis = FactsOf(road).axis;
    for (int i = 0; i < 3; ++i) {
        const Road other = RoadOf(Across(axis), i);
        if (i > 0 && !RoadOn(f, other)) continue;
        const Road vertical = axis == Axis::Vertical ? road : other;
        const Road horizontal = axis == Axis::Vertical ? other : road;
        if (show) {
            PlaceAndShowMaskPair(f, vertical, horizontal);
        } else {
            const MaskPair pair = MaskPairOf(f.fig, vertical, horizontal);
            pair.upper.visible = false;
            pair.lower.visible = false;
        }
    }
}

// The second or third road of an axis switched on or off. The second comes 30 px before the first,
// the third 30 px inside the bed's near edge.
void Switch(Form1& f, Road road, bool on) {
    RectShape& r = RoadShape(f.fig, road);
    if (on) {
        const Axis axis = FactsOf(road).axis;
        const RectShape& first = RoadShape(f.fig, RoadOf(axis, 0));
        Size(r, axis) = Size(first, axis);
        NearSide(r, axis) =
            FactsOf(road).index == 1
                ? ToSingle(static_cast<double>(NearSide(first, axis)) - Size(r, axis) - kRoadGap)
                : ToSingle(BedNearEdge(f.state, axis) + kRoadGap);
    }
    r.visible = on;
    ShowCrossings(f, road, on);
}

}  // namespace

void Check3Click(Form1& f, int index) {
    if (index == 0) {
        // Changing it back runs this handler once more, which then finds the value it sets.
        SetCheckValue(f, f.Check3[0], 1);
        return;
    }
    const Road road = RoadOfBox(index);
    if (road == Road::None) return;
    Switch(f, road, SelectorBox(f, road).value == 1);
    RefreshRoadChecks(f);
}

}  // namespace kadan
