// Roads pushed against each other near the bed's near edge must not creep out of the bed. A road
// resting on its neighbour overlaps it by 1 px; the neighbour, stopped flush against that road,
// would then sit 1 px (H2: 2 px) further out each time, until it left the bed altogether.
#include <gtest/gtest.h>

#include "board/board.h"
#include "interaction/interaction.h"

namespace kadan {
namespace {

void Drag(Form1& f, float x, float y, float dx, float dy) {
    MouseDown(f, kLeftButton, 0, x, y);
    MouseMove(f, kLeftButton, 0, x + dx, y + dy);
    MouseUp(f, kLeftButton, 0, x + dx, y + dy);
}

TEST(BedEdge, V1PushedByV0StaysInTheBed) {
    Form1 f;
    FormLoad(f);
    ClickControl(f, f.Check3[1]);  // V1 at 480..540
    Drag(f, 500, 300, -400, 0);    // V1's body: to the bed's left edge
    ASSERT_EQ(f.fig.Shape3[1].left, 150.0f);
    for (int round = 0; round < 5; ++round) {
        Drag(f, 600, 300, -400, 0);  // V0's body: rests 1 px into V1
        ASSERT_EQ(f.fig.Shape3[0].left, 209.0f) << "round " << round;
        // V1's body lies at 160..195 now; nudging it right pushes it flush against V0, which
        // would put it at 149, one pixel out of the bed.
        Drag(f, 180, 300, 1, 0);
        EXPECT_EQ(f.fig.Shape3[1].left, 150.0f) << "round " << round;
    }
}

TEST(BedEdge, H2PushedByH1StaysInTheBed) {
    Form1 f;
    FormLoad(f);
    ClickControl(f, f.Check3[3]);  // H1 at 310..370
    ClickControl(f, f.Check3[4]);  // H2 at 130..190
    Drag(f, 300, 150, 0, -100);    // H2's body: to the bed's top edge
    ASSERT_EQ(f.fig.Shape4[2].top, 100.0f);
    for (int round = 0; round < 5; ++round) {
        Drag(f, 300, 330, 0, -300);  // H1's body: rests 1 px into H2
        ASSERT_EQ(f.fig.Shape4[1].top, 159.0f) << "round " << round;
        // H2 stopped by H1 keeps a 1 px gap, which would put it at 98.
        Drag(f, 300, 120, 0, 1);
        EXPECT_EQ(f.fig.Shape4[2].top, 100.0f) << "round " << round;
    }
}

TEST(BedEdge, V2PushedInACrossingDragStaysInTheBed) {
    Form1 f;
    FormLoad(f);
    ClickControl(f, f.Check3[1]);  // V1 at 480
    ClickControl(f, f.Check3[2]);  // V2 at 180
    Drag(f, 200, 300, -100, 0);    // V2 to 150
    Drag(f, 500, 300, -400, 0);    // V1 rests 1 px into V2: 209
    ASSERT_EQ(f.fig.Shape3[1].left, 209.0f);
    // V2 x H0 crossing, nudged right: a crossing leaves V2 a 1 px gap before V1, at 148.
    Drag(f, 180, 430, 1, 0);
    EXPECT_EQ(f.fig.Shape3[2].left, 150.0f);
    EXPECT_EQ(f.fig.Shape4[0].top, 400.0f);
}

}  // namespace
}  // namespace kadan
