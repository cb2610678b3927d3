// The panel 「式」 on the board: its equation line follows the readouts, Enter shows the steps for
// the roads switched on, and applying the width is one far-edge width step with the checks of a
// drag. Figures start from the lesson's start (V0 570..630, H0 400..460) and are built by clicks
// and drags; expected geometry is worked out by hand.
#include "interaction/equation_panel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "figures.h"
#include "history/history.h"
#include "layout/layout.h"
#include "ui/form.h"

namespace {

using kadan::Form1;

void Type(Form1& f, const std::string& text) {
    f.equation.field = text;
}

TEST(EquationLineTest, FollowsTheReadoutsNotTheBoxes) {
    Form1 f;
    figures::StartUp(f);
    EXPECT_EQ(f.equation.line, "(10 − x)(8 − x) = 63");

    // Like the area readout, the line waits for the pointer to pass over the board.
    figures::SetRoad(f, 1, true);
    EXPECT_EQ(f.equation.line, "(10 − x)(8 − x) = 63");
    figures::Hover(f, 100, 650);
    EXPECT_EQ(f.equation.line, "(10 − 2x)(8 − x) = 56");

    figures::WidenBy(f, -10);  // width 50: (8 − 5/6)(10 − 5/3) = 59.72222
    EXPECT_EQ(f.equation.line, "(10 − 2x)(8 − x) = 59.72222");

    kadan::ClickControl(f, f.Command1);  // 初期画面
    EXPECT_EQ(f.equation.line, "(10 − x)(8 − x) = 63");
}

TEST(EquationStepsTest, EnterUsesTheRoadsSwitchedOnNow) {
    Form1 f;
    figures::StartUp(f);
    figures::SetRoad(f, 1, true);
    Type(f, "56");
    kadan::ShowEquationSteps(f);
    const std::vector<std::string> steps = {"2x² − 26x + 80 = 56",
                                            "x² − 13x + 12 = 0",
                                            "(x − 1)(x − 12) = 0",
                                            "x = 1, 12",
                                            "0 < x < 5 なので x = 1",
                                            "x = 12 は問題に適さない",
                                            "答 1 m"};
    EXPECT_EQ(f.equation.steps, steps);
    EXPECT_EQ(f.equation.message, "");
}

TEST(EquationStepsTest, BadInputSaysSoAndChangesNothingElse) {
    Form1 f;
    figures::StartUp(f);
    Type(f, "48");
    kadan::ShowEquationSteps(f);
    const kadan::Figure figure = f.fig;
    const std::vector<std::string> steps = f.equation.steps;

    for (const char* bad : {"", "abc", "0", "80", "48.125", "1234567"}) {
        Type(f, bad);
        kadan::ApplyEquationWidth(f);
        EXPECT_FALSE(f.equation.message.empty()) << bad;
        EXPECT_EQ(f.equation.steps, steps) << bad;
        EXPECT_EQ(f.fig, figure) << bad;
    }
}

TEST(ApplyWidthTest, FortyEightFromTheStartWidensAtTheFarEdges) {
    Form1 f;
    figures::StartUp(f);
    Type(f, "48");
    kadan::ApplyEquationWidth(f);

    const kadan::Figure& g = f.fig;
    EXPECT_EQ(g.Shape3[0].left, 570);
    EXPECT_EQ(g.Shape3[0].width, 120);  // V0 570..690
    EXPECT_EQ(g.Shape4[0].top, 400);
    EXPECT_EQ(g.Shape4[0].height, 120);  // H0 400..520
    EXPECT_EQ(g.Shape3[1].width, 120);   // hidden roads follow
    EXPECT_EQ(g.Shape4[2].height, 120);
    // Refreshed as after a drag: masks to 3 px short of V0's right edge and on H0's last row,
    // the width label centred under V0, the readouts recomputed.
    EXPECT_EQ(g.Line1(0).x2, 687);
    EXPECT_EQ(g.Line1(1).y1, 519);
    EXPECT_EQ(g.Label5[2].left, 605);
    EXPECT_EQ(g.Text1[0].text, " 2");
    EXPECT_EQ(g.Text2.text, " 48");
    EXPECT_EQ(f.equation.line, "(10 − x)(8 − x) = 48");
    EXPECT_EQ(f.equation.steps.back(), "答 2 m");
    EXPECT_EQ(f.equation.message, "道の幅を 2 m にしました");
}

TEST(ApplyWidthTest, SelectorAvailabilityFollows) {
    Form1 f;
    figures::StartUp(f);
    figures::DragV0By(f, -300);  // V0 at 270: V1 still fits at 180..240
    ASSERT_EQ(f.fig.Shape3[0].left, 270);
    ASSERT_TRUE(f.Check3[1].enabled);
    ASSERT_TRUE(f.Check3[2].enabled);

    Type(f, "48");
    kadan::ApplyEquationWidth(f);
    EXPECT_EQ(f.fig.Shape3[0].width, 120);
    // V1 would lie at 270 − 120 − 30 = 120, left of the bed; V2 at 180..300 would cover V0.
    EXPECT_FALSE(f.Check3[1].enabled);
    EXPECT_FALSE(f.Check3[2].enabled);
}

TEST(ApplyWidthTest, SurdRootRoundsToAWholePixel) {
    Form1 f;
    figures::StartUp(f);
    Type(f, "50");  // x = 9 − √51 = 1.85857: 111.51 px
    kadan::ApplyEquationWidth(f);
    EXPECT_EQ(f.fig.Shape3[0].width, 112);
    EXPECT_EQ(f.fig.Shape4[0].height, 112);
    EXPECT_EQ(f.equation.message, "道の幅を 約 1.87 m にしました");
}

TEST(ApplyWidthTest, IsOneUndoStep) {
    Form1 f;
    figures::StartUp(f);
    kadan::History h(f);
    Type(f, "48");
    h.Perform(kadan::ApplyEquationWidth);
    ASSERT_EQ(h.UndoCount(), 1u);

    ASSERT_TRUE(h.Undo());
    EXPECT_EQ(f.fig.Shape3[0].width, 60);
    EXPECT_EQ(f.fig.Shape4[0].height, 60);
    EXPECT_EQ(f.fig.Line1(0).x2, 627);
    EXPECT_EQ(f.equation.line, "(10 − x)(8 − x) = 63");  // follows the readout brought back
    EXPECT_EQ(f.equation.message, "");

    ASSERT_TRUE(h.Redo());
    EXPECT_EQ(f.fig.Shape3[0].width, 120);
    EXPECT_EQ(f.fig.Shape4[0].height, 120);
    EXPECT_EQ(f.equation.line, "(10 − x)(8 − x) = 48");
}

TEST(ApplyWidthTest, RefusedOrBadInputIsNoStep) {
    Form1 f;
    figures::StartUp(f);
    kadan::History h(f);
    for (const char* area : {"24", "abc"}) {  // x = 4 has no room; "abc" is no number
        Type(f, area);
        h.Perform(kadan::ApplyEquationWidth);
    }
    EXPECT_EQ(h.UndoCount(), 0u);
}

struct RefusalCase {
    std::string name;
    void (*build)(Form1&);
    std::string area;
    std::string message;
    bool evenOffered;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedWidthTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedWidthTest, WidthStaysAndThePanelSaysWhy) {
    const RefusalCase& c = GetParam();
    Form1 f;
    c.build(f);
    const kadan::Figure figure = f.fig;
    Type(f, c.area);
    kadan::ApplyEquationWidth(f);
    EXPECT_EQ(f.fig, figure);
    EXPECT_EQ(f.equation.message, c.message);
    EXPECT_EQ(f.equation.evenOffered, c.evenOffered);
    EXPECT_FALSE(f.equation.steps.empty());
}

constexpr const char* kEvenHelps = "。均等にすればこの幅にできます";

INSTANTIATE_TEST_SUITE_P(
    NoRoom, RefusedWidthTest,
    testing::Values(
        // x = 4: V0 570 + 240 = 810 passes the bed's right edge at 750. Centred, V0 330..570 and
        // H0 220..460 fit.
        RefusalCase{
            "V0 past the right edge", figures::StartUp, "24",
            std::string("幅を 4 m にすると縦の道が花壇の右の端からはみ出すので、幅はそのままです") +
                kEvenHelps,
            true},
        // V0 moved to 150 has room (150..390), H0 400 + 240 = 640 passes 580; V0 is taken
        // back with it.
        RefusalCase{
            "H0 past the bottom edge",
            [](Form1& f) {
                figures::StartUp(f);
                figures::DragV0By(f, -500);
            },
            "24",
            std::string("幅を 4 m にすると横の道が花壇の下の端からはみ出すので、幅はそのままです") +
                kEvenHelps,
            true},
        // (10 − 2x)(8 − x) = 36 gives x = 2; V1 at 480 + 120 = 600 passes V0's left edge at 570.
        RefusalCase{
            "V1 into V0", [](Form1& f) { figures::StartWithRoads(f, {1}); }, "36",
            std::string("幅を 2 m にすると縦の道どうしが重なるので、幅はそのままです") + kEvenHelps,
            true},
        // x = 9 − √80 = 0.0557: 3 px = 0.05 m, below the least width of 10 px; spacing cannot help.
        RefusalCase{"too narrow", figures::StartUp, "79",
                    "幅を 0.05 m にすると道が細くなりすぎるので、幅はそのままです", false},
        // 9x² − 54x + 77 = (3x − 7)(3x − 11) = 0 for S = 3 with 3×3 roads: 7/3 m = 140 px. V1 480 +
        // 140 = 620 runs into V0 at 570; three roads of 140 fit in 600 and 480.
        RefusalCase{
            "3×3 roads, 7/3 m", figures::StartAllRoadsOn, "3",
            std::string("幅を 約 2.33 m にすると縦の道どうしが重なるので、幅はそのままです") +
                kEvenHelps,
            true}));

TEST(EvenWidthTest, SpacesTheRoadsForTheWidthAsOneUndoStep) {
    Form1 f;
    figures::StartAllRoadsOn(f);
    kadan::History h(f);
    Type(f, "3");
    h.Perform(kadan::ApplyEquationWidth);
    ASSERT_TRUE(f.equation.evenOffered);
    ASSERT_EQ(h.UndoCount(), 0u);

    h.Perform(kadan::ApplyEvenEquationWidth);
    ASSERT_EQ(h.UndoCount(), 1u);
    // Strips of 600/3 and 480/3 with 140 px roads: gaps of 30 and 10 on either side of each.
    const kadan::Figure& g = f.fig;
    const float lefts[] = {580, 380, 180}, tops[] = {430, 270, 110};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.Shape3[i].left, lefts[i]) << "V" << i;
        EXPECT_EQ(g.Shape3[i].width, 140) << "V" << i;
        EXPECT_EQ(g.Shape4[i].top, tops[i]) << "H" << i;
        EXPECT_EQ(g.Shape4[i].height, 140) << "H" << i;
    }
    EXPECT_EQ(f.equation.message, "道を均等にして、道の幅を 約 2.33 m にしました");
    EXPECT_FALSE(f.equation.evenOffered);

    ASSERT_TRUE(h.Undo());
    EXPECT_EQ(g.Shape3[0].left, 570);
    EXPECT_EQ(g.Shape3[1].left, 480);
    EXPECT_EQ(g.Shape3[0].width, 60);
    EXPECT_EQ(g.Shape4[2].top, 130);
}

TEST(EvenWidthTest, ReadsTheFieldAgain) {
    Form1 f;
    figures::StartAllRoadsOn(f);
    Type(f, "3");
    kadan::ApplyEquationWidth(f);
    ASSERT_TRUE(f.equation.evenOffered);
    // The field was changed after the offer: it is read again, and refused as any bad input.
    const kadan::Figure figure = f.fig;
    Type(f, "abc");
    kadan::ApplyEvenEquationWidth(f);
    EXPECT_EQ(f.fig, figure);
    EXPECT_EQ(f.equation.message, "S には数を入力してください（例：48、63.5）");
    EXPECT_FALSE(f.equation.evenOffered);
}

TEST(StaleStepsTest, StepsFollowTheRoadsOfTheBoard) {
    Form1 f;
    figures::StartUp(f);
    Type(f, "48");
    kadan::ShowEquationSteps(f);
    ASSERT_EQ(f.equation.steps.front(), "x² − 18x + 80 = 48");

    // V1 switched on: once the line shows two vertical roads, so do the steps.
    figures::SetRoad(f, 1, true);
    figures::Hover(f, 100, 650);
    EXPECT_EQ(f.equation.line, "(10 − 2x)(8 − x) = 56");
    // (10 − 2x)(8 − x) = 48: x² − 13x + 16 = 0, D = 169 − 64 = 105.
    EXPECT_EQ(f.equation.steps.front(), "2x² − 26x + 80 = 48");
    EXPECT_EQ(f.equation.steps[1], "x² − 13x + 16 = 0");

    // 初期画面 with the field emptied: the steps go, and a note says why.
    Type(f, "");
    kadan::ClickControl(f, f.Command1);
    EXPECT_EQ(f.equation.line, "(10 − x)(8 − x) = 63");
    EXPECT_TRUE(f.equation.steps.empty());
    EXPECT_EQ(f.equation.message, "道が変わりました。S を入れて Enter を押してください");
}

TEST(StaleStepsTest, UndoBringsTheStepsBackInLine) {
    Form1 f;
    figures::StartUp(f);
    kadan::History h(f);
    h.Click(f.Check3[3]);  // H1 on
    figures::Hover(f, 100, 650);
    Type(f, "48");
    kadan::ShowEquationSteps(f);
    ASSERT_EQ(f.equation.steps.front(), "2x² − 28x + 80 = 48");  // (10 − x)(8 − 2x)
    ASSERT_TRUE(h.Undo());
    EXPECT_EQ(f.equation.steps.front(), "x² − 18x + 80 = 48");
}

TEST(EquationTextTest, PlainEquationAndSteps) {
    Form1 f;
    figures::StartUp(f);
    Type(f, "48");
    kadan::ShowEquationSteps(f);
    const kadan::EquationText text = kadan::EquationPanelText(f);
    EXPECT_EQ(text.equation, "(10 − x)(8 − x) = 63");
    EXPECT_EQ(text.steps.size(), 7u);
    EXPECT_EQ(text.steps.back(), "答 2 m");
}

}  // namespace
