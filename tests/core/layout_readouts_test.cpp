// The road width and area readouts: their number-to-text form, when the texts are recomputed, and
// the two boxes that show and hide them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Form1;

TEST(NumberToText, WritesLikeTheReadoutsShowIt) {
    struct Row {
        const char* scenario;
        float value;
        const char* text;
    };
    const std::vector<Row> rows = {
        {"width 60 px: 1 m", static_cast<float>(60.0 / 60.0), " 1"},
        {"width 50 px: no zero before the point", static_cast<float>(50.0 / 60.0), " .8333333"},
        {"width 66 px", static_cast<float>(66.0 / 60.0), " 1.1"},
        {"width 70 px: seven significant digits", static_cast<float>(70.0 / 60.0), " 1.166667"},
        {"width 10 px, the narrowest", static_cast<float>(10.0 / 60.0), " .1666667"},
        {"width 90 px", static_cast<float>(90.0 / 60.0), " 1.5"},
        {"area at the start", 63.0f, " 63"},
        {"area at width 50", static_cast<float>((8.0 - 50.0 / 60.0) * (10.0 - 50.0 / 60.0)),
         " 65.69444"},
        {"area with two vertical roads", 56.0f, " 56"},
        {"zero", 0.0f, " 0"},
        {"negative whole", -3.0f, "-3"},
        {"negative fraction", -2.25f, "-2.25"},
        {"negative below 1", -0.5f, "-.5"},
        {"small area that fits plain", 0.05f, " .05"},
        {"small area with three digits", 0.125f, " .125"},
        // Below .1 the plain form still carries seven significant digits, so a box too narrow
        // for the whole text shows how small the number is.
        {"tiny area: plain, eight places", 0.012345678f, " .01234568"},
        {"tinier area: plain, nine places", 0.0012345678f, " .001234568"},
        // 244/3600: the bed's remnant with the crossing in a corner and the width at 478 px.
        {"area at width 478", 244.0f / 3600.0f, " .06777778"},
        // 1/6000 = .000166666...
        {"a sixth of a ten-thousandth", 1.0f / 6000.0f, " .0001666667"},
        {"a millionth", 1e-6f, " .000001"},
        {"negative tiny", -0.000125f, "-.000125"},
        // 12345678 rounds to 1234568 at the seventh digit; the place is kept by a zero.
        {"beyond seven whole digits: no exponent", 12345678.0f, " 12345680"},
        {"rounding to seven digits carries into a whole number", 1.99999988f, " 2"},
        {"the largest float below 1 keeps seven nines", 0.99999994f, " .9999999"},
        {"three-digit area", 480.0f / 4.0f, " 120"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        EXPECT_EQ(kadan::NumberToText(row.value), row.text);
    }
}

// Texts after one move over the board, from figures reached by drags and clicks.
TEST(Readouts, AMoveComputesWidthAndArea) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
        const char* width;
        const char* area;
    };
    const std::vector<Row> rows = {
        {"initial screen", [](Form1&) {}, " 1", " 63"},
        // (8 - 5/6)(10 - 5/6) = 43/6 * 55/6 = 65.694444...
        {"width 50", [](Form1& f) { figures::WidenBy(f, -10.0f); }, " .8333333", " 65.69444"},
        // 6.9 * 8.9 = 61.41
        {"width 66", [](Form1& f) { figures::WidenBy(f, 6.0f); }, " 1.1", " 61.41"},
        // 41/6 * 53/6 = 2173/36 = 60.36111...
        {"width 70", [](Form1& f) { figures::WidenBy(f, 10.0f); }, " 1.166667", " 60.36111"},
        // 47/6 * 59/6 = 2773/36 = 77.02777...
        {"width 10, the narrowest", [](Form1& f) { figures::WidenBy(f, -50.0f); }, " .1666667",
         " 77.02778"},
        // (8 - 1)(10 - 2)
        {"V1 on", [](Form1& f) { figures::SetRoad(f, 1, true); }, " 1", " 56"},
        {"V2 on", [](Form1& f) { figures::SetRoad(f, 2, true); }, " 1", " 56"},
        // (8 - 2)(10 - 1)
        {"H1 on", [](Form1& f) { figures::SetRoad(f, 3, true); }, " 1", " 54"},
        // (8 - 3)(10 - 3)
        {"all roads on",
         [](Form1& f) {
             for (int box = 1; box <= 4; ++box) figures::SetRoad(f, box, true);
         },
         " 1", " 35"},
        // (8 - 4.5)(10 - 4.5)
        {"all roads on, width 90",
         [](Form1& f) {
             for (int box = 1; box <= 4; ++box) figures::SetRoad(f, box, true);
             figures::WidenBy(f, 30.0f);
         },
         " 1.5", " 19.25"},
        // A road switched off no longer counts.
        {"V1 on then off",
         [](Form1& f) {
             figures::SetRoad(f, 1, true);
             figures::SetRoad(f, 1, false);
         },
         " 1", " 63"},
        // The crossing in corner A, then V0's right edge out to 628: x = 478/60, and
        // (8 - 478/60)(10 - 478/60) = 2/60 * 122/60 = 244/3600.
        {"tiny area, crossing in corner A and width 478",
         [](Form1& f) {
             figures::Drag(f, 600, 430, -500, -500);
             figures::WidenBy(f, 418.0f, 300.0f);
         },
         " 7.966667", " .06777778"},
        // Position does not matter, only width and count.
        {"crossing dragged to a corner", [](Form1& f) { figures::Drag(f, 600, 430, 300, 300); },
         " 1", " 63"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        figures::Hover(f, 820, 640);
        EXPECT_EQ(f.fig.Text1[0].text, row.width);
        EXPECT_EQ(f.fig.Text1[1].text, row.width);
        EXPECT_EQ(f.fig.Text2.text, row.area);
        // Computed while hidden; the boxes only show them.
        EXPECT_FALSE(f.fig.Text1[0].visible);
        EXPECT_FALSE(f.fig.Text2.visible);
    }
}

// One drag of V0's right edge that comes back to widths it had a few steps before, past more
// widths than a readout keeps texts of: each step reads its own width and area.
TEST(Readouts, ADragBackAndForthReadsEachWidthAgain) {
    struct Step {
        float x;  // V0's right edge grabbed at 625, so the width is 60 + x - 625
        const char* width;
        const char* area;
    };
    const Step steps[] = {
        {635, " 1.166667", " 60.36111"},  // 70: 41/6 * 53/6
        {615, " .8333333", " 65.69444"},  // 50: 43/6 * 55/6
        {631, " 1.1", " 61.41"},          // 66: 6.9 * 8.9
        {625, " 1", " 63"},
        {655, " 1.5", " 55.25"},  // 90: 6.5 * 8.5
        {635, " 1.166667", " 60.36111"},
        {625, " 1", " 63"},
        {615, " .8333333", " 65.69444"},
        {655, " 1.5", " 55.25"},
        {631, " 1.1", " 61.41"},
    };
    Form1 f;
    figures::StartUp(f);
    kadan::MouseDown(f, kadan::kLeftButton, 0, 625, 300);
    ASSERT_EQ(f.state.dragMode, kadan::DragCode::RightEdgeV0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        kadan::MouseMove(f, kadan::kLeftButton, 0, step.x, 300);
        EXPECT_EQ(f.fig.Text1[0].text, step.width);
        EXPECT_EQ(f.fig.Text1[1].text, step.width);
        EXPECT_EQ(f.fig.Text2.text, step.area);
    }
}

TEST(Readouts, BothWidthReadoutsCarryTheSameTextThroughADrag) {
    Form1 f;
    figures::StartUp(f);
    kadan::MouseDown(f, kadan::kLeftButton, 0, 625, 300);
    ASSERT_EQ(f.state.dragMode, kadan::DragCode::RightEdgeV0);
    const float steps[] = {3, 7, -20, -1.5f, 11, 0.25f, -30, 40};
    float x = 625;
    for (float step : steps) {
        x += step;
        kadan::MouseMove(f, kadan::kLeftButton, 0, x, 300);
        SCOPED_TRACE(f.fig.Shape3[0].width);
        EXPECT_EQ(f.fig.Text1[1].text, f.fig.Text1[0].text);
        EXPECT_EQ(f.fig.Text1[0].text.front(), ' ');
    }
    kadan::MouseUp(f, kadan::kLeftButton, 0, x, 300);
}

// Only the drag cycle recomputes the texts; changes made by the controls leave them stale.
TEST(Readouts, StaleUntilThePointerNextMoves) {
    struct Row {
        const char* scenario;
        void (*act)(Form1&);
        const char* areaAfterMove;
    };
    const std::vector<Row> rows = {
        {"V1 ticked on the selector", [](Form1& f) { figures::SetRoad(f, 1, true); }, " 56"},
        {"H1 and H2 ticked",
         [](Form1& f) {
             figures::SetRoad(f, 3, true);
             figures::SetRoad(f, 4, true);
         },
         " 45"},
        {"even spacing", [](Form1& f) { kadan::ClickControl(f, f.Command2); }, " 63"},
        {"readouts shown",
         [](Form1& f) {
             kadan::ClickControl(f, f.Check1);
             kadan::ClickControl(f, f.Check2);
         },
         " 63"},
        {"grid toggled", [](Form1& f) { kadan::ClickControl(f, f.Command4); }, " 63"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        // The reset's texts, without the leading blank a computed text carries.
        row.act(f);
        EXPECT_EQ(f.fig.Text1[0].text, "1");
        EXPECT_EQ(f.fig.Text1[1].text, "1");
        EXPECT_EQ(f.fig.Text2.text, "63");
        figures::Hover(f, 820, 640);
        EXPECT_EQ(f.fig.Text1[0].text, " 1");
        EXPECT_EQ(f.fig.Text2.text, row.areaAfterMove);
    }
}

TEST(Readouts, ComputedTextsStayThroughSelectionUntilTheNextMove) {
    Form1 f;
    figures::StartUp(f);
    figures::WidenBy(f, -10.0f);
    ASSERT_EQ(f.fig.Text2.text, " 65.69444");
    figures::SetRoad(f, 1, true);
    EXPECT_EQ(f.fig.Text2.text, " 65.69444");
    kadan::ClickControl(f, f.Command2);
    EXPECT_EQ(f.fig.Text2.text, " 65.69444");
    // (8 - 5/6)(10 - 10/6) = 43/6 * 50/6 = 59.72222...
    figures::Hover(f, 820, 640);
    EXPECT_EQ(f.fig.Text2.text, " 59.72222");
}

TEST(Readouts, ResetPutsBackTheStartTexts) {
    Form1 f;
    figures::StartWithRoads(f, {1, 3});
    figures::WidenBy(f, 10.0f);
    ASSERT_EQ(f.fig.Text1[0].text, " 1.166667");
    kadan::ClickControl(f, f.Command1);
    EXPECT_EQ(f.fig.Text1[0].text, "1");
    EXPECT_EQ(f.fig.Text1[1].text, "1");
    EXPECT_EQ(f.fig.Text2.text, "63");
}

TEST(ReadoutBoxes, ShowAndHide) {
    struct Row {
        const char* scenario;
        int check1Clicks, check2Clicks;
        bool widthShown, areaShown;
    };
    const std::vector<Row> rows = {
        {"nothing clicked", 0, 0, false, false},
        {"道の幅 once", 1, 0, true, false},
        {"面　積 once", 0, 1, false, true},
        {"both once", 1, 1, true, true},
        {"道の幅 twice", 2, 0, false, false},
        {"面　積 twice", 0, 2, false, false},
        {"道の幅 three times, 面　積 twice", 3, 2, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        for (int i = 0; i < row.check1Clicks; ++i) kadan::ClickControl(f, f.Check1);
        for (int i = 0; i < row.check2Clicks; ++i) kadan::ClickControl(f, f.Check2);
        EXPECT_EQ(f.fig.Text1[0].visible, row.widthShown);
        EXPECT_EQ(f.fig.Text1[1].visible, row.widthShown);
        EXPECT_EQ(f.fig.Text2.visible, row.areaShown);
        EXPECT_EQ(f.Check1.value, row.widthShown ? 1 : 0);
        EXPECT_EQ(f.Check2.value, row.areaShown ? 1 : 0);
        // Showing is not recomputing.
        EXPECT_EQ(f.fig.Text2.text, "63");
        // The labels under the readouts stay; the boxes cover them when shown.
        EXPECT_TRUE(f.fig.Label5[2].visible);
        EXPECT_TRUE(f.fig.Label5[3].visible);
        EXPECT_EQ(f.fig.Text1[0].left, f.fig.Label5[2].left);
        EXPECT_EQ(f.fig.Text1[1].top, f.fig.Label5[3].top);
    }
}

TEST(ReadoutBoxes, ResetHidesThemAndClearsTheBoxes) {
    Form1 f;
    figures::StartUp(f);
    kadan::ClickControl(f, f.Check1);
    kadan::ClickControl(f, f.Check2);
    kadan::ClickControl(f, f.Command1);
    EXPECT_FALSE(f.fig.Text1[0].visible);
    EXPECT_FALSE(f.fig.Text1[1].visible);
    EXPECT_FALSE(f.fig.Text2.visible);
    EXPECT_EQ(f.Check1.value, 0);
    EXPECT_EQ(f.Check2.value, 0);
}

}  // namespace
