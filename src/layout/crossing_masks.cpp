// Where a vertical road crosses a horizontal one, the horizontal road lies on top and its border
// lines would cut across the crossing. Two short lines in the road colour lie over those borders so
// the crossing reads as one paved area. Each mask starts at the vertical road's left edge and stops
// 3 px short of its right edge, so the vertical road's right border stays visible up to the
// crossing; the bottom mask lies on the horizontal road's last pixel row.
#include "layout/layout.h"

namespace kadan {
namespace {

void PlacePair(LineFamily& fam, int v, const RectShape& vroad, const RectShape& hroad) {
    LineSegment& top = fam(2 * v);
    LineSegment& bottom = fam(2 * v + 1);
    top.x1 = vroad.left;
    top.x2 = static_cast<float>(static_cast<double>(vroad.width) + vroad.left - 3);
    top.y1 = hroad.top;
    top.y2 = top.y1;
    bottom.x1 = top.x1;
    bottom.x2 = top.x2;
    bottom.y1 = static_cast<float>(static_cast<double>(hroad.height) + hroad.top - 1);
    bottom.y2 = bottom.y1;
}

// x = 1000 lies beyond the board's right edge (the board is 901 px wide).
constexpr float kParkedX = 1000.0f;

}  // namespace

LineFamily& MaskFamily(Form1& f, int h) {
    switch (h) {
        case 0:
            return f.fig.Line1;
        case 1:
            return f.fig.Line4;
        default:
            return f.fig.Line5;
    }
}

void PlaceAndShowMaskPair(Form1& f, int v, int h) {
    LineFamily& fam = MaskFamily(f, h);
    PlacePair(fam, v, f.fig.Shape3[v], f.fig.Shape4[h]);
    fam(2 * v).visible = true;
    fam(2 * v + 1).visible = true;
}

void UpdateCrossingMasks(Form1& f) {
    Figure& g = f.fig;
    for (int h = 0; h < 3; ++h) {
        LineFamily& fam = MaskFamily(f, h);
        for (int v = 0; v < 3; ++v) PlacePair(fam, v, g.Shape3[v], g.Shape4[h]);
    }
    const RectShape& v0 = g.Shape3[0];
    const RectShape& h0 = g.Shape4[0];
    // Centres an item 50 px wide on V0.
    const auto underV0 = static_cast<float>((static_cast<double>(v0.width) - 50) / 2 + v0.left);
    const auto besideH0 = static_cast<float>(static_cast<double>(h0.height) / 2 + h0.top - 15);
    g.Label5[2].top = 590;
    g.Label5[2].left = underV0;
    g.Text1[0].top = 590;
    g.Text1[0].left = underV0;
    g.Label5[3].top = besideH0;
    g.Label5[3].left = 760;
    g.Text1[1].top = besideH0;
    g.Text1[1].left = 760;
}

void ParkBedEdgeMasks(Form1& f) {
    const double top = f.state.AY;
    const auto bottomRow = static_cast<float>(static_cast<std::int16_t>(f.state.CY - 1));
    for (int v = 0; v < 3; ++v) {
        for (int h = 0; h < 3; ++h) {
            LineFamily& fam = MaskFamily(f, h);
            LineSegment& upper = fam(2 * v);
            if (upper.y1 == top) upper.x1 = upper.x2 = kParkedX;
            LineSegment& lower = fam(2 * v + 1);
            if (lower.y1 == bottomRow) lower.x1 = lower.x2 = kParkedX;
        }
    }
}

}  // namespace kadan
