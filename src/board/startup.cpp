#include "board/board.h"
#include "layout/layout.h"
#include "memo/memo.h"

namespace kadan {
namespace {

// The area readout's place once the lesson starts, left of the bed.
constexpr float kAreaReadoutLeft = 30, kAreaReadoutTop = 100, kAreaReadoutWidth = 89;

// The corner letters stand outside the bed's corners: left of A and B, right of C and D, above A
// and D; the side labels near the middle of the top and left sides.
constexpr double kLetterLeftOfBed = 15;
constexpr double kLetterRightOfBed = 2;
constexpr double kLetterAboveBed = 35;
constexpr double kTopLabelLeftOfMiddle = 21;
constexpr double kTopLabelAboveBed = 32;
constexpr double kSideLabelLeftOfBed = 47;
constexpr double kSideLabelAboveMiddle = 22;
constexpr float kWidthReadoutWidth = 70;

// The grid's lines lie one pixel before each whole metre counted from the bed's top-left corner;
// the first ones, outside the bed, two metres left of it and one metre above it. They run past the
// board's right and bottom edges.
constexpr double kGridLeft = kBedLeft - 2 * kPixelsPerMetre - 1;
constexpr double kGridTop = kBedTop - kPixelsPerMetre - 1;
constexpr double kGridRight = 925;
constexpr double kGridBottom = 685;
constexpr std::size_t kGridRows = 11;
constexpr std::size_t kGridColumns = 15;

// Line 0 of a grid family at `first`, and the lines created after it one metre apart, each placed
// from line 0's coordinate as read back. Horizontal lines run from x 0 to `length`, vertical ones
// from y 0.
void RuleFamily(LineFamily& fam, Axis lines, std::size_t count, double first, double length) {
    const auto place = [&](LineSegment& l, float at) {
        if (lines == Axis::Horizontal) {
            l.x1 = 0;
            l.y1 = at;
            l.x2 = ToSingle(length);
            l.y2 = at;
        } else {
            l.x1 = at;
            l.y1 = 0;
            l.x2 = at;
            l.y2 = ToSingle(length);
        }
        l.visible = true;
    };
    place(fam(0), ToSingle(first));
    for (std::size_t i = 1; i < count; ++i) {
        LineSegment& l = fam.Create(i);
        const float origin = lines == Axis::Horizontal ? fam(0).y1 : fam(0).x1;
        place(l, ToSingle(kPixelsPerMetre * static_cast<double>(i) + origin));
    }
}

}  // namespace

void FormLoad(Form1& f) {
    // The window and the board are set to pixel scale here; every record is in pixels already,
    // so there is nothing to keep.
    BuildGrid(f);
    f.state.memoMode = 0;
    f.state.penColorIndex = kPenRed;
    f.fig.Text2.top = kAreaReadoutTop;
    f.fig.Text2.left = kAreaReadoutLeft;
    f.fig.Text2.width = kAreaReadoutWidth;
    for (auto& o : f.Option1) o.enabled = false;
    f.kokuban.penWidth = 5;
    f.fig.Shape2.visible = false;
    ShowInitialScreen(f);
}

void ShowInitialScreen(Form1& f) {
    Figure& g = f.fig;
    BoardState& s = f.state;

    f.kokuban.raster->Clear();
    g.Text1[0].visible = false;
    g.Text1[1].visible = false;
    g.Text2.visible = false;
    SetCheckValue(f, f.Check1, 0);
    SetCheckValue(f, f.Check2, 0);
    f.Command5[1].enabled = false;

    s.AX = kBedLeft;
    s.AY = kBedTop;
    s.BX = kBedLeft;
    s.BY = kBedBottom;
    s.CX = kBedRight;
    s.CY = static_cast<std::int16_t>(kBedBottom);
    s.DX = kBedRight;
    s.DY = kBedTop;

    auto place = [](Label& l, double left, double top) {
        l.left = ToSingle(left);
        l.top = ToSingle(top);
    };
    place(g.Label4[0], s.AX - kLetterLeftOfBed, s.AY - kLetterAboveBed);
    place(g.Label4[1], s.BX - kLetterLeftOfBed, s.BY);
    place(g.Label4[2], s.CX + kLetterRightOfBed, s.CY);
    place(g.Label4[3], s.DX + kLetterRightOfBed, s.DY - kLetterAboveBed);
    place(g.Label5[0], s.AX + (s.DX - s.AX) / 2 - kTopLabelLeftOfMiddle, s.AY - kTopLabelAboveBed);
    place(g.Label5[1], s.AX - kSideLabelLeftOfBed,
          s.AY + (s.BY - s.AY) / 2 - kSideLabelAboveMiddle);

    g.Shape5.left = ToSingle(s.AX);
    g.Shape5.width = ToSingle(s.CX - s.AX);
    g.Shape5.top = ToSingle(s.AY);
    g.Shape5.height = ToSingle(s.CY - s.AY);

    g.Shape3[0].left = kStartV0Left;
    g.Shape3[0].width = kStartRoadWidth;
    g.Shape4[0].top = kStartH0Top;
    g.Shape4[0].height = kStartRoadWidth;
    PlaceWidthCaptions(f);
    g.Text1[0].width = kWidthReadoutWidth;
    g.Text1[0].text = "1";
    g.Text1[1].width = kWidthReadoutWidth;
    g.Text1[1].text = "1";
    g.Text2.text = "63";

    for (LineFamily* fam : {&g.Line1, &g.Line4, &g.Line5})
        for (LineSegment& m : fam->members) m.visible = false;
    PlaceAndShowMaskPair(f, Road::V0, Road::H0);

    for (int i = 1; i <= 2; ++i) {
        g.Shape3[i].visible = false;
        g.Shape4[i].visible = false;
    }
    for (int i = 1; i <= 4; ++i) SetCheckValue(f, f.Check3[i], 0);
    RefreshRoadChecks(f);
    s.dragMode = DragCode::None;
    // The equation follows the area readout's reset text, for the roads now left.
    UpdateEquationLine(f);
}

void BuildGrid(Form1& f) {
    RuleFamily(f.fig.Line2, Axis::Horizontal, kGridRows, kGridTop, kGridRight);
    RuleFamily(f.fig.Line3, Axis::Vertical, kGridColumns, kGridLeft, kGridBottom);
    f.state.gridShown = 1;
}

void Command1Click(Form1& f, int) {
    ShowInitialScreen(f);
}

void Command4Click(Form1& f, int) {
    const bool show = f.state.gridShown == 0;
    for (auto& l : f.fig.Line2.members) l.visible = show;
    for (auto& l : f.fig.Line3.members) l.visible = show;
    f.Command4.bold = show;
    f.state.gridShown = show ? 1 : 0;
}

void EndClick(Form1& f, int) {
    f.quitRequested = true;
}

}  // namespace kadan
