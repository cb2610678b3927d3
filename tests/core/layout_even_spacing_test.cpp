// "均等": the switched-on roads of each direction centred in equal strips of the bed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Form1;

// One axis's selector boxes and where spacing puts its roads, worked from the bed (600 x 480 from
// (150, 100)) and the width 60: n roads take strips of D/n and sit in the middle of theirs.
struct AxisCase {
    const char* scenario;
    bool nearOn, farOn;  // V1/H1, V2/H2
    float road0;         // V0.left or H0.top
    float road1;         // V1.left or H1.top, when on
    float road2;         // V2.left or H2.top, when on
};

// Vertical: strips of 600, 300 or 200.
const std::vector<AxisCase> kVertical = {
    {"V0 alone", false, false, 420, 0, 0},
    {"V0 and V1", true, false, 570, 270, 0},
    {"V0 and V2", false, true, 570, 0, 270},
    {"V0, V1 and V2", true, true, 620, 420, 220},
};
// Horizontal: strips of 480, 240 or 160.
const std::vector<AxisCase> kHorizontal = {
    {"H0 alone", false, false, 310, 0, 0},
    {"H0 and H1", true, false, 430, 190, 0},
    {"H0 and H2", false, true, 430, 0, 190},
    {"H0, H1 and H2", true, true, 470, 310, 150},
};

TEST(EvenSpacing, EveryCombinationOfRoads) {
    for (const AxisCase& v : kVertical) {
        for (const AxisCase& h : kHorizontal) {
            SCOPED_TRACE(std::string(v.scenario) + " / " + h.scenario);
            Form1 f;
            figures::StartUp(f);
            figures::SetRoad(f, 1, v.nearOn);
            figures::SetRoad(f, 2, v.farOn);
            figures::SetRoad(f, 3, h.nearOn);
            figures::SetRoad(f, 4, h.farOn);
            // Switched-off roads keep where they were.
            const float hiddenV1 = f.fig.Shape3[1].left;
            const float hiddenV2 = f.fig.Shape3[2].left;
            const float hiddenH1 = f.fig.Shape4[1].top;
            const float hiddenH2 = f.fig.Shape4[2].top;

            kadan::ClickControl(f, f.Command2);

            EXPECT_EQ(f.fig.Shape3[0].left, v.road0);
            EXPECT_EQ(f.fig.Shape3[1].left, v.nearOn ? v.road1 : hiddenV1);
            EXPECT_EQ(f.fig.Shape3[2].left, v.farOn ? v.road2 : hiddenV2);
            EXPECT_EQ(f.fig.Shape4[0].top, h.road0);
            EXPECT_EQ(f.fig.Shape4[1].top, h.nearOn ? h.road1 : hiddenH1);
            EXPECT_EQ(f.fig.Shape4[2].top, h.farOn ? h.road2 : hiddenH2);
            // Widths, the fixed coordinates and visibility are untouched.
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(f.fig.Shape3[i].width, 60.0f);
                EXPECT_EQ(f.fig.Shape3[i].top, 100.0f);
                EXPECT_EQ(f.fig.Shape4[i].height, 60.0f);
                EXPECT_EQ(f.fig.Shape4[i].left, 150.0f);
            }
            EXPECT_EQ(f.fig.Shape3[1].visible, v.nearOn);
            EXPECT_EQ(f.fig.Shape3[2].visible, v.farOn);
            EXPECT_EQ(f.fig.Shape4[1].visible, h.nearOn);
            EXPECT_EQ(f.fig.Shape4[2].visible, h.farOn);
        }
    }
}

TEST(EvenSpacing, OtherWidthsAndFractionalPlaces) {
    struct Row {
        const char* scenario;
        std::vector<int> boxes;
        float widen;
        float v0, v1, v2, h0, h1, h2;  // -1: road off, not checked
    };
    const std::vector<Row> rows = {
        // (600 - 189) / 6 = 68.5: positions need not be whole pixels.
        {"width 63, V1 and V2", {1, 2}, 3, 618.5f, 418.5f, 218.5f, 308.5f, -1, -1},
        // (480 - 63) / 2 = 208.5.
        {"width 63, H0 alone", {}, 3, 418.5f, -1, -1, 308.5f, -1, -1},
        // Width 90, all on: (600 - 270) / 6 = 55, (480 - 270) / 6 = 35.
        {"width 90, all roads", {1, 2, 3, 4}, 30, 605, 405, 205, 455, 295, 135},
        // Width 10: (600 - 10) / 2 = 295, (480 - 10) / 2 = 235.
        {"width 10, V0 and H0", {}, -50, 445, -1, -1, 335, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        for (int box : row.boxes) figures::SetRoad(f, box, true);
        figures::WidenBy(f, row.widen);
        ASSERT_EQ(f.fig.Shape3[0].width, 60.0f + row.widen);
        kadan::ClickControl(f, f.Command2);
        EXPECT_EQ(f.fig.Shape3[0].left, row.v0);
        if (row.v1 >= 0) {
            EXPECT_EQ(f.fig.Shape3[1].left, row.v1);
        }
        if (row.v2 >= 0) {
            EXPECT_EQ(f.fig.Shape3[2].left, row.v2);
        }
        EXPECT_EQ(f.fig.Shape4[0].top, row.h0);
        if (row.h1 >= 0) {
            EXPECT_EQ(f.fig.Shape4[1].top, row.h1);
        }
        if (row.h2 >= 0) {
            EXPECT_EQ(f.fig.Shape4[2].top, row.h2);
        }
    }
}

TEST(EvenSpacing, FromDraggedRoadsInAnyPlace) {
    // The result does not depend on where the roads were: the crossing and V1 dragged about.
    Form1 f;
    figures::StartWithRoads(f, {1, 3});
    figures::Drag(f, 600, 430, 77.25f, 61.0f);
    figures::DragV1By(f, -211.0f);
    kadan::ClickControl(f, f.Command2);
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
    EXPECT_EQ(f.fig.Shape3[1].left, 270.0f);
    EXPECT_EQ(f.fig.Shape4[0].top, 430.0f);
    EXPECT_EQ(f.fig.Shape4[1].top, 190.0f);
}

TEST(EvenSpacing, SecondPressChangesNothing) {
    struct Row {
        const char* scenario;
        std::vector<int> boxes;
        float widen;
    };
    const std::vector<Row> rows = {
        {"initial screen", {}, 0},
        {"all roads on", {1, 2, 3, 4}, 0},
        {"width 63, V1 and V2", {1, 2}, 3},
        {"width 90, H1 and H2", {3, 4}, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        for (int box : row.boxes) figures::SetRoad(f, box, true);
        if (row.widen != 0) figures::WidenBy(f, row.widen);
        kadan::ClickControl(f, f.Command2);
        const kadan::Figure once = f.fig;
        const kadan::BoardState state = f.state;
        kadan::ClickControl(f, f.Command2);
        EXPECT_EQ(f.fig, once);
        EXPECT_EQ(f.state, state);
    }
}

TEST(EvenSpacing, ReplacesMasksAndFollowingLabels) {
    Form1 f;
    figures::StartAllRoadsOn(f);
    kadan::ClickControl(f, f.Command2);
    // V0 620, V1 420, V2 220; H0 470, H1 310, H2 150.
    struct Pair {
        const kadan::LineFamily& family;
        int v;
        float x1, top;
    };
    const std::vector<Pair> pairs = {
        {f.fig.Line1, 0, 620, 470}, {f.fig.Line1, 1, 420, 470}, {f.fig.Line1, 2, 220, 470},
        {f.fig.Line4, 0, 620, 310}, {f.fig.Line4, 1, 420, 310}, {f.fig.Line4, 2, 220, 310},
        {f.fig.Line5, 0, 620, 150}, {f.fig.Line5, 1, 420, 150}, {f.fig.Line5, 2, 220, 150},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.x1);
        SCOPED_TRACE(p.top);
        EXPECT_EQ(p.family(2 * p.v).x1, p.x1);
        EXPECT_EQ(p.family(2 * p.v).x2, p.x1 + 57);
        EXPECT_EQ(p.family(2 * p.v).y1, p.top);
        EXPECT_EQ(p.family(2 * p.v + 1).x1, p.x1);
        EXPECT_EQ(p.family(2 * p.v + 1).y1, p.top + 59);
    }
    // Under V0: (60 - 50) / 2 + 620; beside H0: 60 / 2 + 470 - 15.
    EXPECT_EQ(f.fig.Label5[2].left, 625.0f);
    EXPECT_EQ(f.fig.Text1[0].left, 625.0f);
    EXPECT_EQ(f.fig.Label5[3].top, 485.0f);
    EXPECT_EQ(f.fig.Text1[1].top, 485.0f);
}

TEST(EvenSpacing, NeitherRefreshesTheSelectorNorTheReadouts) {
    Form1 f;
    figures::StartUp(f);
    // V0 at 240: no room for V1.
    figures::DragV0By(f, -330.0f);
    ASSERT_FALSE(f.Check3[1].enabled);
    figures::WidenBy(f, -10.0f);
    const std::string width = f.fig.Text1[0].text;
    const std::string area = f.fig.Text2.text;
    ASSERT_EQ(width, " .8333333");

    // V0 alone at width 50: 150 + 550 / 2 = 425, where V1 would fit.
    kadan::ClickControl(f, f.Command2);
    ASSERT_EQ(f.fig.Shape3[0].left, 425.0f);
    EXPECT_FALSE(f.Check3[1].enabled);
    EXPECT_EQ(f.fig.Text1[0].text, width);
    EXPECT_EQ(f.fig.Text2.text, area);

    figures::Hover(f, 820, 640);
    EXPECT_TRUE(f.Check3[1].enabled);
}

TEST(EvenSpacing, SwitchedOffRoadIsPlacedBySelectionNotBySpacing) {
    Form1 f;
    figures::StartUp(f);
    kadan::ClickControl(f, f.Command2);
    ASSERT_EQ(f.fig.Shape3[0].left, 420.0f);
    // Ticked after the spacing, V1 goes beside V0 (420 - 60 - 30), not into the left strip.
    figures::SetRoad(f, 1, true);
    EXPECT_EQ(f.fig.Shape3[1].left, 330.0f);
    EXPECT_EQ(f.fig.Shape3[0].left, 420.0f);
}

}  // namespace
