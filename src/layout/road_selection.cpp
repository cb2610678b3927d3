// The road selector: ticking a box switches its road on at a fixed place with the common width and
// shows the masks of its crossings with the switched-on roads of the other direction; clearing it
// hides the road and those masks. The corner box stands for V0 and H0 and cannot be cleared.
#include "layout/layout.h"

namespace kadan {
namespace {

float F(double v) {
    return static_cast<float>(v);
}

void HidePair(LineFamily& fam, int v) {
    fam(2 * v).visible = false;
    fam(2 * v + 1).visible = false;
}

// Vertical road v (1 or 2) switched on or off.
void SwitchVertical(Form1& f, int v, bool on) {
    RectShape& road = f.fig.Shape3[v];
    const RectShape& v0 = f.fig.Shape3[0];
    if (on) {
        if (v == 1) {
            road.width = v0.width;
            road.left = F(static_cast<double>(v0.left) - road.width - kRoadGap);
        } else {
            road.left = F(f.state.AX + kRoadGap);
            road.width = v0.width;
        }
        road.visible = true;
        PlaceAndShowMaskPair(f, v, 0);
        if (H1On(f)) PlaceAndShowMaskPair(f, v, 1);
        if (H2On(f)) PlaceAndShowMaskPair(f, v, 2);
    } else {
        road.visible = false;
        HidePair(f.fig.Line1, v);
        if (H1On(f)) HidePair(f.fig.Line4, v);
        if (H2On(f)) HidePair(f.fig.Line5, v);
    }
}

// Horizontal road h (1 or 2) switched on or off.
void SwitchHorizontal(Form1& f, int h, bool on) {
    RectShape& road = f.fig.Shape4[h];
    const RectShape& h0 = f.fig.Shape4[0];
    LineFamily& fam = MaskFamily(f, h);
    if (on) {
        if (h == 1) {
            road.height = h0.height;
            road.top = F(static_cast<double>(h0.top) - road.height - kRoadGap);
        } else {
            road.top = F(f.state.AY + kRoadGap);
            road.height = h0.height;
        }
        road.visible = true;
        PlaceAndShowMaskPair(f, 0, h);
        if (V1On(f)) PlaceAndShowMaskPair(f, 1, h);
        if (V2On(f)) PlaceAndShowMaskPair(f, 2, h);
    } else {
        road.visible = false;
        HidePair(fam, 0);
        if (V1On(f)) HidePair(fam, 1);
        if (V2On(f)) HidePair(fam, 2);
    }
}

}  // namespace

void Check3Click(Form1& f, int index) {
    if (index == 0) {
        // Changing it back runs this handler once more, which then finds the value it sets.
        SetCheckValue(f, f.Check3[0], 1);
        return;
    }
    const bool on = f.Check3[index].value == 1;
    switch (index) {
        case 1:
            SwitchVertical(f, 1, on);
            break;
        case 2:
            SwitchVertical(f, 2, on);
            break;
        case 3:
            SwitchHorizontal(f, 1, on);
            break;
        case 4:
            SwitchHorizontal(f, 2, on);
            break;
        default:
            return;
    }
    RefreshRoadChecks(f);
}

}  // namespace kadan
