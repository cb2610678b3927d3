// The memo pen: memo mode and its controls, the four pens, the strokes it leaves on the board's
// raster layer (recorded here instead of painted), the eraser marker and clearing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/board.h"
#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "memo/memo.h"
#include "ui/form.h"

namespace {

using kadan::PointerShape;
using kadan::Rgb;

constexpr int kLeft = kadan::kLeftButton;
constexpr int kRight = kadan::kRightButton;
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Equality compares the floats exactly, with no tolerance, so the coordinates a test expects must
// be values that a float holds exactly, such as 200.5 or 310.75.
struct Segment {
    float x1, y1, x2, y2;
    Rgb color;
    int width;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. The int{}
// conversions make the colour channels print as numbers even if they are stored as a
// character-sized type.
void PrintTo(const Segment& s, std::ostream* os) {
    *os << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ") rgb("
        << int{s.color.r} << "," << int{s.color.g} << "," << int{s.color.b} << ") w" << s.width;
}

class RecordingRaster final : public kadan::RasterLayer {
  public:
    // Stores the arguments just as the form passes them, without rounding or clipping, so tests
    // can check the exact path and pen handed to the layer.
    void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) override {
        segments.push_back({x1, y1, x2, y2, color, width});
    }
    // Dropping the segments makes the vector stand for what would still be visible, while the
    // count shows a wipe even when nothing had been drawn.
    void Clear() override {
        ++clears;
        segments.clear();
    }

    std::vector<Segment> segments;  // drawn since the last clear
    int clears = 0;
};

class MemoPen : public testing::Test {
  protected:
    // The raster is attached before FormLoad, so a clear during loading would be counted too.
    // Tests that check clears therefore compare with a count taken just before the step in
    // question.
    void SetUp() override {
        f.kokuban.raster = &raster;
        kadan::FormLoad(f);
    }

    void ClickMemo() { kadan::ClickControl(f, f.Command5[0]); }
    void ClickClear() { kadan::ClickControl(f, f.Command5[1]); }
    // The index is 0 for red, 1 for blue, 2 for black and 3 for the eraser. The options are
    // disabled outside memo mode, so a test has to call ClickMemo first for the choice to take
    // effect.
    void ChoosePen(int i) { kadan::ClickControl(f, f.Option1[i]); }

    // A left-button stroke through the given points, ended by the release.
    void Stroke(const std::vector<std::pair<float, float>>& points) {
        // There must be at least one point, since front() and back() of an empty vector are
        // undefined. In memo mode n points give n - 1 segments: the press sets the start, each
        // move draws one, and the release repeats the last point without drawing.
        kadan::MouseDown(f, kLeft, 0, points.front().first, points.front().second);
        for (std::size_t i = 1; i < points.size(); ++i)
            kadan::MouseMove(f, kLeft, 0, points[i].first, points[i].second);
        kadan::MouseUp(f, kLeft, 0, points.back().first, points.back().second);
    }

    // Declared before the form, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the raster outlives the form.
    RecordingRaster raster;
    kadan::Form1 f;
};

// ----- Memo mode and its controls -----

struct ModeExpect {
    int memoMode;
    bool memoBold;
    // Kept apart from optionsEnabled because the two can differ: after Command1 is clicked in memo
    // mode, the clear button is off while the pen options stay on.
    bool clearEnabled;
    bool optionsEnabled;
    bool bedOpaque;
};

void ExpectMode(const kadan::Form1& f, const ModeExpect& e) {
    EXPECT_EQ(f.state.memoMode, e.memoMode);
    EXPECT_EQ(f.Command5[0].bold, e.memoBold);
    EXPECT_EQ(f.Command5[1].enabled, e.clearEnabled);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.Option1[i].enabled, e.optionsEnabled) << "Option1 " << i;
    EXPECT_EQ(f.fig.Shape5.opaque, e.bedOpaque);
    // The memo button has to stay enabled in both modes, or there would be no way to switch back.
    EXPECT_TRUE(f.Command5[0].enabled);
}

TEST_F(MemoPen, MemoButtonTogglesTheModeAndItsControls) {
    const ModeExpect off{0, false, false, false, true};
    const ModeExpect on{1, true, true, true, false};
    {
        SCOPED_TRACE("after start-up");
        ExpectMode(f, off);
    }
    const ModeExpect afterClick[] = {on, off, on, off};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        ClickMemo();
        ExpectMode(f, afterClick[i]);
    }
}

TEST_F(MemoPen, TogglingTheModeKeepsPenStrokesAndMarker) {
    ClickMemo();
    ChoosePen(3);
    Stroke({{300, 200}, {310, 205}});
    // This second click turns memo mode off. The checks below show that the eraser, its 30 px
    // width, its visible marker and the one segment already drawn all outlast the mode.
    ClickMemo();
    EXPECT_EQ(f.state.penColorIndex, kadan::kPenEraser);
    EXPECT_EQ(f.kokuban.penWidth, 30);
    EXPECT_TRUE(f.fig.Shape2.visible);
    EXPECT_EQ(raster.segments.size(), 1u);
    EXPECT_EQ(f.Option1[3].value, 1);
}

TEST_F(MemoPen, ClearButtonWipesOnlyTheStrokes) {
    ClickMemo();
    Stroke({{300, 200}, {310, 205}});
    // An assertion rather than an expectation, because the wipe below would prove nothing if there
    // were no stroke to remove.
    ASSERT_EQ(raster.segments.size(), 1u);
    const int clearsBefore = raster.clears;
    // Whole copies, so that a change to any compared part of the figure or state shows up. They
    // are taken after the stroke because pointer moves also shift the marker, which is part of the
    // figure.
    const kadan::Figure figure = f.fig;
    const kadan::BoardState state = f.state;

    ClickClear();

    EXPECT_EQ(raster.clears, clearsBefore + 1);
    EXPECT_TRUE(raster.segments.empty());
    EXPECT_EQ(f.fig, figure);
    EXPECT_EQ(f.state, state);
    ExpectMode(f, {1, true, true, true, false});
}

TEST_F(MemoPen, ClearButtonIsDisabledOutsideMemoMode) {
    const int clearsBefore = raster.clears;
    ClickClear();  // a disabled button delivers nothing
    EXPECT_EQ(raster.clears, clearsBefore);
}

// ----- Choosing the pen -----

struct PenCase {
    std::string name;
    // Must not be empty, as the test takes the last entry to be the option left selected.
    std::vector<int> options;  // clicked in this order
    int colorIndex;
    int penWidth;
    bool markerShown;
    // Checked even while the marker is hidden, since choosing the eraser changes the width for
    // good: for {3, 2} the marker is hidden again but stays 30 px wide.
    float markerWidth;
};

void PrintTo(const PenCase& c, std::ostream* os) {
    *os << c.name;
}

class PenChoice : public testing::TestWithParam<PenCase> {};

TEST_P(PenChoice, OptionSetsColourWidthAndMarker) {
    const PenCase& c = GetParam();
    kadan::Form1 f;
    kadan::FormLoad(f);
    kadan::ClickControl(f, f.Command5[0]);
    for (int i : c.options) kadan::ClickControl(f, f.Option1[i]);

    EXPECT_EQ(f.state.penColorIndex, c.colorIndex);
    EXPECT_EQ(f.kokuban.penWidth, c.penWidth);
    EXPECT_EQ(f.fig.Shape2.visible, c.markerShown);
    EXPECT_EQ(f.fig.Shape2.width, c.markerWidth);
    EXPECT_EQ(f.fig.Shape2.height, 25.0f);
    // The options act as one group: the last one clicked holds 1 and the other three hold 0,
    // whatever was clicked before.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.Option1[i].value, i == c.options.back() ? 1 : 0) << "Option1 " << i;
}

// The marker is 57 px wide until the eraser is first chosen, 30 px from then on.
const std::vector<PenCase> kPens = {
    {"red", {0}, 12, 5, false, 57},
    {"blue", {1}, 9, 5, false, 57},
    {"black", {2}, 0, 5, false, 57},
    {"eraser", {3}, 15, 30, true, 30},
    {"eraser then black", {3, 2}, 0, 5, false, 30},
    {"eraser then red", {3, 0}, 12, 5, false, 30},
    {"blue then eraser then blue", {1, 3, 1}, 9, 5, false, 30},
    {"eraser twice", {3, 3}, 15, 30, true, 30},
};

// GoogleTest does not accept spaces in parameter names, so "eraser then black" becomes
// "eraser_then_black". The names must also stay unique within the suite.
INSTANTIATE_TEST_SUITE_P(Palette, PenChoice, testing::ValuesIn(kPens), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST_F(MemoPen, StartsWithTheRedPenAndTheOptionsDisabled) {
    EXPECT_EQ(f.state.penColorIndex, kadan::kPenRed);
    EXPECT_EQ(f.kokuban.penWidth, 5);
    EXPECT_FALSE(f.fig.Shape2.visible);
    EXPECT_EQ(f.Option1[0].value, 1);
    ChoosePen(1);  // disabled: nothing happens
    EXPECT_EQ(f.state.penColorIndex, kadan::kPenRed);
}

// ----- Strokes -----

TEST_F(MemoPen, StrokeIsAPolylineThroughThePointerPositions) {
    ClickMemo();
    Stroke({{300, 200}, {310, 205}, {320, 200}});
    const std::vector<Segment> want = {{300, 200, 310, 205, kRed, 5},
                                       {310, 205, 320, 200, kRed, 5}};
    EXPECT_EQ(raster.segments, want);
}

TEST_F(MemoPen, SegmentStartsFromTheRememberedRoundedY) {
    ClickMemo();
    // 200.5 is remembered as 200 and 205.5 as 206 (halves go to the even neighbour); x as it came.
    Stroke({{300.25f, 200.5f}, {310.75f, 205.5f}, {320, 200}});
    // The first segment ends at 205.5 as the pointer gave it, but the second starts at the
    // remembered 206. Rounding thus affects where a segment starts and not where it ends.
    const std::vector<Segment> want = {{300.25f, 200, 310.75f, 205.5f, kRed, 5},
                                       {310.75f, 206, 320, 200, kRed, 5}};
    EXPECT_EQ(raster.segments, want);
}

TEST_F(MemoPen, EachPenDrawsInItsColourAndWidth) {
    ClickMemo();
    struct Row {
        int option;
        Rgb color;
        int width;
    };
    // Red comes last, straight after the eraser, so its row also shows the width returning from 30
    // to 5.
    for (const Row& r :
         {Row{1, kBlue, 5}, Row{2, kBlack, 5}, Row{3, kWhite, 30}, Row{0, kRed, 5}}) {
        SCOPED_TRACE(r.option);
        // Emptied directly rather than through the clear button, so each pen's stroke is compared
        // alone.
        raster.segments.clear();
        ChoosePen(r.option);
        Stroke({{100, 600}, {140, 640}});
        const std::vector<Segment> want = {{100, 600, 140, 640, r.color, r.width}};
        EXPECT_EQ(raster.segments, want);
    }
}

TEST_F(MemoPen, PressAndReleaseWithoutAMoveDrawNothing) {
    ClickMemo();
    Stroke({{300, 200}});
    EXPECT_TRUE(raster.segments.empty());
    EXPECT_EQ(f.state.penDown, 0);
}

TEST_F(MemoPen, MovesAfterTheReleaseDrawNothing) {
    ClickMemo();
    Stroke({{300, 200}, {310, 205}});
    kadan::MouseMove(f, 0, 0, 330, 210);
    EXPECT_EQ(raster.segments.size(), 1u);
}

TEST_F(MemoPen, RightButtonDrawsNothingAndTheNextStrokeStartsAtItsOwnPress) {
    ClickMemo();
    // Had this press or its moves left a remembered point or a pen held down, the left stroke
    // below would start near (200, 140) or gain an extra segment instead of starting at (400,
    // 250).
    kadan::MouseDown(f, kRight, 0, 100, 100);
    kadan::MouseMove(f, kRight, 0, 150, 120);
    kadan::MouseMove(f, kRight, 0, 200, 140);
    kadan::MouseUp(f, kRight, 0, 200, 140);
    EXPECT_TRUE(raster.segments.empty());

    Stroke({{400, 250}, {410, 260}});
    const std::vector<Segment> want = {{400, 250, 410, 260, kRed, 5}};
    EXPECT_EQ(raster.segments, want);
}

TEST_F(MemoPen, OutsideMemoModeNothingIsDrawnWhateverThePen) {
    ClickMemo();
    ChoosePen(3);
    ClickMemo();                                   // off again, the eraser still chosen
    Stroke({{300, 200}, {310, 205}, {320, 200}});  // no road there: grabs nothing
    Stroke({{600, 300}, {620, 300}});              // V0's body: a drag, no stroke
    EXPECT_TRUE(raster.segments.empty());
    // The drag from x = 600 to 620 carries V0 from 570 to 590, which proves that the second press
    // really took the road and was not merely ignored.
    EXPECT_EQ(f.fig.Shape3[0].left, 590.0f);
}

TEST_F(MemoPen, PressOnACrossingInMemoModeMovesNothing) {
    ClickMemo();
    kadan::MouseDown(f, kLeft, 0, 600, 430);  // V0 x H0
    EXPECT_EQ(f.state.dragMode, kadan::DragCode::None);
    kadan::MouseMove(f, kLeft, 0, 650, 480);
    // The pointer moved by (50, 50) with the button held, yet both roads keep their places and the
    // movement becomes a pen segment instead.
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
    EXPECT_EQ(f.fig.Shape4[0].top, 400.0f);
    EXPECT_EQ(f.kokuban.pointer, PointerShape::Default);
    kadan::MouseUp(f, kLeft, 0, 650, 480);
    const std::vector<Segment> want = {{600, 430, 650, 480, kRed, 5}};
    EXPECT_EQ(raster.segments, want);
}

TEST_F(MemoPen, PressOnARoadEdgeInMemoModeResizesNothing) {
    ClickMemo();
    // V0's left edge is at 570, so the press lands 5 px inside it and the move pulls 30 px
    // outwards. Width, position and pointer shape must all stay as they were.
    Stroke({{575, 300}, {545, 300}});  // V0's left edge outside memo mode
    EXPECT_EQ(f.fig.Shape3[0].width, 60.0f);
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
    EXPECT_EQ(f.kokuban.pointer, PointerShape::Default);
}

// ----- The eraser marker -----

TEST_F(MemoPen, MarkerIsCentredOnThePointerOnEveryMove) {
    // The expected corner is the pointer less half the marker's size: 300 - 57 / 2 = 271.5 before
    // the eraser is chosen, 300 - 30 / 2 = 285 after, and 200 - 25 / 2 = 187.5 for the top.
    struct Row {
        const char* name;
        bool eraser;
        float x, y;
        float left, top;
    };
    // Height 25; width 57 until the eraser is chosen, then 30.
    const Row rows[] = {
        {"hidden, start size", false, 300, 200, 271.5f, 187.5f},
        {"hidden, off the board", false, -10, 800, -38.5f, 787.5f},
        {"eraser", true, 300, 200, 285, 187.5f},
        {"eraser, fractional pointer", true, 100.5f, 50.25f, 85.5f, 37.75f},
    };
    // The rows share one form, so the eraser rows must come last: once the marker has shrunk to 30
    // px it does not go back to 57.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The mode check lets this run for the first eraser row alone; a second ClickMemo would
        // switch memo mode off again.
        if (r.eraser && f.state.memoMode == 0) {
            ClickMemo();
            ChoosePen(3);
        }
        kadan::MouseMove(f, 0, 0, r.x, r.y);
        EXPECT_EQ(f.fig.Shape2.left, r.left);
        EXPECT_EQ(f.fig.Shape2.top, r.top);
        EXPECT_EQ(f.fig.Shape2.visible, r.eraser);
    }
}

TEST_F(MemoPen, EraserMarkerKeepsFollowingAfterMemoModeIsTurnedOff) {
    ClickMemo();
    ChoosePen(3);
    ClickMemo();
    kadan::MouseMove(f, 0, 0, 400, 650);
    EXPECT_TRUE(f.fig.Shape2.visible);
    EXPECT_EQ(f.fig.Shape2.left, 385.0f);
    EXPECT_EQ(f.fig.Shape2.top, 637.5f);

    // Memo mode comes back on without another ChoosePen, so the white 30 px segment shows that the
    // eraser was still the chosen pen.
    ClickMemo();
    Stroke({{400, 650}, {420, 660}});
    const std::vector<Segment> want = {{400, 650, 420, 660, kWhite, 30}};
    EXPECT_EQ(raster.segments, want);
}

// ----- The initial screen in memo mode -----

TEST_F(MemoPen, InitialScreenInMemoModeWipesAndDisablesClearButKeepsThePen) {
    ClickMemo();
    ChoosePen(1);
    Stroke({{300, 200}, {310, 205}});
    const int clearsBefore = raster.clears;

    kadan::ClickControl(f, f.Command1);  // "初期画面"

    EXPECT_EQ(raster.clears, clearsBefore + 1);
    EXPECT_TRUE(raster.segments.empty());
    // The clear button is the one control that differs from ordinary memo mode here: the mode, the
    // bold caption and the pen options stay on.
    ExpectMode(f, {1, true, false, true, false});
    EXPECT_EQ(f.state.penColorIndex, kadan::kPenBlue);

    Stroke({{100, 600}, {120, 610}});
    const std::vector<Segment> want = {{100, 600, 120, 610, kBlue, 5}};
    EXPECT_EQ(raster.segments, want);
    ClickClear();  // stays disabled until memo mode is turned off and on again
    EXPECT_EQ(raster.segments, want);

    // The first click leaves memo mode and the second enters it again, which enables the clear
    // button, so the next ClickClear does wipe the stroke.
    ClickMemo();
    ClickMemo();
    ClickClear();
    EXPECT_TRUE(raster.segments.empty());
}

}  // namespace
