// Changing the common road width by an edge of V0 or H0 (codes 10, 11, 20, 21). Every row starts
// from the lesson's starting figure: the bed from (150, 100) to (750, 580), V0 at left 570 and H0
// at top 400, width 60. Switched on, V1 comes at left 480, V2 at 180, H1 at top 310, H2 at 130; a
// road never switched on keeps the place the window's layout gave it (V1 752, V2 816, H1 136,
// H2 208) and is widened with the others. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/board.h"
#include "drag_steps.h"
#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "layout/layout.h"
#include "ui/form.h"

namespace {

using kadan::DragCode;

using namespace drag_steps;

struct ResizeCase {
    std::string name;
    unsigned roads;
    std::vector<Step> steps;
    std::array<float, 3> lefts;  // V0, V1, V2 after the last step
    std::array<float, 3> tops;   // H0, H1, H2
    float width;                 // of every road, hidden or not
    unsigned thenOff = 0;
};

void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kV1Off = 752, kV2Off = 816, kH1Off = 136, kH2Off = 208;
constexpr DragCode kLeftEdge = DragCode::LeftEdgeV0, kRightEdge = DragCode::RightEdgeV0;
constexpr DragCode kTopEdge = DragCode::TopEdgeH0, kBottomEdge = DragCode::BottomEdgeH0;

const std::array<float, 3> kStartLefts = {570, kV1Off, kV2Off};
const std::array<float, 3> kStartTops = {400, kH1Off, kH2Off};

const std::vector<ResizeCase> kResizes = {
    // The four edges.
    {"left edge -20 widens to 80", 0, {{kLeftEdge, -20, 0}}, {550, 732, 796}, {380, 116, 188}, 80},
    {"top edge -20 widens to 80", 0, {{kTopEdge, 0, -20}}, {550, 732, 796}, {380, 116, 188}, 80},
    {"right edge +20 widens to 80", 0, {{kRightEdge, 20, 0}}, kStartLefts, kStartTops, 80},
    {"bottom edge +20 widens to 80", 0, {{kBottomEdge, 0, 20}}, kStartLefts, kStartTops, 80},
    {"left edge ignores vertical movement", 0, {{kLeftEdge, 0, -20}}, kStartLefts, kStartTops, 60},
    {"bottom edge ignores horizontal movement",
     0,
     {{kBottomEdge, 20, 0}},
     kStartLefts,
     kStartTops,
     60},
    // The minimum width.
    {"right edge narrows to exactly 10", 0, {{kRightEdge, -50, 0}}, kStartLefts, kStartTops, 10},
    {"at 12 narrowing by 3 is refused whole",
     0,
     {{kRightEdge, -48, 0}, {kRightEdge, -3, 0}},
     kStartLefts,
     kStartTops,
     12},
    {"at 12 narrowing by 2 reaches 10",
     0,
     {{kRightEdge, -48, 0}, {kRightEdge, -2, 0}},
     kStartLefts,
     kStartTops,
     10},
    {"left edge at 12 narrowing by 3 is refused",
     0,
     {{kLeftEdge, 48, 0}, {kLeftEdge, 3, 0}},
     {618, 800, 864},
     {448, 184, 256},
     12},
    // The bed's edges. Near edge: H0's top reaches the bed's top at width 360, V0's left is 270.
    {"top edge widens to 360 ending on the bed's top",
     0,
     {{kTopEdge, 0, -300}},
     {270, 452, 516},
     {100, -164, -92},
     360},
    {"top edge one px past the bed's top is refused",
     0,
     {{kTopEdge, 0, -301}},
     kStartLefts,
     kStartTops,
     60},
    {"coarse near edge steps stop short of 360",
     0,
     {{kLeftEdge, -200, 0}, {kLeftEdge, -200, 0}},
     {370, 552, 616},
     {200, -64, 8},
     260},
    // Far edge: V0's right and H0's bottom reach the bed's edges together at width 180.
    {"right edge widens to 180 ending on both far edges",
     0,
     {{kRightEdge, 120, 0}},
     kStartLefts,
     kStartTops,
     180},
    {"bottom edge one px past the far edges is refused",
     0,
     {{kBottomEdge, 0, 121}},
     kStartLefts,
     kStartTops,
     60},
    {"failing both checks is taken back once",
     0,
     {{kLeftEdge, -500, 0}},
     kStartLefts,
     kStartTops,
     60},
    // V1 on: its right edge lies 30 px short of V0, so 90 is the widest.
    {"V1 on left edge widens to 90 touching V1",
     kV1,
     {{kLeftEdge, -30, 0}},
     {540, 450, 786},
     {370, 106, 178},
     90},
    {"V1 on left edge one px more is refused",
     kV1,
     {{kLeftEdge, -31, 0}},
     {570, 480, kV2Off},
     kStartTops,
     60},
    {"V1 on top edge widens to 90 touching V1",
     kV1,
     {{kTopEdge, 0, -30}},
     {540, 450, 786},
     {370, 106, 178},
     90},
    {"V1 on top edge one px more is refused",
     kV1,
     {{kTopEdge, 0, -31}},
     {570, 480, kV2Off},
     kStartTops,
     60},
    {"V1 on right edge widens to 90 touching V0",
     kV1,
     {{kRightEdge, 30, 0}},
     {570, 480, kV2Off},
     kStartTops,
     90},
    {"V1 on right edge one px more is refused",
     kV1,
     {{kRightEdge, 31, 0}},
     {570, 480, kV2Off},
     kStartTops,
     60},
    {"V1 on bottom edge widens to 90 touching V0",
     kV1,
     {{kBottomEdge, 0, 30}},
     {570, 480, kV2Off},
     kStartTops,
     90},
    {"V1 on bottom edge one px more is refused",
     kV1,
     {{kBottomEdge, 0, 31}},
     {570, 480, kV2Off},
     kStartTops,
     60},
    // A horizontal failure takes the vertical roads back too.
    {"H1 on left edge one px more is refused",
     kH1,
     {{kLeftEdge, -31, 0}},
     {570, kV1Off, kV2Off},
     {400, 310, kH2Off},
     60},
    {"V2 may end exactly on the bed's left edge",
     kV2,
     {{kLeftEdge, -30, 0}},
     {540, 722, 150},
     {370, 106, 178},
     90},
    {"V2 one px past the bed's left edge is refused",
     kV2,
     {{kLeftEdge, -31, 0}},
     {570, kV1Off, 180},
     kStartTops,
     60},
    // A refused step is lost: the edge follows the pointer back at once.
    {"refused step is lost",
     0,
     {{kRightEdge, 200, 0}, {kRightEdge, -20, 0}},
     kStartLefts,
     kStartTops,
     40},
    // Hidden roads follow every step but are left out of the checks.
    {"hidden roads follow unchecked",
     kV1,
     {{kLeftEdge, -60, 0}},
     {510, 420, 756},
     {340, 76, 148},
     120,
     kV1},
    // V1 and V2 (H1 and H2) must not come to overlap each other either.
    {"V1 and V2 apart widening is accepted",
     kV1 | kV2,
     {{kLeftEdge, -5, 0}},
     {565, 475, 175},
     {395, 131, 203},
     65},
    {"V2 touching V1 left edge widening is refused",
     kV1 | kV2,
     {{DragCode::BodyV2, 240, 0}, {kLeftEdge, -5, 0}},
     {570, 480, 420},
     kStartTops,
     60},
    {"V2 touching V1 right edge widening is refused",
     kV1 | kV2,
     {{DragCode::BodyV2, 240, 0}, {kRightEdge, 5, 0}},
     {570, 480, 420},
     kStartTops,
     60},
    {"H1 and H2 apart widening is accepted",
     kH1 | kH2,
     {{kBottomEdge, 0, 5}},
     {570, kV1Off, kV2Off},
     {400, 310, 130},
     65},
    {"H2 touching H1 top edge widening is refused",
     kH1 | kH2,
     {{DragCode::BodyH2, 0, 200}, {DragCode::BodyH2, 0, 1}, {kTopEdge, 0, -5}},
     {570, kV1Off, kV2Off},
     {400, 310, 250},
     60},
    {"H2 touching H1 bottom edge widening is refused",
     kH1 | kH2,
     {{DragCode::BodyH2, 0, 200}, {DragCode::BodyH2, 0, 1}, {kBottomEdge, 0, 5}},
     {570, kV1Off, kV2Off},
     {400, 310, 250},
     60},
};

class ResizeRoadWidth : public testing::TestWithParam<ResizeCase> {};

TEST_P(ResizeRoadWidth, StepAppliedWholeOrNotAtAll) {
    const ResizeCase& c = GetParam();
    kadan::Form1 f;
    kadan::FormLoad(f);
    ASSERT_NO_FATAL_FAILURE(ClickRoadBoxes(f, c.roads, 1));
    ASSERT_NO_FATAL_FAILURE(ClickRoadBoxes(f, c.thenOff, 0));
    ASSERT_NO_FATAL_FAILURE(RunDrags(f, c.steps));

    const auto& v = f.fig.Shape3;
    const auto& h = f.fig.Shape4;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i].left, c.lefts[i]) << "V" << i << ".left";
        EXPECT_EQ(v[i].width, c.width) << "V" << i << ".width";
        EXPECT_EQ(h[i].top, c.tops[i]) << "H" << i << ".top";
        EXPECT_EQ(h[i].height, c.width) << "H" << i << ".height";
        EXPECT_EQ(v[i].top, 100.0f) << "V" << i;
        EXPECT_EQ(v[i].height, 480.0f) << "V" << i;
        EXPECT_EQ(h[i].left, 150.0f) << "H" << i;
        EXPECT_EQ(h[i].width, 600.0f) << "H" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ResizeRoadWidth, testing::ValuesIn(kResizes),
                         [](const auto& info) { return TestName(info.param.name); });

// ----- A refused step leaves exactly what was there -----

std::array<kadan::RectShape, 6> Roads(const kadan::Form1& f) {
    return {f.fig.Shape3[0], f.fig.Shape3[1], f.fig.Shape3[2],
            f.fig.Shape4[0], f.fig.Shape4[1], f.fig.Shape4[2]};
}

void ExpectSameRoads(const std::array<kadan::RectShape, 6>& got,
                     const std::array<kadan::RectShape, 6>& want) {
    const char* names[] = {"V0", "V1", "V2", "H0", "H1", "H2"};
    for (int i = 0; i < 6; ++i) {
        // Bit for bit: taking a step back by its opposite would leave single-precision dust.
        EXPECT_EQ(got[i].left, want[i].left) << names[i];
        EXPECT_EQ(got[i].top, want[i].top) << names[i];
        EXPECT_EQ(got[i].width, want[i].width) << names[i];
        EXPECT_EQ(got[i].height, want[i].height) << names[i];
    }
}

TEST(ResizeRefusal, FractionalStepPastTheTopEdgeLeavesTheRoadsBitIdentical) {
    kadan::Form1 f;
    kadan::FormLoad(f);
    kadan::MouseDown(f, kadan::kLeftButton, 0, 300, 405);  // top edge of H0
    ASSERT_EQ(f.state.dragMode, DragCode::TopEdgeH0);
    kadan::MouseMove(f, kadan::kLeftButton, 0, 300, 105);  // width 360, H0 on the bed's top
    ASSERT_EQ(f.fig.Shape4[0].top, 100.0f);
    kadan::MouseUp(f, kadan::kLeftButton, 0, 300, 105);

    // V0's left edge, now at 270, below H0 (which reaches down to 460).
    kadan::MouseDown(f, kadan::kLeftButton, 0, 275, 500);
    ASSERT_EQ(f.state.dragMode, DragCode::LeftEdgeV0);
    const auto before = Roads(f);
    kadan::MouseMove(f, kadan::kLeftButton, 0, 274.7f, 500);  // -0.3: H0 would pass the top
    ExpectSameRoads(Roads(f), before);
}

TEST(ResizeRefusal, FlungPointerAfterAFractionalStepLeavesTheRoadsBitIdentical) {
    struct Row {
        const char* name;
        float pressX;
        kadan::DragCode code;
        float firstX, flungX;
    };
    // A small accepted step leaves fractional geometry; the pointer then leaves the board far to
    // one side and the step is refused.
    const Row rows[] = {
        {"left edge flung left", 575, DragCode::LeftEdgeV0, 574.7f, -4000.7f},
        {"left edge flung far left", 575, DragCode::LeftEdgeV0, 574.7f, -1000.1f},
        {"right edge flung right", 625, DragCode::RightEdgeV0, 625.3f, 5000.7f},
        {"right edge narrowed then flung right", 625, DragCode::RightEdgeV0, 624.3f, 3000.3f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        kadan::Form1 f;
        kadan::FormLoad(f);
        kadan::MouseDown(f, kadan::kLeftButton, 0, r.pressX, 300);
        ASSERT_EQ(f.state.dragMode, r.code);
        kadan::MouseMove(f, kadan::kLeftButton, 0, r.firstX, 300);
        ASSERT_NE(f.fig.Shape3[0].width, 60.0f);  // the first step was taken
        const auto before = Roads(f);
        kadan::MouseMove(f, kadan::kLeftButton, 0, r.flungX, 300);
        ExpectSameRoads(Roads(f), before);
    }
}

TEST(ResizeRefusal, WidthAndHeightStayEqualThroughADrag) {
    kadan::Form1 f;
    kadan::FormLoad(f);
    kadan::MouseDown(f, kadan::kLeftButton, 0, 625, 300);
    for (float x : {640.5f, 610.25f, 700.0f, 900.0f, 580.125f, 560.0f, 630.0f}) {
        kadan::MouseMove(f, kadan::kLeftButton, 0, x, 300);
        EXPECT_EQ(f.fig.Shape3[0].width, f.fig.Shape4[0].height) << x;
        EXPECT_GE(f.fig.Shape3[0].width, 10.0f) << x;
        EXPECT_LE(f.fig.Shape3[0].left + f.fig.Shape3[0].width, 750.0f) << x;
    }
}

}  // namespace
