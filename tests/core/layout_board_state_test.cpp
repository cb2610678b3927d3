// The state record's pointer memory: lastX keeps the float as it came, lastY is a 16-bit integer
// rounded half to even, and pointer positions beyond its range saturate instead of wrapping.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "figures.h"

namespace {

using kadan::Form1;

struct RoundingRow {
    const char* scenario;
    float y;
    std::int16_t lastY;
};

const std::vector<RoundingRow>& RoundingTable() {
    static const std::vector<RoundingRow> rows = {
        {"100.5 to the even 100", 100.5f, 100},
        {"101.5 to the even 102", 101.5f, 102},
        {"250.5 to the even 250", 250.5f, 250},
        {"251.5 to the even 252", 251.5f, 252},
        {"300.5 to the even 300", 300.5f, 300},
        {"301.5 to the even 302", 301.5f, 302},
        {"just below a half rounds down", 100.49f, 100},
        {"just above a half rounds up", 100.51f, 101},
        {"whole pixel kept", 420.0f, 420},
        {"-0.5 to the even 0", -0.5f, 0},
        {"-1.5 to the even -2", -1.5f, -2},
        {"-2.5 to the even -2", -2.5f, -2},
        {"-3.5 to the even -4", -3.5f, -4},
        {"-7.4 to -7", -7.4f, -7},
        {"largest value", 32767.0f, 32767},
        {"smallest value", -32768.0f, -32768},
        {"32766.5 to the even 32766", 32766.5f, 32766},
        {"32767.4 stays in range", 32767.4f, 32767},
        {"32767.5 rounds past the range and saturates", 32767.5f, 32767},
        {"-32768.5 to the even -32768", -32768.5f, -32768},
        {"beyond +32767 saturates", 40000.0f, 32767},
        {"beyond -32768 saturates", -40000.0f, -32768},
        {"65536 + 100 must not wrap to 100", 65636.0f, 32767},
        {"-65536 - 100 must not wrap to -100", -65636.0f, -32768},
        {"far off any screen", 1.0e9f, 32767},
        {"far off the other way", -1.0e9f, -32768},
    };
    return rows;
}

TEST(PointerMemory, PressOfAnyButtonRoundsY) {
    const int buttons[3] = {kadan::kLeftButton, kadan::kRightButton, kadan::kMiddleButton};
    for (const RoundingRow& row : RoundingTable()) {
        for (int button : buttons) {
            SCOPED_TRACE(row.scenario);
            SCOPED_TRACE(button);
            Form1 f;
            figures::StartUp(f);
            kadan::MouseDown(f, button, 0, 321.75f, row.y);
            EXPECT_EQ(f.state.lastY, row.lastY);
            EXPECT_EQ(f.state.lastX, 321.75f);
        }
    }
}

TEST(PointerMemory, MoveRoundsYAtTheEndOfTheCycle) {
    for (const RoundingRow& row : RoundingTable()) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        figures::Hover(f, 123.25f, row.y);
        EXPECT_EQ(f.state.lastY, row.lastY);
        EXPECT_EQ(f.state.lastX, 123.25f);
    }
}

TEST(PointerMemory, MemoModePressRoundsYToo) {
    Form1 f;
    figures::StartUp(f);
    kadan::ClickControl(f, f.Command5[0]);
    kadan::MouseDown(f, kadan::kLeftButton, 0, 10.5f, 101.5f);
    EXPECT_EQ(f.state.penDown, 1);
    EXPECT_EQ(f.state.lastX, 10.5f);
    EXPECT_EQ(f.state.lastY, 102);
}

// A captured drag keeps reporting the pointer far below or above the board. lastY must stay at
// the end of its range, so that coming back moves the road by the real step from there; a wrapped
// value would send the road the whole bed the wrong way.
TEST(PointerMemory, DragBeyondTheRangeSaturatesAndComesBackByTheRealStep) {
    struct Row {
        const char* scenario;
        float farY;
        float backY;
        std::int16_t farLastY;
        float topAtFar;   // H0 held at the bed's edge
        float topAtBack;  // moved from there by backY - farLastY
    };
    const std::vector<Row> rows = {
        // 520 - (32767 - 32700) = 453; a wrapped lastY (-25536) would give a step of +58236.
        {"far below", 40000.0f, 32700.0f, 32767, 520.0f, 453.0f},
        // 100 + (-32700 - -32768) = 168; a wrapped lastY (25536) would give a step of -58236.
        {"far above", -40000.0f, -32700.0f, -32768, 100.0f, 168.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        kadan::MouseDown(f, kadan::kLeftButton, 0, 300.0f, 420.0f);
        ASSERT_EQ(f.state.dragMode, kadan::DragCode::BodyH0);
        kadan::MouseMove(f, kadan::kLeftButton, 0, 300.0f, row.farY);
        EXPECT_EQ(f.state.lastY, row.farLastY);
        EXPECT_EQ(f.fig.Shape4[0].top, row.topAtFar);
        kadan::MouseMove(f, kadan::kLeftButton, 0, 300.0f, row.backY);
        EXPECT_EQ(f.fig.Shape4[0].top, row.topAtBack);
        kadan::MouseUp(f, kadan::kLeftButton, 0, 300.0f, row.backY);
        EXPECT_EQ(f.state.dragMode, kadan::DragCode::None);
        // The figure is still whole: H0 inside the bed, its masks on its rows.
        EXPECT_EQ(f.fig.Shape4[0].height, 60.0f);
        EXPECT_EQ(f.fig.Line1(0).y1, row.topAtBack);
        EXPECT_EQ(f.fig.Line1(1).y1, row.topAtBack + 59.0f);
    }
}

TEST(PointerMemory, ExtremePointersOnEveryKindOfDragKeepTheFigureInTheBed) {
    struct Row {
        const char* scenario;
        float pressX, pressY;
    };
    const std::vector<Row> rows = {
        {"V0 body", 600, 300},       {"H0 body", 300, 420},     {"crossing V0 x H0", 600, 430},
        {"V0 right edge", 625, 300}, {"H0 top edge", 300, 405}, {"no grab", 300, 300},
    };
    const float extremes[4][2] = {
        {1.0e9f, 1.0e9f}, {-1.0e9f, -1.0e9f}, {40000.0f, -40000.0f}, {-40000.0f, 40000.0f}};
    for (const Row& row : rows) {
        for (const auto& e : extremes) {
            SCOPED_TRACE(row.scenario);
            SCOPED_TRACE(e[0]);
            SCOPED_TRACE(e[1]);
            Form1 f;
            figures::StartUp(f);
            kadan::MouseDown(f, kadan::kLeftButton, 0, row.pressX, row.pressY);
            kadan::MouseMove(f, kadan::kLeftButton, 0, e[0], e[1]);
            kadan::MouseMove(f, kadan::kLeftButton, 0, e[1], e[0]);
            kadan::MouseUp(f, kadan::kLeftButton, 0, e[1], e[0]);
            const kadan::RectShape& v0 = f.fig.Shape3[0];
            const kadan::RectShape& h0 = f.fig.Shape4[0];
            EXPECT_GE(v0.left, 150.0f);
            EXPECT_LE(v0.left + v0.width, 750.0f);
            EXPECT_GE(h0.top, 100.0f);
            EXPECT_LE(h0.top + h0.height, 580.0f);
            EXPECT_GE(v0.width, 10.0f);
            EXPECT_EQ(v0.width, h0.height);
        }
    }
}

}  // namespace
