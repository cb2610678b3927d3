// The window as laid out before start-up runs: every control's caption, place, font, colours and
// start state, and the look of every object on the board.
#include "board/board.h"
#include "layout/layout.h"
#include "memo/memo.h"

namespace kadan {
namespace {

// Both the window and the 方眼 button take this colour, so the button's face blends into the window.
constexpr Rgb kWindowGreen{128, 255, 128};
// Roads, mask lines and the two Text1 readouts share this fill. A mask hides a border at a
// crossing only because it has the colour of the road around it, so the two must change together.
constexpr Rgb kRoadFill{255, 255, 192};
constexpr Rgb kGridGrey{192, 192, 192};

// An index of -1 marks a control that stands alone; members of a control array count from 0.
// `onClick` may be null, as for Label1.
Control MakeControl(ControlKind kind, const char* name, int index, const char* caption, Place place,
                    Control::ClickHandler onClick) {
    return {.kind = kind,
            .name = name,
            .index = index,
            .caption = caption,
            .place = place,
            .onClick = onClick};
}

Control Button(const char* name, int index, const char* caption, Place place, Rgb back,
               Control::ClickHandler onClick) {
    Control c = MakeControl(ControlKind::PushButton, name, index, caption, place, onClick);
    c.backColor = back;
    return c;
}

Control CheckBox(const char* name, int index, const char* caption, Place place,
                 Control::ClickHandler onClick) {
    return MakeControl(ControlKind::CheckBox, name, index, caption, place, onClick);
}

// The four options share one name and one handler, so only `index` tells them apart.
Control OptionButton(int index, const char* caption, Place place) {
    return MakeControl(ControlKind::OptionButton, "Option1", index, caption, place, &Option1Click);
}

RectShape RoadRect(float left, float top, float width, float height, int border) {
    return {.left = left,
            .top = top,
            .width = width,
            .height = height,
            .borderWidth = border,
            .fillColor = kRoadFill};
}

// The label gets no position here: ShowInitialScreen places the corner letters and the first two
// side labels, while the title sets its own place and turns `opaque` on.
Label BoardLabel(const char* caption, double fontPx, Rgb text) {
    return {.caption = caption, .fontPx = fontPx, .textColor = text, .opaque = false};
}

TextBox Readout(const char* text, float left, float top, float width, float height, Rgb back) {
    return {.text = text,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .visible = false,
            .fontPx = kFont24pt,
            .backColor = back};
}

// Sets only the look of a family's masks, walking the vertical roads and styling each one's upper
// and lower mask. V0's pair is 4 wide whatever is passed, matching V0's border; `widthOfVPairs`
// goes to the other vertical roads. So MaskLines(2) gives 4 for V0 and 2 for the rest.
LineFamily MaskLines(int widthOfVPairs) {
    LineFamily fam;
    fam.members.resize(kMasksPerFamily);
    for (const RoadFacts& r : kRoads) {
        if (r.axis != Axis::Vertical) continue;
        for (std::size_t i : {UpperMaskIndex(r.road), LowerMaskIndex(r.road)}) {
            fam(i).color = kRoadFill;
            fam(i).width = r.road == Road::V0 ? 4 : widthOfVPairs;
        }
    }
    return fam;
}

}  // namespace

// The raster pointer must be set first, because ApplyWindowLayout carries over whatever pointer it
// finds.
Form1::Form1() {
    kokuban.raster = &nullRaster;
    ApplyWindowLayout(*this);
}

// Assigns controls and figure objects their starting values but leaves `f.state` alone. FormLoad
// builds on the result: it rules the grid, moves the area readout and shows the initial screen.
void ApplyWindowLayout(Form1& f) {
    f.caption = "３.２次方程式   by Zevrandt";
    f.clientWidth = 1014;
    f.clientHeight = 700;
    f.backColor = kWindowGreen;

    f.Command1 =
        Button("Command1", -1, "初期画面", {928, 24, 73, 33}, {192, 192, 255}, &Command1Click);
    f.Command4 = Button("Command4", -1, "方眼", {944, 88, 57, 41}, kWindowGreen, &Command4Click);
    f.Command2 =
        Button("Command2", -1, "均等", {928, 344, 73, 33}, {192, 192, 192}, &Command2Click);
    f.Command5[0] =
        Button("Command5", 0, "メモ", {928, 408, 73, 33}, {0, 255, 255}, &Command5Click);
    f.Command5[1] =
        Button("Command5", 1, "ﾒﾓｸﾘｱ", {928, 560, 73, 33}, {0, 255, 255}, &Command5Click);
    f.end = Button("end", -1, "終了", {944, 648, 65, 41}, {192, 192, 255}, &EndClick);

    f.Check1 = CheckBox("Check1", -1, "道の幅", {928, 160, 73, 33}, &Check1Click);
    f.Check1.textColor = {64, 64, 0};
    f.Check2 = CheckBox("Check2", -1, "面　積", {928, 216, 73, 25}, &Check2Click);
    f.Check2.textColor = {0, 64, 0};

    f.Label1 = MakeControl(ControlKind::Label, "Label1", -1, "道", {928, 264, 32, 33}, nullptr);
    f.Label1.fontPx = kFont24pt;

    // The road selector: an L with its corner at the bottom right.
    const Place selector[5] = {{984, 312, 17, 17},
                               {952, 312, 17, 17},
                               {920, 312, 17, 17},
                               {984, 288, 17, 17},
                               {984, 264, 17, 17}};
    // Box 0 is the corner; 1 and 2 run left in steps of 32 px, 3 and 4 run up in steps of 24 px.
    for (int i = 0; i < 5; ++i) {
        f.Check3[i] = CheckBox("Check3", i, "Check3", selector[i], &Check3Click);
        f.Check3[i].hasBackColor = false;
    }
    // ShowInitialScreen's loop clears only boxes 1 to 4, so box 0 gets its starting check here.
    f.Check3[0].value = 1;

    const char* pens[4] = {"赤", "青", "黒", "消"};
    const int penTops[4] = {448, 472, 496, 528};
    for (int i = 0; i < 4; ++i) f.Option1[i] = OptionButton(i, pens[i], {952, penTops[i], 41, 25});
    // The first option is 赤 (red), in step with the kPenRed that FormLoad selects.
    f.Option1[0].value = 1;

    // The board and its objects.
    RasterLayer* raster = f.kokuban.raster;
    // Resetting the whole board would also drop the raster layer it points to, hence the pointer
    // saved before and put back after.
    f.kokuban = Board{};
    f.kokuban.raster = raster;
    Figure& g = f.fig;
    g.Shape5 = RoadRect(ToSingle(kBedLeft), ToSingle(kBedTop), ToSingle(kBedRight - kBedLeft),
                        ToSingle(kBedBottom - kBedTop), 2);
    g.Shape5.fillColor = {192, 255, 192};
    // ShowInitialScreen gives element 0 of each road array its lesson position and width, but
    // merely hides elements 1 and 2, whose starting places come from here.
    g.Shape3[0] = RoadRect(712, kVerticalRoadTop, 60, kVerticalRoadHeight, 4);
    g.Shape3[1] = RoadRect(752, kVerticalRoadTop, 60, kVerticalRoadHeight, 2);
    g.Shape3[2] = RoadRect(816, kVerticalRoadTop, 60, kVerticalRoadHeight, 2);
    g.Shape4[0] = RoadRect(kHorizontalRoadLeft, 56, kHorizontalRoadWidth, 60, 4);
    g.Shape4[1] = RoadRect(kHorizontalRoadLeft, 136, kHorizontalRoadWidth, 60, 2);
    g.Shape4[2] = RoadRect(kHorizontalRoadLeft, 208, kHorizontalRoadWidth, 60, 2);

    g.Shape2 = CircleShape{616, 456, 57, 25, false};

    // The widths follow the borders of the horizontal roads above: 4 for the first, 2 for the
    // other two.
    g.Line1 = MaskLines(4);
    g.Line4 = MaskLines(2);
    g.Line5 = MaskLines(2);

    LineSegment grid;
    grid.color = kGridGrey;
    grid.width = 1;
    g.Line2.members = {grid};
    g.Line3.members = {grid};

    // The order runs top left, bottom left, bottom right, top right, and ShowInitialScreen places
    // the letters by these indices.
    g.Label4 = {BoardLabel("A", kFont24pt, {0, 0, 0}), BoardLabel("B", kFont24pt, {0, 0, 0}),
                BoardLabel("C", kFont24pt, {0, 0, 0}), BoardLabel("Ｄ", kFont24pt, {0, 0, 0})};
    g.Label5 = {
        BoardLabel("１０ m", kFont18pt, {0, 0, 0}), BoardLabel("８ m", kFont18pt, {0, 0, 0}),
        BoardLabel("χ m", kFont18pt, {128, 128, 0}), BoardLabel("χ m", kFont18pt, {128, 128, 0})};
    g.Label6 = BoardLabel("長方形の花壇", kFont27_75pt, {255, 255, 255});
    g.Label6.left = 8;
    g.Label6.top = 8;
    g.Label6.opaque = true;
    g.Label6.backColor = {0, 0, 255};

    g.Text1[0] = Readout("1", 488, 552, 57, 40, kRoadFill);
    g.Text1[1] = Readout("1", 488, 600, 57, 40, kRoadFill);
    // FormLoad moves this readout to (30, 100) and widens it from 81 to 89, leaving the height of
    // 42 as set here.
    g.Text2 = Readout("63", 24, 64, 81, 42, {192, 255, 192});
}

}  // namespace kadan
