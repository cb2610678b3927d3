// The crossing masks, which hide a horizontal road's borders across a vertical road, and the labels
// and width readouts that follow V0 and H0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Form1;
using kadan::LineFamily;
using kadan::LineSegment;

LineFamily& Family(Form1& f, int h) {
    return h == 0 ? f.fig.Line1 : h == 1 ? f.fig.Line4 : f.fig.Line5;
}

const char* FamilyName(int h) {
    return h == 0 ? "Line1" : h == 1 ? "Line4" : "Line5";
}

std::string MaskName(int h, int i) {
    return std::string(FamilyName(h)) + "(" + std::to_string(i) + ")";
}

void AllRoadsOn(Form1& f) {
    for (int box = 1; box <= 4; ++box) figures::SetRoad(f, box, true);
}

void ExpectSegment(const LineSegment& m, float x1, float x2, float y) {
    EXPECT_EQ(m.x1, x1);
    EXPECT_EQ(m.x2, x2);
    EXPECT_EQ(m.y1, y);
    EXPECT_EQ(m.y2, y);
}

// Where a mask pair should lie for one crossing, worked out from the roads' places.
struct PairRow {
    int v, h;
    float x1, x2;       // left of Vv .. its right edge - 3
    float top, bottom;  // first row of Hh, last row of Hh
};

struct PlacementScenario {
    const char* scenario;
    void (*build)(Form1&);
    std::vector<PairRow> pairs;
};

TEST(CrossingMasks, EveryPairOnItsRoads) {
    const std::vector<PlacementScenario> scenarios = {
        {"all roads on, width 60",
         [](Form1& f) { AllRoadsOn(f); },
         {
             // V0 570..630, V1 480..540, V2 180..240; H0 400..460, H1 310..370, H2 130..190.
             {0, 0, 570, 627, 400, 459},
             {1, 0, 480, 537, 400, 459},
             {2, 0, 180, 237, 400, 459},
             {0, 1, 570, 627, 310, 369},
             {1, 1, 480, 537, 310, 369},
             {2, 1, 180, 237, 310, 369},
             {0, 2, 570, 627, 130, 189},
             {1, 2, 480, 537, 130, 189},
             {2, 2, 180, 237, 130, 189},
         }},
        {"all roads on, widened to 90 by V0's right edge",
         [](Form1& f) {
             AllRoadsOn(f);
             figures::WidenBy(f, 30.0f);
         },
         {
             // Lefts and tops stay; every road 90 wide.
             {0, 0, 570, 657, 400, 489},
             {1, 0, 480, 567, 400, 489},
             {2, 0, 180, 267, 400, 489},
             {0, 1, 570, 657, 310, 399},
             {1, 1, 480, 567, 310, 399},
             {2, 1, 180, 267, 310, 399},
             {0, 2, 570, 657, 130, 219},
             {1, 2, 480, 567, 130, 219},
             {2, 2, 180, 267, 130, 219},
         }},
        {"V0 and H0 dragged by their crossing",
         [](Form1& f) { figures::Drag(f, 600, 430, -101.5f, 37.0f); },
         {{0, 0, 468.5f, 525.5f, 437, 496}}},
        {"narrowed to 10 by V0's right edge",
         [](Form1& f) { figures::WidenBy(f, -50.0f); },
         // V0 570..580, H0 400..410.
         {{0, 0, 570, 577, 400, 409}}},
        {"H1 switched off after dragging V0: its masks are placed all the same",
         [](Form1& f) {
             figures::SetRoad(f, 3, true);
             figures::SetRoad(f, 3, false);
             figures::DragV0By(f, -100.0f);
         },
         {{0, 0, 470, 527, 400, 459}, {0, 1, 470, 527, 310, 369}}},
    };
    for (const PlacementScenario& s : scenarios) {
        SCOPED_TRACE(s.scenario);
        Form1 f;
        figures::StartUp(f);
        s.build(f);
        figures::Hover(f, 800, 650);
        for (const PairRow& p : s.pairs) {
            SCOPED_TRACE(MaskName(p.h, 2 * p.v));
            ExpectSegment(Family(f, p.h)(2 * p.v), p.x1, p.x2, p.top);
            ExpectSegment(Family(f, p.h)(2 * p.v + 1), p.x1, p.x2, p.bottom);
        }
    }
}

TEST(CrossingMasks, MovesDoNotChangeWhichMasksShow) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
    };
    const std::vector<Row> rows = {
        {"initial screen", [](Form1& f) { figures::StartUp(f); }},
        {"V1 and H2 on",
         [](Form1& f) {
             figures::StartWithRoads(f, {1, 4});
         }},
        {"all roads on", [](Form1& f) { figures::StartAllRoadsOn(f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        row.build(f);
        bool shown[3][6];
        for (int h = 0; h < 3; ++h)
            for (int i = 0; i < 6; ++i) shown[h][i] = Family(f, h)(i).visible;
        figures::Drag(f, 600, 430, -20, 10);
        figures::Hover(f, 10, 10);
        for (int h = 0; h < 3; ++h)
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(Family(f, h)(i).visible, shown[h][i]) << MaskName(h, i);
    }
}

// A mask lying on the bed's own top or bottom edge is moved out to x = 1000, so the bed's outline
// shows there; its visible flag stays, and masks of hidden roads are treated alike.
TEST(BedEdgeMasks, ParkedExactlyWhenTheRoadLiesOnTheEdge) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
        int h;            // the horizontal road that was dragged
        float top;        // where it ended
        bool evenParked;  // top border row on AY
        bool oddParked;   // bottom border row on CY - 1
    };
    const std::vector<Row> rows = {
        {"H0 on the bed's top edge", [](Form1& f) { figures::DragH0By(f, -500.0f); }, 0, 100, true,
         false},
        {"H0 on the top edge with V1 and V2 on",
         [](Form1& f) {
             figures::SetRoad(f, 1, true);
             figures::SetRoad(f, 2, true);
             figures::DragH0By(f, -300.0f);
         },
         0, 100, true, false},
        {"H0 on the bed's bottom edge (last row 579)",
         [](Form1& f) { figures::DragH0By(f, 300.0f); }, 0, 520, false, true},
        // 120.5 - 420 + 400: half a pixel off the edge, and the test is exact.
        {"H0 at 100.5 is not on the edge",
         [](Form1& f) { figures::Drag(f, 300, 420, 0, 120.5f - 420.0f); }, 0, 100.5f, false, false},
        {"H0 one pixel inside the bottom edge", [](Form1& f) { figures::DragH0By(f, 119.0f); }, 0,
         519, false, false},
        {"H1 on the bed's top edge",
         [](Form1& f) {
             figures::SetRoad(f, 3, true);
             figures::DragH1By(f, -300.0f);
         },
         1, 100, true, false},
        {"H2 on the bed's top edge",
         [](Form1& f) {
             figures::SetRoad(f, 4, true);
             figures::DragH2By(f, -30.0f);
         },
         2, 100, true, false},
        {"H0 and its width carried to the bottom edge by the far edge",
         [](Form1& f) {
             figures::DragH0By(f, 60.0f);
             figures::WidenBy(f, 60.0f);
         },
         0, 460, false, true},
        // H1 switched off at 310 keeps its top while the far edge deepens it with the others:
        // with the crossing in the top-left corner the width can reach 270, and the hidden H1
        // then ends on the bed's bottom edge.
        {"hidden H1 deepened onto the bottom edge",
         [](Form1& f) {
             figures::SetRoad(f, 3, true);
             figures::SetRoad(f, 3, false);
             figures::Drag(f, 600, 430, -500, -500);
             figures::WidenBy(f, 210.0f);
         },
         1, 310, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        const kadan::RectShape& road = f.fig.Shape4[row.h];
        ASSERT_EQ(road.top, row.top);
        const float bottomRow = road.top + road.height - 1.0f;
        const LineFamily& fam = Family(f, row.h);
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE("pair at V" + std::to_string(v));
            const kadan::RectShape& vr = f.fig.Shape3[v];
            const float x1 = vr.left;
            const float x2 = vr.width + vr.left - 3.0f;
            if (row.evenParked) {
                ExpectSegment(fam(2 * v), 1000, 1000, road.top);
            } else {
                ExpectSegment(fam(2 * v), x1, x2, road.top);
            }
            if (row.oddParked) {
                ExpectSegment(fam(2 * v + 1), 1000, 1000, bottomRow);
            } else {
                ExpectSegment(fam(2 * v + 1), x1, x2, bottomRow);
            }
        }
        // Visibility is left to road selection.
        for (int v = 0; v < 3; ++v) {
            const bool vOn = v == 0 || f.Check3[v].value == 1;
            const bool hOn = row.h == 0 || f.Check3[row.h + 2].value == 1;
            EXPECT_EQ(fam(2 * v).visible, vOn && hOn) << MaskName(row.h, 2 * v);
            EXPECT_EQ(fam(2 * v + 1).visible, vOn && hOn) << MaskName(row.h, 2 * v + 1);
        }
    }
}

TEST(BedEdgeMasks, EveryMoveBringsThemBackAndParksThemAgain) {
    Form1 f;
    figures::StartUp(f);
    figures::DragH0By(f, -500.0f);
    ASSERT_EQ(f.fig.Line1(0).x1, 1000.0f);

    // Still on the edge: placed again, parked again.
    figures::Hover(f, 820, 640);
    ExpectSegment(f.fig.Line1(0), 1000, 1000, 100);
    ExpectSegment(f.fig.Line1(1), 570, 627, 159);

    // Off the edge: back across V0.
    figures::DragH0By(f, 10.0f);
    ExpectSegment(f.fig.Line1(0), 570, 627, 110);
    ExpectSegment(f.fig.Line1(1), 570, 627, 169);
}

// Even spacing places the masks but leaves the edge rule to the next pointer move.
TEST(BedEdgeMasks, NotParkedByEvenSpacingUntilTheNextMove) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
        int h;
        float x1, x2, y;  // Hh's mask at V0 right after the spacing
        bool parkedAfterMove;
    };
    const std::vector<Row> rows = {
        // H0 parked at the top edge; the spacing moves it to 310 and places its masks there.
        {"H0 moved off the edge by the spacing", [](Form1& f) { figures::DragH0By(f, -500.0f); }, 0,
         420, 477, 310, false},
        // H1 dragged to the top edge and switched off: the spacing leaves it there, places its
        // masks across V0's new place, and only the next move parks the top one.
        {"hidden H1 left on the edge",
         [](Form1& f) {
             figures::SetRoad(f, 3, true);
             figures::DragH1By(f, -300.0f);
             figures::SetRoad(f, 3, false);
         },
         1, 420, 477, 100, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        ASSERT_EQ(Family(f, row.h)(0).x1, 1000.0f);
        kadan::ClickControl(f, f.Command2);
        ExpectSegment(Family(f, row.h)(0), row.x1, row.x2, row.y);
        figures::Hover(f, 820, 640);
        if (row.parkedAfterMove) {
            ExpectSegment(Family(f, row.h)(0), 1000, 1000, row.y);
        } else {
            ExpectSegment(Family(f, row.h)(0), row.x1, row.x2, row.y);
        }
    }
}

// The "χ m" labels and the width readouts sit under V0 and beside H0, centred as items 50 px wide.
TEST(FollowingLabels, TrackV0AndH0) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
        float underLeft;  // Label5(2), Text1(0): (V0.width - 50) / 2 + V0.left, top 590
        float besideTop;  // Label5(3), Text1(1): H0.height / 2 + H0.top - 15, left 760
    };
    const std::vector<Row> rows = {
        {"initial screen, after a move", [](Form1&) {}, 575, 415},
        {"V0 dragged left by 100", [](Form1& f) { figures::DragV0By(f, -100.0f); }, 475, 415},
        {"H0 dragged down by 50", [](Form1& f) { figures::DragH0By(f, 50.0f); }, 575, 465},
        {"width 90 by the far edge", [](Form1& f) { figures::WidenBy(f, 30.0f); }, 590, 430},
        // Near edge: V0 545..630, H0 375..460.
        {"width 85 by V0's left edge", [](Form1& f) { figures::Drag(f, 575, 300, -25, 0); }, 562.5f,
         402.5f},
        {"crossing carried to the bottom-right corner",
         [](Form1& f) { figures::Drag(f, 600, 430, 300, 300); }, 695, 535},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        figures::Hover(f, 820, 640);
        const kadan::Figure& g = f.fig;
        EXPECT_EQ(g.Label5[2].left, row.underLeft);
        EXPECT_EQ(g.Label5[2].top, 590.0f);
        EXPECT_EQ(g.Text1[0].left, row.underLeft);
        EXPECT_EQ(g.Text1[0].top, 590.0f);
        EXPECT_EQ(g.Label5[3].left, 760.0f);
        EXPECT_EQ(g.Label5[3].top, row.besideTop);
        EXPECT_EQ(g.Text1[1].left, 760.0f);
        EXPECT_EQ(g.Text1[1].top, row.besideTop);
        // Their sizes never change.
        EXPECT_EQ(g.Text1[0].width, 70.0f);
        EXPECT_EQ(g.Text1[1].width, 70.0f);
    }
}

}  // namespace
