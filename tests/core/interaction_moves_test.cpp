// Moving a road by its body (codes 1-6) and a crossing (codes 90-98). Every row starts from the
// lesson's starting figure: the bed from (150, 100) to (750, 580), V0 at left 570, H0 at top 400,
// width 60. Switched on, V1 comes at left 480, V2 at 180, H1 at top 310, H2 at 130; a road never
// switched on keeps the place the window's layout gave it (V1 752, V2 816, H1 136, H2 208).
// Expected positions are worked out by hand from the stops, in the order they apply.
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

// One row plays a list of drag steps on the starting figure and gives the place of all six roads
// afterwards, not just of the one dragged. A row therefore also fails when a drag shifts a
// neighbour or a road that is switched off.
struct MoveCase {
    std::string name;
    unsigned roads;
    // Each step is a drag code and a displacement in x and y, and it starts from the figure the
    // steps before it left. In "V1 is held by V0 where V0 now is", V1 goes from 480 to 380, V0
    // from 570 to 510, and V1 +100 would reach 480 but stops at 510 - 60 = 450.
    std::vector<Step> steps;
    // A road that was never switched on is listed at its layout place, V1 at 752 for example, and
    // one switched on and off again at the place it got when it came on, 480.
    std::array<float, 3> lefts;  // V0, V1, V2 after the last step
    std::array<float, 3> tops;   // H0, H1, H2
    // A road switched off keeps its coordinates but no longer stops the others: V0 -500 passes a
    // hidden V1 at 480 and ends at the bed's edge, 150, where a visible V1 would have held it at
    // 539.
    unsigned thenOff = 0;        // switched off again before the drag
};

// Makes GoogleTest name the row in a failure instead of dumping its bytes; it is found through the
// namespace of MoveCase and has to stay there.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

// The body shared by both suites below. It returns void because the ASSERT macros leave a function
// with a plain return and would not compile in one that returns a value.
void RunMoves(const MoveCase& c) {
    // A new form for each row: the stops depend on where every visible road stands, so a figure
    // left over from another row would change the results.
    kadan::Form1 f;
    kadan::FormLoad(f);
    // Roads go on before they go off, and both before the drags. A road gets its place in the bed
    // when it is switched on, so a row with kV1 in both masks has V1 hidden at 480 and not at 752.
    ASSERT_NO_FATAL_FAILURE(ClickRoadBoxes(f, c.roads, 1));
    ASSERT_NO_FATAL_FAILURE(ClickRoadBoxes(f, c.thenOff, 0));
    // If a step fails fatally, the wrapper returns here, and the positions of a half played row
    // are not compared.
    ASSERT_NO_FATAL_FAILURE(RunDrags(f, c.steps));

    // Index 0 is the road that is there from the start, 1 and 2 the ones that can be switched on;
    // the lefts and tops of a row use the same order.
    const auto& v = f.fig.Shape3;
    const auto& h = f.fig.Shape4;
    // Exact comparison of floats is fine here: the positions are whole or half pixels, which a
    // float holds without error. 570 + 10.5 + 10.5 is exactly 591.
    EXPECT_EQ(v[0].left, c.lefts[0]) << "V0.left";
    EXPECT_EQ(v[1].left, c.lefts[1]) << "V1.left";
    EXPECT_EQ(v[2].left, c.lefts[2]) << "V2.left";
    EXPECT_EQ(h[0].top, c.tops[0]) << "H0.top";
    EXPECT_EQ(h[1].top, c.tops[1]) << "H1.top";
    EXPECT_EQ(h[2].top, c.tops[2]) << "H2.top";
    // Moves never touch a size, nor the fixed coordinates.
    for (int i = 0; i < 3; ++i) {
        // Checked for all three roads of each direction, switched on or not. The stops in the
        // tables are worked out with this width, such as 750 - 60 = 690 for V0 at the right edge,
        // so a changed size would upset them too.
        EXPECT_EQ(v[i].width, 60.0f) << "V" << i;
        // A vertical road always starts at the top of the bed, 100, also when a crossing drag has
        // a vertical part.
        EXPECT_EQ(v[i].top, 100.0f) << "V" << i;
        EXPECT_EQ(h[i].height, 60.0f) << "H" << i;
        // Likewise a horizontal road stays at the bed's left edge, 150, whatever the sideways part
        // of the drag.
        EXPECT_EQ(h[i].left, 150.0f) << "H" << i;
    }
}

// Where the layout leaves the four extra roads until they are switched on. These differ from the
// places they come on at (480, 180, 310 and 130), so a row that expects kV1Off also shows that V1
// was not brought in by the drag.
constexpr float kV1Off = 752, kV2Off = 816, kH1Off = 136, kH2Off = 208;

// ----- Moving a road -----

const std::vector<MoveCase> kRoadMoves = {
    // Code 1, V0.
    {"V0 -500 stops at the bed's left edge",
     0,
     {{1, -500, 0}},
     {150, kV1Off, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 +300 stops at the bed's right edge",
     0,
     {{1, 300, 0}},
     {690, kV1Off, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 +120 ends exactly on the right edge",
     0,
     {{1, 120, 0}},
     {690, kV1Off, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 exactly on the left edge is left there",
     0,
     {{1, -420, 0}, {1, 0, 0}},
     {150, kV1Off, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 -100 onto V1 overlaps it by 1 px",
     kV1,
     {{1, -100, 0}},
     {539, 480, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 -30 touching V1 is not stopped",
     kV1,
     {{1, -30, 0}},
     {540, 480, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 -500 with V2 only stops 1 px inside V2",
     kV2,
     {{1, -500, 0}},
     {239, kV1Off, 180},
     {400, kH1Off, kH2Off}},
    {"V0 -500 with V1 and V2 is held by V1",
     kV1 | kV2,
     {{1, -500, 0}},
     {539, 480, 180},
     {400, kH1Off, kH2Off}},
    {"V0 passes over a hidden V1",
     kV1,
     {{1, -500, 0}},
     {150, 480, kV2Off},
     {400, kH1Off, kH2Off},
     kV1},
    {"V0 passes a hidden V1 and stops at V2",
     kV1 | kV2,
     {{1, -500, 0}},
     {239, 480, 180},
     {400, kH1Off, kH2Off},
     kV1},
    {"V0 at 690 pushed on by 10 stays",
     0,
     {{1, 120, 0}, {1, 10, 0}},
     {690, kV1Off, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 at 690 comes back at once",
     0,
     {{1, 120, 0}, {1, 10, 0}, {1, -10, 0}},
     {680, kV1Off, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 follows fractional x exactly",
     0,
     {{1, 10.5f, 0}, {1, 10.5f, 0}},
     {591, kV1Off, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V0 ignores vertical movement", 0, {{1, 0, 50}}, {570, kV1Off, kV2Off}, {400, kH1Off, kH2Off}},
    // Code 2, H0.
    {"H0 +300 stops at the bed's bottom edge",
     0,
     {{2, 0, 300}},
     {570, kV1Off, kV2Off},
     {520, kH1Off, kH2Off}},
    {"H0 -500 stops at the bed's top edge",
     0,
     {{2, 0, -500}},
     {570, kV1Off, kV2Off},
     {100, kH1Off, kH2Off}},
    {"H0 exactly on the bottom edge is left there",
     0,
     {{2, 0, 120}, {2, 0, 0}},
     {570, kV1Off, kV2Off},
     {520, kH1Off, kH2Off}},
    {"H0 -100 onto H1 overlaps it by 1 px",
     kH1,
     {{2, 0, -100}},
     {570, kV1Off, kV2Off},
     {369, 310, kH2Off}},
    {"H0 -30 touching H1 is not stopped",
     kH1,
     {{2, 0, -30}},
     {570, kV1Off, kV2Off},
     {370, 310, kH2Off}},
    {"H0 -400 with H2 only stops 1 px inside H2",
     kH2,
     {{2, 0, -400}},
     {570, kV1Off, kV2Off},
     {189, kH1Off, 130}},
    {"H0 -400 with H1 and H2 is held by H1",
     kH1 | kH2,
     {{2, 0, -400}},
     {570, kV1Off, kV2Off},
     {369, 310, 130}},
    {"H0 passes over a hidden H1",
     kH1,
     {{2, 0, -400}},
     {570, kV1Off, kV2Off},
     {100, 310, kH2Off},
     kH1},
    // The displacement is y - lastY with lastY rounded: pressed at y 420, the pointer moves to
    // 430.5 (H0 +10.5, remembered as 430) and on to 441 (H0 +11, not +10.5).
    {"H0 measured from the rounded lastY",
     0,
     {{2, 0, 10.5f}, {2, 0, 10.5f}},
     {570, kV1Off, kV2Off},
     {421.5f, kH1Off, kH2Off}},
    // Code 3, V1.
    {"V1 -100 moves freely", kV1, {{3, -100, 0}}, {570, 380, kV2Off}, {400, kH1Off, kH2Off}},
    {"V1 +50 stops touching V0", kV1, {{3, 50, 0}}, {570, 510, kV2Off}, {400, kH1Off, kH2Off}},
    {"V1 +30 ends exactly touching V0",
     kV1,
     {{3, 30, 0}},
     {570, 510, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V1 -500 stops at the bed's left edge",
     kV1,
     {{3, -500, 0}},
     {570, 150, kV2Off},
     {400, kH1Off, kH2Off}},
    {"V1 -500 with V2 stops 1 px inside V2",
     kV1 | kV2,
     {{3, -500, 0}},
     {570, 239, 180},
     {400, kH1Off, kH2Off}},
    {"V1 is held by V0 where V0 now is",
     kV1,
     {{3, -100, 0}, {1, -60, 0}, {3, 100, 0}},
     {510, 450, kV2Off},
     {400, kH1Off, kH2Off}},
    // Code 4, V2.
    {"V2 +100 moves freely", kV2, {{4, 100, 0}}, {570, kV1Off, 280}, {400, kH1Off, kH2Off}},
    {"V2 +400 with V1 stops touching V1",
     kV1 | kV2,
     {{4, 400, 0}},
     {570, 480, 420},
     {400, kH1Off, kH2Off}},
    {"V2 +241 with V1 stops touching V1",
     kV1 | kV2,
     {{4, 241, 0}},
     {570, 480, 420},
     {400, kH1Off, kH2Off}},
    {"V2 +240 ends exactly touching V1",
     kV1 | kV2,
     {{4, 240, 0}},
     {570, 480, 420},
     {400, kH1Off, kH2Off}},
    {"V2 +500 without V1 stops touching V0",
     kV2,
     {{4, 500, 0}},
     {570, kV1Off, 510},
     {400, kH1Off, kH2Off}},
    {"V2 +400 past a hidden V1 stops at V0",
     kV1 | kV2,
     {{4, 400, 0}},
     {570, 480, 510},
     {400, kH1Off, kH2Off},
     kV1},
    {"V2 -100 stops at the bed's left edge",
     kV2,
     {{4, -100, 0}},
     {570, kV1Off, 150},
     {400, kH1Off, kH2Off}},
    // Code 5, H1.
    {"H1 -100 moves freely", kH1, {{5, 0, -100}}, {570, kV1Off, kV2Off}, {400, 210, kH2Off}},
    {"H1 -150 with H2 stops 1 px inside H2",
     kH1 | kH2,
     {{5, 0, -150}},
     {570, kV1Off, kV2Off},
     {400, 189, 130}},
    {"H1 +150 stops touching H0", kH1, {{5, 0, 150}}, {570, kV1Off, kV2Off}, {400, 340, kH2Off}},
    {"H1 +30 ends exactly touching H0",
     kH1,
     {{5, 0, 30}},
     {570, kV1Off, kV2Off},
     {400, 340, kH2Off}},
    {"H1 -300 stops at the bed's top edge",
     kH1,
     {{5, 0, -300}},
     {570, kV1Off, kV2Off},
     {400, 100, kH2Off}},
    // Code 6, H2.
    {"H2 +100 moves freely", kH2, {{6, 0, 100}}, {570, kV1Off, kV2Off}, {400, kH1Off, 230}},
    {"H2 +200 with H1 stops 1 px short of H1",
     kH1 | kH2,
     {{6, 0, 200}},
     {570, kV1Off, kV2Off},
     {400, 310, 249}},
    {"H2 at 249 +1 touches H1",
     kH1 | kH2,
     {{6, 0, 200}, {6, 0, 1}},
     {570, kV1Off, kV2Off},
     {400, 310, 250}},
    {"H2 at 249 +2 goes back to 249",
     kH1 | kH2,
     {{6, 0, 200}, {6, 0, 2}},
     {570, kV1Off, kV2Off},
     {400, 310, 249}},
    {"H2 +300 without H1 stops touching H0",
     kH2,
     {{6, 0, 300}},
     {570, kV1Off, kV2Off},
     {400, kH1Off, 340}},
    {"H2 +300 past a hidden H1 stops at H0",
     kH1 | kH2,
     {{6, 0, 300}},
     {570, kV1Off, kV2Off},
     {400, 310, 340},
     kH1},
    {"H2 -100 stops at the bed's top edge",
     kH2,
     {{6, 0, -100}},
     {570, kV1Off, kV2Off},
     {400, kH1Off, 100}},
};

// The stops for one road differ by a pixel with the direction. Moving towards a smaller
// coordinate, V0 is held 1 px inside its neighbour: V1 ends at 480 + 60 = 540, so V0 rests at 539.
// Moving the other way V1 rests exactly touching V0, at 570 - 60 = 510. H2 below H1 is the
// exception: it may reach 310 - 60 = 250, but a step past that puts it back to 249.
class MoveRoad : public testing::TestWithParam<MoveCase> {};

// A stop acts on the place the step would reach, so a road pushed against the edge does not store
// up the excess. V0 at 690 pushed on by 10 stays at 690, and the next -10 brings it to 680 at
// once.
TEST_P(MoveRoad, RoadRestsAtItsStops) {
    // Not wrapped in ASSERT_NO_FATAL_FAILURE, since nothing follows that would have to be skipped
    // after a failure.
    RunMoves(GetParam());
}

// A row added to the table becomes a test without further code, but its name must still differ
// from the others after TestName has turned it into a valid test name.
INSTANTIATE_TEST_SUITE_P(Stops, MoveRoad, testing::ValuesIn(kRoadMoves),
                         [](const auto& info) { return TestName(info.param.name); });

// ----- Moving a crossing -----

const std::vector<MoveCase> kCrossingMoves = {
    {"90 into the bottom right corner",
     0,
     {{90, 300, 300}},
     {690, kV1Off, kV2Off},
     {520, kH1Off, kH2Off}},
    {"90 into the top left corner",
     0,
     {{90, -500, -500}},
     {150, kV1Off, kV2Off},
     {100, kH1Off, kH2Off}},
    {"90 sideways only", 0, {{90, 30, 0}}, {600, kV1Off, kV2Off}, {400, kH1Off, kH2Off}},
    {"90 at 690 V0 held while H0 follows",
     0,
     {{90, 120, 0}, {90, 10, 10}},
     {690, kV1Off, kV2Off},
     {410, kH1Off, kH2Off}},
    {"90 at 690 both come back at once",
     0,
     {{90, 120, 0}, {90, 10, 10}, {90, -10, -10}},
     {680, kV1Off, kV2Off},
     {400, kH1Off, kH2Off}},
    {"90 still move on the bounds leaves them",
     0,
     {{90, -420, -300}, {90, 0, 0}},
     {150, kV1Off, kV2Off},
     {100, kH1Off, kH2Off}},
    // Each crossing carried a little way inside the bed, no stop firing.
    {"91 moves freely", kV1, {{91, -50, -50}}, {570, 430, kV2Off}, {350, kH1Off, kH2Off}},
    {"92 moves freely", kV2, {{92, 40, 20}}, {570, kV1Off, 220}, {420, kH1Off, kH2Off}},
    {"93 moves freely", kH1, {{93, -40, 20}}, {530, kV1Off, kV2Off}, {400, 330, kH2Off}},
    {"94 moves freely", kH2, {{94, -30, 30}}, {540, kV1Off, kV2Off}, {400, kH1Off, 160}},
    {"95 moves freely", kV1 | kH1, {{95, -30, -40}}, {570, 450, kV2Off}, {400, 270, kH2Off}},
    {"96 moves freely", kV1 | kH2, {{96, -20, 20}}, {570, 460, kV2Off}, {400, kH1Off, 150}},
    {"97 moves freely", kV2 | kH1, {{97, 20, 20}}, {570, kV1Off, 200}, {400, 330, kH2Off}},
    {"98 moves freely", kV2 | kH2, {{98, 10, 10}}, {570, kV1Off, 190}, {400, kH1Off, 140}},
    {"91 V1 stops touching V0", kV1, {{91, 50, 30}}, {570, 510, kV2Off}, {430, kH1Off, kH2Off}},
    {"92 V2 stops 1 px short of V1",
     kV1 | kV2,
     {{92, 400, 0}},
     {570, 480, 419},
     {400, kH1Off, kH2Off}},
    {"92 V2 without V1 stops touching V0",
     kV2,
     {{92, 500, 0}},
     {570, kV1Off, 510},
     {400, kH1Off, kH2Off}},
    {"92 H0 held by H1", kV2 | kH1, {{92, 0, -100}}, {570, kV1Off, 180}, {369, 310, kH2Off}},
    {"93 V0 free while H1 stops at H0",
     kH1,
     {{93, -100, 100}},
     {470, kV1Off, kV2Off},
     {400, 340, kH2Off}},
    {"93 V0 held by V1 while H1 follows",
     kV1 | kH1,
     {{93, -100, -100}},
     {539, 480, kV2Off},
     {400, 210, kH2Off}},
    {"94 H2 stops at the bed's top edge",
     kH2,
     {{94, 0, -50}},
     {570, kV1Off, kV2Off},
     {400, kH1Off, 100}},
    {"95 V1 and H1 stop at V0 and H0",
     kV1 | kH1,
     {{95, 50, 150}},
     {570, 510, kV2Off},
     {400, 340, kH2Off}},
    {"96 V1 at the left edge H2 at H0",
     kV1 | kH2,
     {{96, -400, 300}},
     {570, 150, kV2Off},
     {400, kH1Off, 340}},
    {"97 V2 short of V1 H1 at the top edge",
     kV1 | kV2 | kH1,
     {{97, 300, -300}},
     {570, 480, 419},
     {400, 100, kH2Off}},
    {"98 H2 short of H1 while V2 stays",
     kV2 | kH1 | kH2,
     {{98, 0, 200}},
     {570, kV1Off, 180},
     {400, 310, 249}},
    {"98 both 1 px short of V1 and H1",
     kV1 | kV2 | kH1 | kH2,
     {{98, 400, 200}},
     {570, 480, 419},
     {400, 310, 249}},
    {"98 still move on the bounds leaves them",
     kV2 | kH2,
     {{98, -30, -30}, {98, 0, 0}},
     {570, kV1Off, 150},
     {400, kH1Off, 100}},
};

// A crossing moves one vertical and one horizontal road, and each is stopped on its own: with code
// 93 and a step of (-100, 100), V0 goes freely to 470 while H1, bound for 410, is held at 400 - 60
// = 340. The stops are not all those of the single moves. V2 pushed against V1 by code 92 rests at
// 480 - 60 - 1 = 419, where code 4 leaves it touching at 420, so the numbers of one table cannot
// be copied into the other.
class MoveCrossing : public testing::TestWithParam<MoveCase> {};

// Codes 90, 93 and 94 carry V0 with H0, H1 and H2; 91, 95 and 96 do the same for V1, and 92, 97
// and 98 for V2. The numbers do not run in a plain grid, so a new row should take its code from
// this list. The roads the code does not name must stay where they were.
TEST_P(MoveCrossing, BothRoadsRestAtTheirStops) {
    RunMoves(GetParam());
}

// Uses the same instance name as the suite above; the two do not clash because the suite name,
// MoveCrossing or MoveRoad, is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Stops, MoveCrossing, testing::ValuesIn(kCrossingMoves),
                         [](const auto& info) { return TestName(info.param.name); });

}  // namespace
