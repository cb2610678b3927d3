// Where a vertical road crosses a horizontal one, the horizontal road lies on top and its border
// lines would cut across the crossing. Two short lines in the road colour lie over those borders so
// the crossing reads as one paved area. Each mask starts at the vertical road's left edge and stops
// 3 px short of its right edge, so the vertical road's right border stays visible up to the
// crossing; the bottom mask lies on the horizontal road's last pixel row.
#include "layout/layout.h"

namespace kadan {
namespace {

constexpr double kMaskShortOfRightEdge = 3;
// x = 1000 lies beyond the board's right edge (the board is 901 px wide).
constexpr float kParkedX = 1000.0f;
// The "χ m" label and the readout under V0 are centred on it as an item this wide would be; the
// ones beside H0 stand this far above its middle.
constexpr double kCaptionCentredWidth = 50;
constexpr double kCaptionAboveMiddle = 15;

void PlacePair(Figure& g, Road vertical, Road horizontal) {
    const RectShape& vroad = RoadShape(g, vertical);
    const RectShape& hroad = RoadShape(g, horizontal);
    const auto [top, bottom] = MaskPairOf(g, vertical, horizontal);
    top.x1 = vroad.left;
    top.x2 = ToSingle(static_cast<double>(vroad.width) + vroad.left - kMaskShortOfRightEdge);
    top.y1 = hroad.top;
    top.y2 = top.y1;
    bottom.x1 = top.x1;
    bottom.x2 = top.x2;
    bottom.y1 = ToSingle(static_cast<double>(hroad.height) + hroad.top - 1);
    bottom.y2 = bottom.y1;
}

constexpr Road kVerticals[] = {Road::V0, Road::V1, Road::V2};
constexpr Road kHorizontals[] = {Road::H0, Road::H1, Road::H2};

}  // namespace

LineFamily& MaskFamily(Figure& g, Road horizontal) {
    switch (horizontal) {
        case Road::H0:
            return g.Line1;
        case Road::H1:
            return g.Line4;
        default:
            return g.Line5;
    }
}

MaskPair MaskPairOf(Figure& g, Road vertical, Road horizontal) {
    LineFamily& fam = MaskFamily(g, horizontal);
    return {fam(UpperMaskIndex(vertical)), fam(LowerMaskIndex(vertical))};
}

void PlaceAndShowMaskPair(Form1& f, Road vertical, Road horizontal) {
    PlacePair(f.fig, vertical, horizontal);
    const MaskPair pair = MaskPairOf(f.fig, vertical, horizontal);
    pair.upper.visible = true;
    pair.lower.visible = true;
}

void UpdateCrossingMasks(Form1& f) {
    for (Road h : kHorizontals)
        for (Road v : kVerticals) PlacePair(f.fig, v, h);
    PlaceWidthCaptions(f);
}

void PlaceWidthCaptions(Form1& f) {
    Figure& g = f.fig;
    const RectShape& v0 = g.Shape3[0];
    const RectShape& h0 = g.Shape4[0];
    const float underV0 =
        ToSingle((static_cast<double>(v0.width) - kCaptionCentredWidth) / 2 + v0.left);
    const float besideH0 =
        ToSingle(static_cast<double>(h0.height) / 2 + h0.top - kCaptionAboveMiddle);
    g.Label5[2].top = kCaptionRow;
    g.Label5[2].left = underV0;
    g.Text1[0].top = kCaptionRow;
    g.Text1[0].left = underV0;
    g.Label5[3].top = besideH0;
    g.Label5[3].left = kCaptionColumn;
    g.Text1[1].top = besideH0;
    g.Text1[1].left = kCaptionColumn;
}

void ParkBedEdgeMasks(Form1& f) {
    const double top = f.state.AY;
    const auto bottomRow = static_cast<float>(static_cast<std::int16_t>(f.state.CY - 1));
    for (Road v : kVerticals) {
        for (Road h : kHorizontals) {
            const auto [upper, lower] = MaskPairOf(f.fig, v, h);
            if (upper.y1 == top) upper.x1 = upper.x2 = kParkedX;
            if (lower.y1 == bottomRow) lower.x1 = lower.x2 = kParkedX;
        }
    }
}

}  // namespace kadan
