// What a left press on the board grabs. Every expected code below is worked out by hand from the
// zones of the starting figure: V0 at x 570..630 and H0 at y 400..460, width 60; when switched on,
// V1 at x 480..540, V2 at 180..240, H1 at y 310..370, H2 at 130..190.
//
//   V0: body 580 < x < 615, band 570 < x < 630, left edge 570 < x < 585, right edge 620 < x < 630
//   H0: body 410 < y < 445, band 400 < y < 460, top edge 400 < y < 410, bottom edge 445 < y < 460
//   V1: body 490 < x < 525, band 480 < x < 540     V2: body 190 < x < 225, band 180 < x < 240
//   H1: body 320 < y < 355, band 310 < y < 370     H2: body 140 < y < 175, band 130 < y < 190
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/board.h"
#include "drag_steps.h"
#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "layout/layout.h"
#include "ui/form.h"

namespace {

using kadan::DragCode;
using kadan::PointerShape;

using drag_steps::ClickRoadBoxes;
using drag_steps::RoadBit;
using drag_steps::TestName;
using enum drag_steps::RoadBit;

// One row switches roads on, perhaps some off again, and then makes a single left press at (x, y).
// Code None goes with a nullopt pointer throughout the table, because a press that grabs nothing
// resets the code but sets no shape.
struct PressCase {
    std::string name;
    unsigned roads;  // switched on before the press
    float x, y;
    kadan::DragCode code;
    // The shape the press sets; nullopt when the press grabs nothing and must leave it alone.
    std::optional<PointerShape> pointer;
    // Holds bits that are also in roads. A road switched off keeps its place but must no longer be
    // hit: with kV1 in both fields a press at (485, 430), inside V1's band, gives BodyH0 and not
    // CrossV1H0.
    unsigned thenOff = 0;  // switched off again before the press
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as PressCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

// The shape tells the kind of grab: kWE for the body of a vertical road, kNS for the body of a
// horizontal one, kDiag for an edge that resizes, kFour for a crossing that moves both ways.
const auto kWE = PointerShape::SizeWE;
const auto kNS = PointerShape::SizeNS;
const auto kDiag = PointerShape::SizeNWSE;
const auto kFour = PointerShape::SizeAll;
// An empty optional, which is not the same as PointerShape::Default: it says that the press must
// not write the pointer at all.
const std::optional<PointerShape> kUnchanged;

// Where zones overlap, the rows fix which one wins, and the order differs from road to road. At
// (600, 405) the top edge of H0 beats the body of V0, but at (500, 405) the body of V1 beats that
// same edge and gives CrossV1H0. A margin counts as part of a crossing only inside the body of H0:
// (575, 430) is CrossV0H0, while (575, 340) with H1 on stays LeftEdgeV0. Rows ending in .5 stand
// just inside a strict bound that the whole number beside them lies on.
const std::vector<PressCase> kPresses = {
    // V0 and H0 alone.
    {"V0 body above H0", 0, 600, 300, DragCode::BodyV0, kWE},
    {"V0 x H0 middle", 0, 600, 430, DragCode::CrossV0H0, kFour},
    {"near H0 top edge the edge beats the crossing", 0, 600, 405, DragCode::TopEdgeH0, kDiag},
    {"near H0 bottom edge the edge beats the crossing", 0, 600, 450, DragCode::BottomEdgeH0, kDiag},
    {"V0 left margin inside H0 body", 0, 575, 430, DragCode::CrossV0H0, kFour},
    {"V0 right margin inside H0 body", 0, 625, 430, DragCode::CrossV0H0, kFour},
    {"V0 gap inside H0 body", 0, 618, 430, DragCode::CrossV0H0, kFour},
    {"V0 left edge", 0, 575, 300, DragCode::LeftEdgeV0, kDiag},
    {"V0 gap between body and right edge", 0, 618, 300, DragCode::None, kUnchanged},
    {"V0 right edge", 0, 625, 300, DragCode::RightEdgeV0, kDiag},
    {"V0 left edge and H0 top edge", 0, 575, 405, DragCode::TopEdgeH0, kDiag},
    {"V0 right edge and H0 bottom edge", 0, 625, 455, DragCode::BottomEdgeH0, kDiag},
    {"H0 top edge last row", 0, 600, 409, DragCode::TopEdgeH0, kDiag},
    {"H0 T plus 10 keeps the crossing from V0", 0, 600, 410, DragCode::CrossV0H0, kFour},
    {"H0 T plus 11", 0, 600, 411, DragCode::CrossV0H0, kFour},
    {"H0 body left of V0", 0, 300, 420, DragCode::BodyH0, kNS},
    {"H0 T plus 10 left of V0", 0, 300, 410, DragCode::None, kUnchanged},
    // Along V0 at y 300: the zones' strict bounds.
    {"x on V0 left border", 0, 570, 300, DragCode::None, kUnchanged},
    {"x 1 px inside V0", 0, 571, 300, DragCode::LeftEdgeV0, kDiag},
    {"x at L plus 10 is still the left edge", 0, 580, 300, DragCode::LeftEdgeV0, kDiag},
    {"x just past L plus 10 is the body", 0, 580.5f, 300, DragCode::BodyV0, kWE},
    {"x just short of L plus 45 is the body", 0, 614.5f, 300, DragCode::BodyV0, kWE},
    {"x at L plus 45", 0, 615, 300, DragCode::None, kUnchanged},
    {"x at L plus 50", 0, 620, 300, DragCode::None, kUnchanged},
    {"x just past L plus 50 is the right edge", 0, 620.5f, 300, DragCode::RightEdgeV0, kDiag},
    {"x just short of V0 right border", 0, 629.5f, 300, DragCode::RightEdgeV0, kDiag},
    {"x on V0 right border", 0, 630, 300, DragCode::None, kUnchanged},
    // Across H0 at x 300.
    {"y on H0 top border", 0, 300, 400, DragCode::None, kUnchanged},
    {"y just inside H0 top", 0, 300, 400.5f, DragCode::TopEdgeH0, kDiag},
    {"y just short of T plus 10", 0, 300, 409.5f, DragCode::TopEdgeH0, kDiag},
    {"y just past T plus 10", 0, 300, 410.5f, DragCode::BodyH0, kNS},
    {"y just short of T plus 45", 0, 300, 444.5f, DragCode::BodyH0, kNS},
    {"y at T plus 45", 0, 300, 445, DragCode::None, kUnchanged},
    {"y just past T plus 45", 0, 300, 445.5f, DragCode::BottomEdgeH0, kDiag},
    {"y just short of H0 bottom border", 0, 300, 459.5f, DragCode::BottomEdgeH0, kDiag},
    {"y on H0 bottom border", 0, 300, 460, DragCode::None, kUnchanged},
    // The bed's own edges are not inside it.
    {"bed left edge", 0, 150, 300, DragCode::None, kUnchanged},
    {"bed top edge", 0, 300, 100, DragCode::None, kUnchanged},
    {"bed right edge", 0, 750, 300, DragCode::None, kUnchanged},
    {"bed bottom edge", 0, 300, 580, DragCode::None, kUnchanged},
    {"V0 body on the bed top edge", 0, 600, 100, DragCode::None, kUnchanged},
    {"V0 body on the bed bottom edge", 0, 600, 580, DragCode::None, kUnchanged},
    {"H0 body on the bed left edge", 0, 150, 430, DragCode::None, kUnchanged},
    {"H0 body on the bed right edge", 0, 750, 430, DragCode::None, kUnchanged},
    {"outside the bed", 0, 50, 430, DragCode::None, kUnchanged},
    // H1 and H2.
    {"H1 body", kH1, 300, 340, DragCode::BodyH1, kNS},
    {"V0 x H1", kH1, 600, 340, DragCode::CrossV0H1, kFour},
    {"H1 body then V0 left edge", kH1, 575, 340, DragCode::LeftEdgeV0, kDiag},
    {"H1 body in V0 gap", kH1, 618, 340, DragCode::BodyH1, kNS},
    {"H1 has no edge zones", kH1, 300, 315, DragCode::None, kUnchanged},
    {"H1 off its body grabs nothing", 0, 300, 340, DragCode::None, kUnchanged},
    {"H1 switched off again", kH1, 300, 340, DragCode::None, kUnchanged, kH1},
    {"H2 body", kH2, 300, 160, DragCode::BodyH2, kNS},
    {"V0 x H2", kH2, 600, 160, DragCode::CrossV0H2, kFour},
    // V1 and V2.
    {"V1 left margin inside H0 body", kV1, 485, 430, DragCode::CrossV1H0, kFour},
    {"V1 left margin above H0", kV1, 485, 300, DragCode::None, kUnchanged},
    {"V1 body", kV1, 500, 300, DragCode::BodyV1, kWE},
    {"V1 x H0", kV1, 500, 430, DragCode::CrossV1H0, kFour},
    {"V1 x H0 beats the H0 top edge", kV1, 500, 405, DragCode::CrossV1H0, kFour},
    {"V1 margin on the H0 top edge", kV1, 485, 405, DragCode::TopEdgeH0, kDiag},
    {"V1 right margin inside H0 body", kV1, 535, 430, DragCode::CrossV1H0, kFour},
    {"V1 switched off again leaves H0 body", kV1, 485, 430, DragCode::BodyH0, kNS, kV1},
    {"V1 switched off again grabs nothing", kV1, 500, 300, DragCode::None, kUnchanged, kV1},
    {"V2 body", kV2, 200, 300, DragCode::BodyV2, kWE},
    {"V2 x H0", kV2, 200, 430, DragCode::CrossV2H0, kFour},
    {"V2 left margin inside H0 body", kV2, 185, 430, DragCode::CrossV2H0, kFour},
    {"V2 left margin above H0", kV2, 185, 300, DragCode::None, kUnchanged},
    // Crossings away from H0.
    {"V1 x H1", kV1 | kH1, 500, 340, DragCode::CrossV1H1, kFour},
    {"V1 margin in H1 body is H1", kV1 | kH1, 485, 340, DragCode::BodyH1, kNS},
    {"V1 x H2", kV1 | kH2, 500, 160, DragCode::CrossV1H2, kFour},
    {"V2 x H1", kV2 | kH1, 200, 340, DragCode::CrossV2H1, kFour},
    {"V2 x H2", kV2 | kH2, 200, 160, DragCode::CrossV2H2, kFour},
    {"all on V0 x H1", kV1 | kV2 | kH1 | kH2, 600, 340, DragCode::CrossV0H1, kFour},
    {"all on V1 x H2", kV1 | kV2 | kH1 | kH2, 500, 160, DragCode::CrossV1H2, kFour},
    {"all on V2 x H0", kV1 | kV2 | kH1 | kH2, 200, 430, DragCode::CrossV2H0, kFour},
    {"all on V2 x H1", kV1 | kV2 | kH1 | kH2, 200, 340, DragCode::CrossV2H1, kFour},
};

// Needs no members of its own: the row comes from GetParam, and the form is built in the test body
// so that no road, code or pointer is carried from one row to the next.
class GrabHitTest : public testing::TestWithParam<PressCase> {};

TEST_P(GrabHitTest, PressStoresCodeAndPointer) {
    const PressCase& c = GetParam();
    kadan::Form1 f;
    kadan::FormLoad(f);
    // An ASSERT that fails in a helper returns from the helper only; the wrapper ends the test as
    // well, so no press is judged on a figure that was not set up. Switching on has to come before
    // switching off, or thenOff would have nothing to undo.
    ASSERT_NO_FATAL_FAILURE(ClickRoadBoxes(f, c.roads, 1));
    ASSERT_NO_FATAL_FAILURE(ClickRoadBoxes(f, c.thenOff, 0));

    // Leave traces of an earlier grab, so a press that grabs nothing shows that it reset the code
    // and left the pointer alone.
    f.state.dragMode = DragCode::BottomEdgeH0;
    // The starting shape is picked so that a wrong result shows. A row that expects a shape starts
    // from Default, which no row expects, so the press must have written it; a row that expects
    // none starts from SizeNS, so a reset to Default would be noticed.
    const PointerShape before = c.pointer ? PointerShape::Default : PointerShape::SizeNS;
    f.kokuban.pointer = before;

    kadan::MouseDown(f, kadan::kLeftButton, 0, c.x, c.y);

    EXPECT_EQ(f.state.dragMode, c.code);
    // For a row without a shape value_or falls back to the SizeNS set above, so one line checks
    // both "set to this" and "left alone".
    EXPECT_EQ(f.kokuban.pointer, c.pointer.value_or(before));
    // Memo mode is off here, so a left press may grab a road but must not start a stroke.
    EXPECT_EQ(f.state.penDown, 0);
    // x is remembered unrounded, 580.5 as 580.5. The rounding of y has its own table below.
    EXPECT_EQ(f.state.lastX, c.x);
}

// Each row becomes a test of its own. GoogleTest takes only letters, digits and underscores in
// such names and wants them unique, so the readable row names go through TestName first.
INSTANTIATE_TEST_SUITE_P(Zones, GrabHitTest, testing::ValuesIn(kPresses),
                         [](const auto& info) { return TestName(info.param.name); });

// ----- What every press remembers -----

struct RememberCase {
    std::string name;
    int button;
    // When true, memo mode is switched on by its button before the press; the pointer must be
    // remembered the same way in both modes.
    bool memo;
    float x, y;
    // A float, as the fraction of x must survive: 600.25 stays 600.25.
    float lastX;
    // A 16 bit integer: y is rounded to the nearest whole number, a half goes to the even
    // neighbour, and a value out of range stops at the limit.
    std::int16_t lastY;
};

void PrintTo(const RememberCase& c, std::ostream* os) {
    *os << c.name;
}

// The halves tell the rounding rules apart: 300.5 gives 300 where rounding up would give 301,
// 301.5 gives 302 where cutting off would give 301, and -3.5 gives -4. 40000 must become 32767 and
// not wrap to a negative number.
const std::vector<RememberCase> kRemembered = {
    {"left half down to even", kadan::kLeftButton, false, 300, 300.5f, 300, 300},
    {"left half up to even", kadan::kLeftButton, false, 300, 301.5f, 300, 302},
    {"left on the bed edge grabs nothing but remembers", kadan::kLeftButton, false, 150, 300, 150,
     300},
    {"right keeps x as it came", kadan::kRightButton, false, 600.25f, 430.5f, 600.25f, 430},
    {"middle outside the board", kadan::kMiddleButton, false, -12.75f, -3.5f, -12.75f, -4},
    {"left in memo mode", kadan::kLeftButton, true, 50.5f, 20.5f, 50.5f, 20},
    {"right in memo mode", kadan::kRightButton, true, 700, 100.4f, 700, 100},
    {"left beyond the 16 bit range", kadan::kLeftButton, false, 300, 40000, 300, 32767},
};

class PressRemembersPointer : public testing::TestWithParam<RememberCase> {};

TEST_P(PressRemembersPointer, LastXKeptLastYRounded) {
    const RememberCase& c = GetParam();
    kadan::Form1 f;
    kadan::FormLoad(f);
    // The click needs a loaded form and has to come before the press, since the mode in force at
    // the press decides between pen and grab.
    if (c.memo) kadan::ClickControl(f, f.Command5[0]);
    kadan::MouseDown(f, c.button, 0, c.x, c.y);
    EXPECT_EQ(f.state.lastX, c.lastX);
    EXPECT_EQ(f.state.lastY, c.lastY);
}

INSTANTIATE_TEST_SUITE_P(AnyButton, PressRemembersPointer, testing::ValuesIn(kRemembered),
                         [](const auto& info) { return TestName(info.param.name); });

// ----- Other buttons, memo mode and the release -----

TEST(GrabButtons, RightPressDuringDragKeepsTheDragAndItsReleaseEndsIt) {
    kadan::Form1 f;
    kadan::FormLoad(f);
    kadan::MouseDown(f, kadan::kLeftButton, 0, 600, 300);
    ASSERT_EQ(f.state.dragMode, DragCode::BodyV0);

    // The second press lands outside every road and still may not clear the drag. It does move the
    // remembered point from 600 to 700, which is where the next move would be measured from.
    kadan::MouseDown(f, kadan::kRightButton, 0, 700, 350.5f);
    EXPECT_EQ(f.state.dragMode, DragCode::BodyV0);
    EXPECT_EQ(f.kokuban.pointer, PointerShape::SizeWE);
    EXPECT_EQ(f.state.lastX, 700.0f);
    EXPECT_EQ(f.state.lastY, 350);

    // The left button was never released here: the release of another button is enough to end the
    // drag.
    kadan::MouseUp(f, kadan::kRightButton, 0, 700, 350.5f);
    EXPECT_EQ(f.state.dragMode, DragCode::None);
    EXPECT_EQ(f.kokuban.pointer, PointerShape::Default);
}

// At (600, 430) a left press would grab the crossing of V0 and H0, so None here is due to the
// button and not to the place.
TEST(GrabButtons, MiddlePressOnARoadGrabsNothing) {
    kadan::Form1 f;
    kadan::FormLoad(f);
    kadan::MouseDown(f, kadan::kMiddleButton, 0, 600, 430);
    EXPECT_EQ(f.state.dragMode, DragCode::None);
    EXPECT_EQ(f.kokuban.pointer, PointerShape::Default);
}

TEST(GrabButtons, ReleaseOfAnyButtonEndsDragAndStroke) {
    for (int button : {kadan::kLeftButton, kadan::kRightButton, kadan::kMiddleButton}) {
        SCOPED_TRACE(button);
        kadan::Form1 f;
        kadan::FormLoad(f);
        kadan::MouseDown(f, kadan::kLeftButton, 0, 600, 430);
        ASSERT_EQ(f.state.dragMode, DragCode::CrossV0H0);
        // Set by hand, because outside memo mode a press leaves the pen up; this way one release
        // can be seen to clear both the drag and the stroke.
        f.state.penDown = 1;
        // Released at (0, 0), far from the grabbed crossing and outside the bed: the place of the
        // release does not matter.
        kadan::MouseUp(f, button, 0, 0, 0);
        EXPECT_EQ(f.state.dragMode, DragCode::None);
        EXPECT_EQ(f.state.penDown, 0);
        EXPECT_EQ(f.kokuban.pointer, PointerShape::Default);
    }
}

struct MemoPressCase {
    std::string name;
    float x, y;
};

TEST(GrabInMemoMode, LeftPressPutsThePenDownAndGrabsNothing) {
    // The first four points would grab CrossV0H0, BodyV0, LeftEdgeV0 and TopEdgeH0 with memo mode
    // off. The last one lies outside the bed, where no road can be grabbed but the pen must still
    // go down.
    const std::vector<MemoPressCase> presses = {
        {"V0 x H0", 600, 430},     {"V0 body", 600, 300},       {"V0 left edge", 575, 300},
        {"H0 top edge", 300, 405}, {"outside the bed", 50, 50},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        kadan::Form1 f;
        kadan::FormLoad(f);
        kadan::ClickControl(f, f.Command5[0]);
        // Checked first, so that a button that failed to switch the mode is not mistaken for a
        // press that went wrong.
        ASSERT_EQ(f.state.memoMode, 1);
        // Any shape other than the default, to see that the press leaves it alone.
        f.kokuban.pointer = PointerShape::SizeNS;

        kadan::MouseDown(f, kadan::kLeftButton, 0, p.x, p.y);
        EXPECT_EQ(f.state.penDown, 1);
        EXPECT_EQ(f.state.dragMode, DragCode::None);
        EXPECT_EQ(f.kokuban.pointer, PointerShape::SizeNS);
        EXPECT_EQ(f.state.lastX, p.x);
    }
}

// With the next test this shows that the pen needs both conditions, the left button and memo mode;
// either one alone leaves it up.
TEST(GrabInMemoMode, RightPressLeavesThePenUp) {
    kadan::Form1 f;
    kadan::FormLoad(f);
    kadan::ClickControl(f, f.Command5[0]);
    kadan::MouseDown(f, kadan::kRightButton, 0, 300, 200);
    EXPECT_EQ(f.state.penDown, 0);
}

TEST(GrabInMemoMode, LeftPressOutsideMemoModeNeverPutsThePenDown) {
    kadan::Form1 f;
    kadan::FormLoad(f);
    // (300, 200) lies in the bed but on no road of the starting figure, so there is no grab that
    // could account for the pen staying up.
    kadan::MouseDown(f, kadan::kLeftButton, 0, 300, 200);
    EXPECT_EQ(f.state.penDown, 0);
}

}  // namespace
