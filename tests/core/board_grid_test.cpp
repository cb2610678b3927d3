// The 1 m grid: where start-up lays its 26 lines, and how "方眼" hides and shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Form1;
using kadan::LineFamily;

// y of the horizontal lines, one pixel above each whole metre counted from the bed's top edge.
const float kRows[11] = {39, 99, 159, 219, 279, 339, 399, 459, 519, 579, 639};
// x of the vertical lines, one pixel left of each whole metre counted from the bed's left edge.
const float kColumns[15] = {29,  89,  149, 209, 269, 329, 389, 449,
                            509, 569, 629, 689, 749, 809, 869};

// The sizes are checked first because the loops index up to them. A failed ASSERT leaves only this
// helper, not the test that called it.
void ExpectAllGridLines(const Form1& f, bool visible) {
    ASSERT_EQ(f.fig.Line2.size(), 11u);
    ASSERT_EQ(f.fig.Line3.size(), 15u);
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(f.fig.Line2(i).visible, visible) << "Line2 " << i;
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_EQ(f.fig.Line3(i).visible, visible) << "Line3 " << i;
}

TEST(Grid, StartUpLaysTwentySixLines) {
    Form1 f;
    figures::StartUp(f);
    ExpectAllGridLines(f, true);
    EXPECT_EQ(f.state.gridShown, 1);
    // Showing the grid and the bold caption are separate facts: here the grid shows and the
    // caption is regular.
    EXPECT_FALSE(f.Command4.bold);
    // Lines are 60 px apart, one metre. The first lies a metre above the bed's top at 100, less
    // the one pixel: 100 - 60 - 1 = 39. Whole numbers of this size are exact in a float, so plain
    // equality is enough.
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE("Line2(" + std::to_string(i) + ")");
        const kadan::LineSegment& l = f.fig.Line2(i);
        EXPECT_EQ(l.x1, 0.0f);
        EXPECT_EQ(l.y1, kRows[i]);
        EXPECT_EQ(l.x2, 925.0f);
        EXPECT_EQ(l.y2, kRows[i]);
        EXPECT_EQ(l.color, (kadan::Rgb{192, 192, 192}));
        EXPECT_EQ(l.width, 1);
    }
    // These begin two metres left of the bed's edge at 150: 150 - 120 - 1 = 29. Line3(2) at 149 is
    // the one beside the edge itself.
    for (std::size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE("Line3(" + std::to_string(i) + ")");
        const kadan::LineSegment& l = f.fig.Line3(i);
        EXPECT_EQ(l.x1, kColumns[i]);
        EXPECT_EQ(l.y1, 0.0f);
        EXPECT_EQ(l.x2, kColumns[i]);
        EXPECT_EQ(l.y2, 685.0f);
        EXPECT_EQ(l.color, (kadan::Rgb{192, 192, 192}));
        EXPECT_EQ(l.width, 1);
    }
}

TEST(Grid, ToggleFlipsAllLinesAndTheCaptionTurnsBoldOnlyWhenShowing) {
    struct Step {
        const char* scenario;
        bool shown;
        bool bold;
    };
    // The caption is regular at start although the grid shows; it first turns bold at the second
    // click.
    const std::vector<Step> steps = {
        {"first click hides", false, false},
        {"second click shows, bold", true, true},
        {"third click hides, regular", false, false},
        {"fourth click shows, bold", true, true},
    };
    Form1 f;
    figures::StartUp(f);
    // Copied before the first click, so each step is compared with the start and a slow drift over
    // several clicks would show too.
    const LineFamily rows = f.fig.Line2;
    const LineFamily columns = f.fig.Line3;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.scenario);
        kadan::ClickControl(f, f.Command4);
        ExpectAllGridLines(f, step.shown);
        EXPECT_EQ(f.state.gridShown, step.shown ? 1 : 0);
        // Checked apart from gridShown, since the start has the grid shown without bold.
        EXPECT_EQ(f.Command4.bold, step.bold);
        // The toggle never moves a line.
        for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(f.fig.Line2(i).y1, rows(i).y1);
        for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(f.fig.Line3(i).x1, columns(i).x1);
    }
}

TEST(Grid, LessonActionsLeaveItAsItIs) {
    struct Row {
        const char* scenario;
        int togglesFirst;  // 0: shown, regular; 1: hidden; 2: shown, bold
        void (*act)(Form1&);
    };
    // Each action starts from a grid state that a fresh start-up would not give, except the one
    // right after start-up. An action that laid the grid anew would therefore be noticed.
    const std::vector<Row> rows = {
        {"reset with the grid hidden", 1, [](Form1& f) { kadan::ClickControl(f, f.Command1); }},
        {"reset with the grid shown bold", 2, [](Form1& f) { kadan::ClickControl(f, f.Command1); }},
        {"reset right after start-up", 0, [](Form1& f) { kadan::ClickControl(f, f.Command1); }},
        {"road selection", 1, [](Form1& f) { figures::SetRoad(f, 3, true); }},
        {"even spacing", 2, [](Form1& f) { kadan::ClickControl(f, f.Command2); }},
        {"a drag across the bed", 1, [](Form1& f) { figures::Drag(f, 600, 430, -200, 100); }},
        {"memo clear", 2,
         [](Form1& f) {
             // Memo mode has to come first: outside it Command5(1) is disabled and the click would
             // do nothing.
             kadan::ClickControl(f, f.Command5[0]);
             kadan::ClickControl(f, f.Command5[1]);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        for (int i = 0; i < row.togglesFirst; ++i) kadan::ClickControl(f, f.Command4);
        // Taken after the toggles, so only the action itself can cause a difference. Comparing
        // whole families covers colour, width and visibility as well as position.
        const LineFamily line2 = f.fig.Line2;
        const LineFamily line3 = f.fig.Line3;
        const int gridShown = f.state.gridShown;
        const bool bold = f.Command4.bold;
        row.act(f);
        EXPECT_EQ(f.fig.Line2, line2);
        EXPECT_EQ(f.fig.Line3, line3);
        EXPECT_EQ(f.state.gridShown, gridShown);
        // Needed beside gridShown, which is 1 both after no toggle and after two; only the caption
        // tells these apart.
        EXPECT_EQ(f.Command4.bold, bold);
    }
}

}  // namespace
