// The cycle every pointer move runs: the pen step, at most one drag behaviour, the shared refresh
// (masks, labels, selector availability, readouts) and last the pointer remembered. Each test
// starts from the lesson's starting figure: V0 at x 570..630, H0 at y 400..460, width 60.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "interaction/interaction.h"
#include "layout/board_state.h"
#include "layout/layout.h"
#include "ui/form.h"

namespace {

using kadan::DragCode;
using kadan::PointerShape;

constexpr int kLeft = kadan::kLeftButton;
constexpr int kNoButton = 0;

struct Segment {
    float x1, y1, x2, y2;
    kadan::Rgb color;
    int width;
    friend bool operator==(const Segment&, const Segment&) = default;
};

class RecordingRaster final : public kadan::RasterLayer {
  public:
    void DrawSegment(float x1, float y1, float x2, float y2, kadan::Rgb color, int width) override {
        segments.push_back({x1, y1, x2, y2, color, width});
    }
    void Clear() override { ++clears; }

    std::vector<Segment> segments;
    int clears = 0;
};

class DragCycle : public testing::Test {
  protected:
    void SetUp() override {
        f.kokuban.raster = &raster;
        kadan::FormLoad(f);
    }

    kadan::RectShape& V0() { return f.fig.Shape3[0]; }
    kadan::RectShape& H0() { return f.fig.Shape4[0]; }

    RecordingRaster raster;
    kadan::Form1 f;
};

TEST_F(DragCycle, MoveWithoutDragRefreshesFromTheRoadsAndMovesNone) {
    // Geometry changed behind the cycle's back, as even spacing does: the next move with no drag
    // places the masks, labels and readout boxes from it and recomputes availability and texts.
    V0().left = 240;
    ASSERT_TRUE(f.Check3[1].enabled);

    kadan::MouseMove(f, kNoButton, 0, 300, 300);

    EXPECT_EQ(V0().left, 240.0f);
    EXPECT_EQ(H0().top, 400.0f);
    EXPECT_EQ(f.fig.Line1(0).x1, 240.0f);
    EXPECT_EQ(f.fig.Line1(0).x2, 297.0f);  // 3 px short of V0's right border at 300
    EXPECT_EQ(f.fig.Line1(1).y1, 459.0f);
    EXPECT_EQ(f.fig.Label5[2].left, 245.0f);  // (60 - 50) / 2 + 240
    EXPECT_EQ(f.fig.Text1[0].left, 245.0f);
    // V1 would have to go at 240 - 60 - 30 = 150, less than 30 px inside the bed.
    EXPECT_FALSE(f.Check3[1].enabled);
    // The start texts lack the leading blank; the computed ones have it.
    EXPECT_EQ(f.fig.Text1[0].text, " 1");
    EXPECT_EQ(f.fig.Text1[1].text, " 1");
    EXPECT_EQ(f.fig.Text2.text, " 63");
    EXPECT_EQ(f.state.dragMode, DragCode::None);
}

TEST_F(DragCycle, RefreshFollowsTheBehaviourInTheSameMove) {
    kadan::MouseDown(f, kLeft, 0, 575, 300);  // left edge of V0
    ASSERT_EQ(f.state.dragMode, DragCode::LeftEdgeV0);

    kadan::MouseMove(f, kLeft, 0, 545, 300);  // widened by 30 to 90 px = 1.5 m

    EXPECT_EQ(V0().left, 540.0f);
    EXPECT_EQ(V0().width, 90.0f);
    EXPECT_EQ(f.fig.Line1(0).x1, 540.0f);
    EXPECT_EQ(f.fig.Line1(0).y1, 370.0f);
    EXPECT_EQ(f.fig.Line1(1).y1, 459.0f);
    EXPECT_EQ(f.fig.Label5[2].left, 560.0f);  // (90 - 50) / 2 + 540
    EXPECT_EQ(f.fig.Label5[3].top, 400.0f);   // 90 / 2 + 370 - 15
    EXPECT_EQ(f.fig.Text1[0].text, " 1.5");
    EXPECT_EQ(f.fig.Text1[1].text, " 1.5");
    EXPECT_EQ(f.fig.Text2.text, " 55.25");  // (8 - 1.5) * (10 - 1.5)
}

TEST_F(DragCycle, BedEdgeMasksAreParkedAfterTheMasksArePlaced) {
    kadan::MouseDown(f, kLeft, 0, 300, 430);  // H0 body
    ASSERT_EQ(f.state.dragMode, DragCode::BodyH0);

    kadan::MouseMove(f, kLeft, 0, 300, 130);  // H0 up by 300, onto the bed's top edge

    ASSERT_EQ(H0().top, 100.0f);
    EXPECT_EQ(f.fig.Line1(0).x1, 1000.0f);
    EXPECT_EQ(f.fig.Line1(0).x2, 1000.0f);
    EXPECT_EQ(f.fig.Line1(1).x1, 570.0f);
    EXPECT_EQ(f.fig.Line1(1).y1, 159.0f);
}

TEST_F(DragCycle, EachStepIsMeasuredFromThePreviousEvent) {
    kadan::MouseDown(f, kLeft, 0, 600, 300);
    ASSERT_EQ(f.state.dragMode, DragCode::BodyV0);
    for (float x : {610.0f, 620.0f, 630.0f}) kadan::MouseMove(f, kLeft, 0, x, 300);
    // Three steps of 10; measured from the press each time they would add up to 60.
    EXPECT_EQ(V0().left, 600.0f);
    EXPECT_EQ(f.state.lastX, 630.0f);
    EXPECT_EQ(f.state.lastY, 300);
}

TEST_F(DragCycle, PenStepRunsFirstAndTheMarkerFollowsAlsoDuringADrag) {
    kadan::MouseDown(f, kLeft, 0, 600, 300);
    kadan::MouseMove(f, kLeft, 0, 620, 310);
    // Hidden marker, 57 x 25 as the layout leaves it: centred on the pointer all the same.
    EXPECT_EQ(f.fig.Shape2.top, 297.5f);
    EXPECT_EQ(f.fig.Shape2.left, 591.5f);
    EXPECT_FALSE(f.fig.Shape2.visible);
    EXPECT_TRUE(raster.segments.empty());  // outside memo mode the pen is never down
    EXPECT_EQ(V0().left, 590.0f);
}

TEST_F(DragCycle, PenSegmentStartsWhereThePreviousEventLeftThePointer) {
    kadan::ClickControl(f, f.Command5[0]);
    kadan::MouseDown(f, kLeft, 0, 300, 200);
    kadan::MouseMove(f, kLeft, 0, 310, 205);
    ASSERT_EQ(raster.segments.size(), 1u);
    EXPECT_EQ(raster.segments[0].x1, 300.0f);
    EXPECT_EQ(raster.segments[0].y1, 200.0f);
    // Then the shared refresh still ran and the pointer was remembered.
    EXPECT_EQ(f.fig.Text2.text, " 63");
    EXPECT_EQ(f.state.lastX, 310.0f);
    EXPECT_EQ(f.state.lastY, 205);
}

TEST_F(DragCycle, RefusedStepStillMovesThePointerOn) {
    kadan::MouseDown(f, kLeft, 0, 625, 300);  // right edge of V0
    ASSERT_EQ(f.state.dragMode, DragCode::RightEdgeV0);

    kadan::MouseMove(f, kLeft, 0, 825.5f, 300.5f);  // width 260: past the bed's right edge
    EXPECT_EQ(V0().width, 60.0f);
    EXPECT_EQ(f.state.lastX, 825.5f);
    EXPECT_EQ(f.state.lastY, 300);

    kadan::MouseMove(f, kLeft, 0, 805.5f, 300);  // back by 20: the edge follows at once
    EXPECT_EQ(V0().left, 570.0f);
    EXPECT_EQ(V0().width, 40.0f);
    EXPECT_EQ(H0().top, 400.0f);
    EXPECT_EQ(H0().height, 40.0f);
}

TEST_F(DragCycle, ReleaseEndsTheDrag) {
    kadan::MouseDown(f, kLeft, 0, 600, 300);
    kadan::MouseMove(f, kLeft, 0, 620, 300);
    ASSERT_EQ(V0().left, 590.0f);
    kadan::MouseUp(f, kLeft, 0, 620, 300);

    kadan::MouseMove(f, kNoButton, 0, 700, 350);
    EXPECT_EQ(V0().left, 590.0f);
    EXPECT_EQ(H0().top, 400.0f);
    EXPECT_EQ(f.state.lastX, 700.0f);
    EXPECT_EQ(f.state.lastY, 350);
    EXPECT_EQ(f.kokuban.pointer, PointerShape::Default);
}

TEST_F(DragCycle, CodesOutsideTheListRunNoBehaviour) {
    for (int code : {7, 9, 12, 19, 22, 89, 99, -1}) {
        SCOPED_TRACE(code);
        kadan::MouseDown(f, kadan::kRightButton, 0, 600, 430);
        f.state.dragMode = static_cast<kadan::DragCode>(code);
        kadan::MouseMove(f, kLeft, 0, 630, 460);
        EXPECT_EQ(V0().left, 570.0f);
        EXPECT_EQ(V0().width, 60.0f);
        EXPECT_EQ(H0().top, 400.0f);
        EXPECT_EQ(H0().height, 60.0f);
        EXPECT_EQ(f.state.lastX, 630.0f);
    }
}

TEST_F(DragCycle, MoveRoundsLastYHalfToEvenAndKeepsLastX) {
    struct Row {
        float x, y;
        std::int16_t lastY;
    };
    for (const Row& r : {Row{123.75f, 250.5f, 250}, Row{123.25f, 251.5f, 252},
                         Row{-7.5f, -2.5f, -2}, Row{900.5f, 699.49f, 699}}) {
        SCOPED_TRACE(r.y);
        kadan::MouseMove(f, kNoButton, 0, r.x, r.y);
        EXPECT_EQ(f.state.lastX, r.x);
        EXPECT_EQ(f.state.lastY, r.lastY);
    }
}

TEST_F(DragCycle, PointerYBeyondSixteenBitsSaturatesAndH0StaysInTheBed) {
    kadan::MouseDown(f, kLeft, 0, 300, 430);  // H0 body
    ASSERT_EQ(f.state.dragMode, DragCode::BodyH0);

    kadan::MouseMove(f, kLeft, 0, 300, 40000);
    EXPECT_EQ(H0().top, 520.0f);  // 580 - 60
    EXPECT_EQ(f.state.lastY, 32767);

    kadan::MouseMove(f, kLeft, 0, 300, -40000);
    EXPECT_EQ(H0().top, 100.0f);
    EXPECT_EQ(f.state.lastY, -32768);
    EXPECT_EQ(H0().height, 60.0f);
    EXPECT_EQ(V0().left, 570.0f);
}

TEST_F(DragCycle, CrossingDragBeyondSixteenBitsStaysInTheBed) {
    kadan::MouseDown(f, kLeft, 0, 600, 430);
    ASSERT_EQ(f.state.dragMode, DragCode::CrossV0H0);

    kadan::MouseMove(f, kLeft, 0, 40000, 40000);
    EXPECT_EQ(V0().left, 690.0f);
    EXPECT_EQ(H0().top, 520.0f);
    kadan::MouseMove(f, kLeft, 0, -40000, -40000);
    EXPECT_EQ(V0().left, 150.0f);
    EXPECT_EQ(H0().top, 100.0f);
    EXPECT_EQ(f.state.lastX, -40000.0f);
    EXPECT_EQ(f.state.lastY, -32768);
}

}  // namespace
