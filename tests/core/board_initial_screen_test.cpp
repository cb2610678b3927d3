// The lesson's starting figure, as start-up leaves it and as "初期画面" brings it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Form1;
using kadan::LineFamily;
using kadan::LineSegment;
using kadan::RectShape;

// Counts what reaches the board's raster layer.
class RecordingRaster final : public kadan::RasterLayer {
  public:
    // Nothing is drawn. The tests ask only whether and how often the board reached its raster, so
    // the arguments are ignored.
    void DrawSegment(float, float, float, float, kadan::Rgb, int) override { ++segments; }
    void Clear() override { ++clears; }
    int segments = 0;
    int clears = 0;
};

// Lets the expected place be written as one braced list in the order left, top, width, height.
struct Rect {
    float left, top, width, height;
};

// Each number is compared by itself, so a failure names the edge that is off.
void ExpectRect(const RectShape& r, Rect want) {
    EXPECT_EQ(r.left, want.left);
    EXPECT_EQ(r.top, want.top);
    EXPECT_EQ(r.width, want.width);
    EXPECT_EQ(r.height, want.height);
}

void ExpectSegment(const LineSegment& m, float x1, float y1, float x2, float y2) {
    EXPECT_EQ(m.x1, x1);
    EXPECT_EQ(m.y1, y1);
    EXPECT_EQ(m.x2, x2);
    EXPECT_EQ(m.y2, y2);
}

// Everything a reset must restore, checked the same after start-up and after "初期画面".
void ExpectInitialFigure(const Form1& f) {
    // Looks only at what a reset promises. The grid, memo mode and the pen are missing on purpose,
    // since a reset leaves them as they are; only the memo clear button is checked.
    const kadan::Figure& g = f.fig;
    const kadan::BoardState& s = f.state;
    EXPECT_EQ(s.AX, 150);
    EXPECT_EQ(s.AY, 100);
    EXPECT_EQ(s.BX, 150);
    EXPECT_EQ(s.BY, 580);
    EXPECT_EQ(s.CX, 750);
    EXPECT_EQ(s.CY, 580);
    EXPECT_EQ(s.DX, 750);
    EXPECT_EQ(s.DY, 100);
    EXPECT_EQ(s.dragMode, kadan::DragCode::None);

    {
        SCOPED_TRACE("bed and the two roads");
        ExpectRect(g.Shape5, {150, 100, 600, 480});
        // V0 covers 570 to 630 and H0 covers 400 to 460, each 60 px or one metre wide, as the
        // bed's 600 px stand for 10 m.
        ExpectRect(g.Shape3[0], {570, 100, 60, 480});
        ExpectRect(g.Shape4[0], {150, 400, 600, 60});
        EXPECT_TRUE(g.Shape5.visible);
        EXPECT_TRUE(g.Shape3[0].visible);
        EXPECT_TRUE(g.Shape4[0].visible);
        // Only visibility is checked for the other roads: after a reset they still have the place
        // and width the lesson gave them.
        for (int i = 1; i <= 2; ++i) {
            EXPECT_FALSE(g.Shape3[i].visible) << "V" << i;
            EXPECT_FALSE(g.Shape4[i].visible) << "H" << i;
        }
    }

    {
        SCOPED_TRACE("labels");
        struct Row {
            const kadan::Label& label;
            const char* caption;
            float left, top;
        };
        // The captions are compared character for character, so the full-width "Ｄ" and digits must
        // stay full-width here.
        const std::vector<Row> rows = {
            {g.Label4[0], "A", 135, 65},      {g.Label4[1], "B", 135, 580},
            {g.Label4[2], "C", 752, 580},     {g.Label4[3], "Ｄ", 752, 65},
            {g.Label5[0], "１０ m", 429, 68}, {g.Label5[1], "８ m", 103, 318},
            {g.Label5[2], "χ m", 575, 590},   {g.Label5[3], "χ m", 760, 415},
            {g.Label6, "長方形の花壇", 8, 8},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.caption);
            EXPECT_EQ(row.label.caption, row.caption);
            EXPECT_EQ(row.label.left, row.left);
            EXPECT_EQ(row.label.top, row.top);
            EXPECT_TRUE(row.label.visible);
        }
    }

    {
        SCOPED_TRACE("readouts: hidden, and the texts without the leading blank");
        struct Row {
            const kadan::TextBox& box;
            const char* name;
            const char* text;
            Rect place;
        };
        // The text is set although the boxes are hidden. With one road of 1 m each way, the area
        // is (10 - 1) * (8 - 1) = 63.
        const std::vector<Row> rows = {
            {g.Text1[0], "Text1(0)", "1", {575, 590, 70, 40}},
            {g.Text1[1], "Text1(1)", "1", {760, 415, 70, 40}},
            {g.Text2, "Text2", "63", {30, 100, 89, 42}},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(row.box.text, row.text);
            EXPECT_EQ(row.box.left, row.place.left);
            EXPECT_EQ(row.box.top, row.place.top);
            EXPECT_EQ(row.box.width, row.place.width);
            EXPECT_EQ(row.box.height, row.place.height);
            EXPECT_FALSE(row.box.visible);
        }
    }

    {
        SCOPED_TRACE("crossing masks: only the pair of V0 x H0 shows");
        ExpectSegment(g.Line1(0), 570, 400, 627, 400);
        // The second line lies on the last row of H0: 400 + 60 - 1 = 459.
        ExpectSegment(g.Line1(1), 570, 459, 627, 459);
        const LineFamily* families[3] = {&g.Line1, &g.Line4, &g.Line5};
        for (int fam = 0; fam < 3; ++fam) {
            ASSERT_EQ(families[fam]->size(), 6u);
            for (std::size_t i = 0; i < 6; ++i) {
                // Members 0 and 1 of Line1 are the pair checked above; the other 16 of the 18
                // lines must be hidden.
                const bool shown = fam == 0 && i < 2;
                EXPECT_EQ((*families[fam])(i).visible, shown)
                    << "family " << fam << " member " << i;
            }
        }
    }

    {
        SCOPED_TRACE("controls");
        EXPECT_EQ(f.Check1.value, 0);
        EXPECT_EQ(f.Check2.value, 0);
        // The corner box is ticked from the start, as V0 and H0 are always there.
        EXPECT_EQ(f.Check3[0].value, 1);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(f.Check3[i].value, 0) << "Check3(" << i << ")";
            // Enabled counts as much as the value: a lesson can leave a box disabled for want of
            // room, and the reset must undo that.
            EXPECT_TRUE(f.Check3[i].enabled) << "Check3(" << i << ")";
        }
        EXPECT_FALSE(f.Command5[1].enabled);
    }
}

TEST(InitialScreen, AfterStartUp) {
    Form1 f;
    RecordingRaster raster;
    // Attached before start-up, or the clear that start-up makes would not be counted.
    f.kokuban.raster = &raster;
    figures::StartUp(f);
    ExpectInitialFigure(f);
    EXPECT_EQ(raster.clears, 1);
    EXPECT_EQ(raster.segments, 0);
}

TEST(InitialScreen, ResetIsIdempotentOnTheStartFigure) {
    Form1 f;
    figures::StartUp(f);
    // Comparing the whole figure goes further than ExpectInitialFigure: the grid and the hidden
    // roads must not change either.
    const kadan::Figure before = f.fig;
    const kadan::BoardState stateBefore = f.state;
    kadan::ClickControl(f, f.Command1);
    EXPECT_EQ(f.fig, before);
    EXPECT_EQ(f.state, stateBefore);
}

// A lesson in full swing: V1 and H2 on, the width widened to 90, both readouts shown, V0 and H0
// dragged away, the grid hidden, memo mode on with the blue pen and a stroke on the board.
class ResetAfterALesson : public ::testing::Test {
  protected:
    void SetUp() override {
        f.kokuban.raster = &raster;
        // Boxes 1 and 4 are V1 and H2, one extra road in each direction.
        figures::StartWithRoads(f, {1, 4});
        figures::WidenBy(f, 30.0f);
        figures::DragV0By(f, 40.0f);
        figures::DragH0By(f, 60.0f);
        kadan::ClickControl(f, f.Check1);
        kadan::ClickControl(f, f.Check2);
        figures::Hover(f, 321.25f, 287.0f);
        kadan::ClickControl(f, f.Command4);
        // Memo mode first: the pen options are disabled outside it, so the click on Option1(1)
        // would have no effect.
        kadan::ClickControl(f, f.Command5[0]);
        kadan::ClickControl(f, f.Option1[1]);
        kadan::MouseDown(f, kadan::kLeftButton, 0, 40.0f, 40.0f);
        // The pointer has to move while the button is down to give the stroke a segment.
        kadan::MouseMove(f, kadan::kLeftButton, 0, 60.0f, 50.0f);
        kadan::MouseUp(f, kadan::kLeftButton, 0, 60.0f, 50.0f);

        // Where the lesson left the roads that the reset hides.
        v1 = f.fig.Shape3[1];
        h2 = f.fig.Shape4[2];
        grid2 = f.fig.Line2;
        grid3 = f.fig.Line3;
        marker = f.fig.Shape2;
        bed = f.fig.Shape5;
        // Everything is kept just before the reset, so the tests can tell what it changed from
        // what the lesson had already changed.
        stateBefore = f.state;
        clearsBefore = raster.clears;
        commandsBefore = {f.Command4.bold, f.Command5[0].bold, f.Option1[0].enabled,
                          f.Option1[1].value};

        // The reset is the last step of the set-up: each test of this fixture starts with it done
        // and looks only at the result.
        kadan::ClickControl(f, f.Command1);
    }

    Form1 f;
    RecordingRaster raster;
    RectShape v1, h2, bed;
    kadan::CircleShape marker;
    LineFamily grid2, grid3;
    kadan::BoardState stateBefore;
    int clearsBefore = 0;
    struct {
        bool command4Bold, command5Bold, option0Enabled;
        int option1Value;
    } commandsBefore{};
};

TEST_F(ResetAfterALesson, PreconditionsOfTheLesson) {
    // The lesson reached what it claims, so the reset below has something to undo.
    EXPECT_EQ(v1.width, 90.0f);
    // 60 px at the start and 30 more: the widening reaches the extra roads as well as V0 and H0.
    EXPECT_EQ(h2.height, 90.0f);
    EXPECT_EQ(stateBefore.gridShown, 0);
    EXPECT_EQ(stateBefore.memoMode, 1);
    EXPECT_EQ(stateBefore.penColorIndex, 9);
    EXPECT_TRUE(commandsBefore.command5Bold);
    // How many segments one stroke makes is not this test's concern, only that the raster received
    // something to clear.
    EXPECT_GT(raster.segments, 0);
}

TEST_F(ResetAfterALesson, RestoresTheStartFigure) {
    ExpectInitialFigure(f);
    // Exactly one clear more, counted from before the reset because start-up has made its own.
    EXPECT_EQ(raster.clears, clearsBefore + 1);
}

TEST_F(ResetAfterALesson, HiddenRoadsKeepTheirLastGeometry) {
    EXPECT_FALSE(f.fig.Shape3[1].visible);
    EXPECT_FALSE(f.fig.Shape4[2].visible);
    ExpectRect(f.fig.Shape3[1], {v1.left, v1.top, v1.width, v1.height});
    // Compared with the snapshot first, then with plain numbers below, so that a lesson which
    // moved these roads by mistake is found too.
    ExpectRect(f.fig.Shape4[2], {h2.left, h2.top, h2.width, h2.height});
    // The far-edge widening left V1's left and H2's top where selection put them.
    ExpectRect(f.fig.Shape3[1], {480, 100, 90, 480});
    ExpectRect(f.fig.Shape4[2], {150, 130, 600, 90});
}

TEST_F(ResetAfterALesson, LeavesGridMemoModeAndPen) {
    // Start-up would give 1 here, so a reset that simply ran start-up again would fail.
    EXPECT_EQ(f.state.gridShown, 0);
    EXPECT_EQ(f.state.memoMode, 1);
    EXPECT_EQ(f.state.penColorIndex, 9);
    // Together with lastX and lastY this is the pen's state. The values come from the lesson, so
    // the snapshot is the measure and not a fixed number.
    EXPECT_EQ(f.state.penDown, stateBefore.penDown);
    EXPECT_EQ(f.state.lastX, stateBefore.lastX);
    EXPECT_EQ(f.state.lastY, stateBefore.lastY);
    EXPECT_EQ(f.fig.Line2, grid2);
    EXPECT_EQ(f.fig.Line3, grid3);
    EXPECT_EQ(f.Command4.bold, commandsBefore.command4Bold);
    // Memo mode stays on: bold "メモ", pen options enabled, blue still chosen, but the memo clear
    // is disabled by the reset.
    EXPECT_TRUE(f.Command5[0].bold);
    EXPECT_TRUE(f.Command5[0].enabled);
    // The reset disables the memo clear alone; the pens must still be there to choose, as memo
    // mode goes on.
    for (const kadan::Control& o : f.Option1) EXPECT_TRUE(o.enabled);
    EXPECT_EQ(f.Option1[1].value, 1);
    EXPECT_FALSE(f.Command5[1].enabled);
    EXPECT_EQ(f.fig.Shape2, marker);
    EXPECT_EQ(f.fig.Shape5.opaque, bed.opaque);
    EXPECT_EQ(f.kokuban.penWidth, 5);
}

TEST(InitialScreen, ResetFromFiguresWithoutExtraRoads) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
    };
    // No extra road is visible when the reset comes, so it cannot count on hiding one to bring the
    // selector or the two roads back.
    const std::vector<Row> rows = {
        // No box changes here, so only the reset's own refresh can enable the selector again.
        {"crossing in the top-left corner, every box disabled",
         [](Form1& f) { figures::Drag(f, 600, 430, -500, -500); }},
        {"narrowest width", [](Form1& f) { figures::WidenBy(f, -50.0f); }},
        {"after even spacing", [](Form1& f) { kadan::ClickControl(f, f.Command2); }},
        {"roads on and off again",
         [](Form1& f) {
             // Starts at 1 because the corner box cannot be switched off. V0 is moved while all
             // roads are on, so it is away from its place once they are gone.
             for (int box = 1; box <= 4; ++box) figures::SetRoad(f, box, true);
             figures::DragV0By(f, 60.0f);
             for (int box = 1; box <= 4; ++box) figures::SetRoad(f, box, false);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        kadan::ClickControl(f, f.Command1);
        // The same checks as after start-up, whatever the row did before.
        ExpectInitialFigure(f);
    }
}

TEST(InitialScreen, ResetInTheMiddleOfADragEndsIt) {
    Form1 f;
    figures::StartUp(f);
    // The point lies in V0 (570 to 630) and in H0 (400 to 460), so the drag takes hold of both
    // roads.
    kadan::MouseDown(f, kadan::kLeftButton, 0, 600, 430);
    ASSERT_EQ(f.state.dragMode, kadan::DragCode::CrossV0H0);
    // Moves the roads away from the start, so the reset has to put them back as well as end the
    // drag.
    kadan::MouseMove(f, kadan::kLeftButton, 0, 580, 440);
    kadan::ClickControl(f, f.Command1);
    EXPECT_EQ(f.state.dragMode, kadan::DragCode::None);
    // The button is still down, but nothing follows the pointer any more.
    kadan::MouseMove(f, kadan::kLeftButton, 0, 500, 480);
    // If the drag were still on, this last move, 100 left and 50 down from the press, would have
    // carried both roads along.
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
    EXPECT_EQ(f.fig.Shape4[0].top, 400.0f);
    kadan::MouseUp(f, kadan::kLeftButton, 0, 500, 480);
}

TEST(InitialScreen, ResetLeavesTheGridsCaptionWeight) {
    // Hidden then shown again: the caption is bold, and a reset keeps it so.
    Form1 f;
    figures::StartUp(f);
    // The first click hides the grid, the second shows it with a bold caption.
    kadan::ClickControl(f, f.Command4);
    kadan::ClickControl(f, f.Command4);
    ASSERT_TRUE(f.Command4.bold);
    kadan::ClickControl(f, f.Command1);
    // gridShown is 1 after start-up too, so only the bold caption proves that the reset did not
    // set the grid up anew.
    EXPECT_TRUE(f.Command4.bold);
    EXPECT_EQ(f.state.gridShown, 1);
}

}  // namespace
