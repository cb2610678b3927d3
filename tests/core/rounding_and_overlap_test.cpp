// Places where a fraction of a pixel decides: lengths become whole pixels with halves going up, on
// both sides of zero; the selector's availability rounds every sum to single precision as it is
// made; and a width step may bring two roads of one direction that rest 1 px into each other
// closer, but never push them further in.
#include <gtest/gtest.h>

#include <cmath>

#include "board/board.h"
#include "interaction/interaction.h"
#include "layout/layout.h"

namespace kadan {
namespace {

TEST(HalfUpRounding, HalvesGoUpOnBothSidesOfZero) {
    struct Row {
        double v;
        int whole;
    };
    // Half to even would give 2 for 2.5 and 0 for 0.5; half away from zero -3 for -2.5.
    for (const Row& r : {Row{2.5, 3}, Row{3.5, 4}, Row{0.5, 1}, Row{43.5, 44}, Row{2.49, 2},
                         Row{-2.5, -2}, Row{-0.5, 0}, Row{-0.51, -1}, Row{-7.4, -7}, Row{0.0, 0}})
        EXPECT_EQ(RoundHalfUp(r.v), r.whole) << r.v;
}

TEST(AvailabilityRounding, EachSumIsRoundedAsItIsMade) {
    Form1 f;
    FormLoad(f);
    SetCheckValue(f, f.Check3[2], 1);  // V2 on
    // w = 60 - 3/2^18. 330 - w is 270 + 3/2^18, which rounds to 270, so s = 240 exactly; rounded
    // only once at the end, s would be 240 + 1/2^16. V2's far edge + 30 is 240 + 1/2^16.
    const float w = 60.0f - 3.0f * std::ldexp(1.0f, -18);
    for (RectShape* r : {&f.fig.Shape3[0], &f.fig.Shape3[1], &f.fig.Shape3[2]}) r->width = w;
    for (RectShape* r : {&f.fig.Shape4[0], &f.fig.Shape4[1], &f.fig.Shape4[2]}) r->height = w;
    f.fig.Shape3[0].left = 330.0f;
    f.fig.Shape3[2].left = 150.0f + std::ldexp(1.0f, -15);
    RefreshRoadChecks(f);
    EXPECT_FALSE(f.Check3[1].enabled) << "s = 240 lies below V2's far edge + 30";
}

struct OverlapStep {
    const char* name;
    float pressX, moveX;  // on V0's edge, at y 300
    float width;          // V0's width afterwards
};

class WidthStepWithV1RestingOnV2 : public ::testing::TestWithParam<OverlapStep> {};

TEST_P(WidthStepWithV1RestingOnV2, OverlapMayShrinkButNotGrow) {
    const OverlapStep& c = GetParam();
    Form1 f;
    FormLoad(f);
    ClickControl(f, f.Check3[2]);  // V2 at 180..240
    ClickControl(f, f.Check3[1]);  // V1 at 480..540
    MouseDown(f, kLeftButton, 0, 500, 300);
    MouseMove(f, kLeftButton, 0, 200, 300);
    MouseUp(f, kLeftButton, 0, 200, 300);
    ASSERT_EQ(f.fig.Shape3[1].left, 239.0f) << "V1 rests 1 px into V2";

    MouseDown(f, kLeftButton, 0, c.pressX, 300);
    MouseMove(f, kLeftButton, 0, c.moveX, 300);
    MouseUp(f, kLeftButton, 0, c.moveX, 300);
    EXPECT_EQ(f.fig.Shape3[0].width, c.width);
    EXPECT_EQ(f.fig.Shape4[0].height, c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WidthStepWithV1RestingOnV2,
    ::testing::Values(
        // Right edge -0.5: V2 ends at 239.5, 0.5 px into V1 instead of 1.
        OverlapStep{"far_edge_narrows", 625, 624.5f, 59.5f},
        // Left edge +0.5: V1 starts at 239.5, V2 still ends at 240.
        OverlapStep{"near_edge_narrows", 575, 575.5f, 59.5f},
        // Right edge +0.5 would put V2 1.5 px into V1: refused whole.
        OverlapStep{"far_edge_widens", 625, 625.5f, 60.0f},
        // Left edge -0.5 would start V1 at 238.5, 1.5 px inside V2: refused whole.
        OverlapStep{"near_edge_widens", 575, 574.5f, 60.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kadan
