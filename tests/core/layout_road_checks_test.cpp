// The road selector's availability: a box is enabled only while the road it adds would fit where
// selection puts it, 30 px clear of the bed's edge and of the road on its far side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Form1;

struct Row {
    const char* scenario;
    void (*build)(Form1&);
    // Expected enabled flags of Check3(1) .. Check3(4).
    bool v1, v2, h1, h2;
};

void ExpectAvailability(const Form1& f, const Row& row) {
    EXPECT_EQ(f.Check3[1].enabled, row.v1) << "Check3(1), V1";
    EXPECT_EQ(f.Check3[2].enabled, row.v2) << "Check3(2), V2";
    EXPECT_EQ(f.Check3[3].enabled, row.h1) << "Check3(3), H1";
    EXPECT_EQ(f.Check3[4].enabled, row.h2) << "Check3(4), H2";
    EXPECT_TRUE(f.Check3[0].enabled) << "the corner box is never touched";
}

TEST(RoadChecks, WorkedBounds) {
    const std::vector<Row> rows = {
        // V1 would go at 480, H1 at 310.
        {"initial screen", [](Form1&) {}, true, true, true, true},
        // V1: s = 240 - 60 - 30 = 150 < 180. V2: 150 + 30 + 60 = 240 is not past 240.
        {"V0 at 240", [](Form1& f) { figures::DragV0By(f, -330.0f); }, false, true, true, true},
        // V2: 240 > 239.
        {"V0 at 239", [](Form1& f) { figures::DragV0By(f, -331.0f); }, false, false, true, true},
        // V1: s = 180 is not below 180.
        {"V0 at 270", [](Form1& f) { figures::DragV0By(f, -300.0f); }, true, true, true, true},
        {"V0 at 269", [](Form1& f) { figures::DragV0By(f, -301.0f); }, false, true, true, true},
        // Half a pixel: s = 179.5 < 180.
        {"V0 at 269.5", [](Form1& f) { figures::DragV0By(f, -300.5f); }, false, true, true, true},
        // V0 at the bed's left edge: neither V1 nor V2 fits.
        {"V0 at 150", [](Form1& f) { figures::DragV0By(f, -500.0f); }, false, false, true, true},
        // H1: s = 190 - 60 - 30 = 100 < 130. H2: 100 + 30 + 60 = 190 is not past 190.
        {"H0 at 190", [](Form1& f) { figures::DragH0By(f, -210.0f); }, true, true, false, true},
        {"H0 at 189", [](Form1& f) { figures::DragH0By(f, -211.0f); }, true, true, false, false},
        {"H0 at 220", [](Form1& f) { figures::DragH0By(f, -180.0f); }, true, true, true, true},
        {"H0 at 219", [](Form1& f) { figures::DragH0By(f, -181.0f); }, true, true, false, true},
        // The crossing carried into the top-left corner: nothing fits.
        {"crossing at the top-left corner",
         [](Form1& f) { figures::Drag(f, 600, 430, -500, -500); }, false, false, false, false},
        // Wider roads need more room: s = 570 - 90 - 30 = 450, still fits; V2's far edge
        // 180 + 90 = 270 is left of 570.
        {"width 90", [](Form1& f) { figures::WidenBy(f, 30.0f); }, true, true, true, true},
        // Width 90 with V0 at 300: s = 300 - 90 - 30 = 180 fits; V2: 180 + 90 = 270 fits.
        {"width 90, V0 at 300",
         [](Form1& f) {
             figures::WidenBy(f, 30.0f);
             figures::DragV0By(f, -270.0f);
         },
         true, true, true, true},
        // Width 90 with V0 at 299: s = 179 < 180.
        {"width 90, V0 at 299",
         [](Form1& f) {
             figures::WidenBy(f, 30.0f);
             figures::DragV0By(f, -271.0f);
         },
         false, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        ExpectAvailability(f, row);
    }
}

TEST(RoadChecks, NeighboursThatAreSwitchedOn) {
    const std::vector<Row> rows = {
        // V2 on at 180: V1 needs s >= 240 + 30. V0 at 390: s = 300.
        {"V2 on, V0 at 390",
         [](Form1& f) {
             figures::SetRoad(f, 2, true);
             figures::DragV0By(f, -180.0f);
         },
         true, true, true, true},
        // V0 at 359: s = 269 < 270.
        {"V2 on, V0 at 359",
         [](Form1& f) {
             figures::SetRoad(f, 2, true);
             figures::DragV0By(f, -211.0f);
         },
         false, true, true, true},
        {"V2 on, V0 at 360",
         [](Form1& f) {
             figures::SetRoad(f, 2, true);
             figures::DragV0By(f, -210.0f);
         },
         true, true, true, true},
        // V1 on: V2 needs 180 + 60 not past V1's left. V1 at 240 touches.
        {"V1 on at 240",
         [](Form1& f) {
             figures::SetRoad(f, 1, true);
             figures::DragV1By(f, -240.0f);
         },
         true, true, true, true},
        {"V1 on at 239",
         [](Form1& f) {
             figures::SetRoad(f, 1, true);
             figures::DragV1By(f, -241.0f);
         },
         true, false, true, true},
        // Mirror: H2 on at 130, H1 needs s >= 190 + 30; H0 at 310 gives s = 220.
        {"H2 on, H0 at 310",
         [](Form1& f) {
             figures::SetRoad(f, 4, true);
             figures::DragH0By(f, -90.0f);
         },
         true, true, true, true},
        {"H2 on, H0 at 309",
         [](Form1& f) {
             figures::SetRoad(f, 4, true);
             figures::DragH0By(f, -91.0f);
         },
         true, true, false, true},
        // H1 on: H2 needs 130 + 60 not past H1's top.
        {"H1 on at 190",
         [](Form1& f) {
             figures::SetRoad(f, 3, true);
             figures::DragH1By(f, -120.0f);
         },
         true, true, true, true},
        {"H1 on at 189",
         [](Form1& f) {
             figures::SetRoad(f, 3, true);
             figures::DragH1By(f, -121.0f);
         },
         true, true, true, false},
        // Presence is the box value: V2 dragged next to V1's place and then switched off no
        // longer counts.
        {"V2 switched off after V0 came close",
         [](Form1& f) {
             figures::SetRoad(f, 2, true);
             figures::DragV0By(f, -211.0f);
             figures::SetRoad(f, 2, false);
         },
         true, true, true, true},
        {"H1 switched off after dragging it up",
         [](Form1& f) {
             figures::SetRoad(f, 3, true);
             figures::DragH1By(f, -121.0f);
             figures::SetRoad(f, 3, false);
         },
         true, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        ExpectAvailability(f, row);
    }
}

// A checked box whose road would no longer fit at its selection place is disabled all the same;
// the user cannot clear it until a drag makes room again.
TEST(RoadChecks, CheckedBoxLosesItsRoomAndStaysChecked) {
    struct Case {
        const char* scenario;
        int box;
        void (*squeeze)(Form1&);
        void (*makeRoom)(Form1&);
    };
    const std::vector<Case> cases = {
        // V0 stops 1 px inside V2's right edge: 239, and 180 + 30 + 60 = 240 > 239.
        {"V2 squeezed by V0", 2, [](Form1& f) { figures::DragV0By(f, -400.0f); },
         [](Form1& f) { figures::DragV0By(f, 100.0f); }},
        // V1 dragged to the bed's edge, V0 after it to 209: s = 209 - 90 = 119 < 180.
        {"V1 squeezed by V0", 1,
         [](Form1& f) {
             figures::DragV1By(f, -400.0f);
             figures::DragV0By(f, -400.0f);
         },
         [](Form1& f) { figures::DragV0By(f, 200.0f); }},
        // H1 dragged to the bed's top edge, H0 after it to 159: s = 159 - 90 = 69 < 130.
        {"H1 squeezed by H0", 3,
         [](Form1& f) {
             figures::DragH1By(f, -400.0f);
             figures::DragH0By(f, -400.0f);
         },
         [](Form1& f) { figures::DragH0By(f, 200.0f); }},
        {"H2 squeezed by H0", 4, [](Form1& f) { figures::DragH0By(f, -400.0f); },
         [](Form1& f) { figures::DragH0By(f, 100.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Form1 f;
        figures::StartUp(f);
        figures::SetRoad(f, c.box, true);
        c.squeeze(f);
        const kadan::Control& box = f.Check3[c.box];
        EXPECT_FALSE(box.enabled);
        EXPECT_EQ(box.value, 1);

        const kadan::Figure before = f.fig;
        kadan::ClickControl(f, f.Check3[c.box]);
        EXPECT_EQ(box.value, 1);
        EXPECT_EQ(f.fig, before);

        c.makeRoom(f);
        EXPECT_TRUE(box.enabled);
        EXPECT_EQ(box.value, 1);
        kadan::ClickControl(f, f.Check3[c.box]);
        EXPECT_EQ(box.value, 0);
    }
}

TEST(RoadChecks, RefreshedByASelectorClickButNotByEvenSpacing) {
    Form1 f;
    figures::StartUp(f);
    figures::SetRoad(f, 2, true);
    figures::DragV0By(f, -211.0f);
    ASSERT_FALSE(f.Check3[1].enabled);

    // Even spacing moves V0 to 570 and V2 to 270: s = 480, V2 + 30 = 360, so V1 would fit, but the
    // box keeps its old state until the next refresh.
    kadan::ClickControl(f, f.Command2);
    ASSERT_EQ(f.fig.Shape3[0].left, 570.0f);
    EXPECT_FALSE(f.Check3[1].enabled);

    figures::Hover(f, 820, 640);
    EXPECT_TRUE(f.Check3[1].enabled);

    // Dragging V0 back to 359 and clearing V2: the click refreshes at once.
    figures::DragV0By(f, -211.0f);
    ASSERT_FALSE(f.Check3[1].enabled);
    figures::SetRoad(f, 2, false);
    EXPECT_TRUE(f.Check3[1].enabled);
}

}  // namespace
