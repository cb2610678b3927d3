// Road selection: ticking a box places its road 30 px beside V0 or H0 or inside the bed's near
// edge and shows the masks of its crossings with switched-on roads; clearing hides them again.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "figures.h"

namespace {

using kadan::Form1;
using kadan::LineFamily;
using kadan::RectShape;

LineFamily& Family(Form1& f, int h) {
    return h == 0 ? f.fig.Line1 : h == 1 ? f.fig.Line4 : f.fig.Line5;
}

// A mask by its crossing: "V1xH0 top" is Line1(2), "V1xH0 bottom" Line1(3).
std::string MaskName(int v, int h, bool bottom) {
    return "V" + std::to_string(v) + "xH" + std::to_string(h) + (bottom ? " bottom" : " top");
}

std::set<std::string> ShownMasks(Form1& f) {
    std::set<std::string> shown;
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v)
            for (int b = 0; b < 2; ++b)
                if (Family(f, h)(2 * v + b).visible) shown.insert(MaskName(v, h, b == 1));
    return shown;
}

// The pairs of the crossings listed, both members each.
std::set<std::string> Pairs(std::initializer_list<std::pair<int, int>> crossings) {
    std::set<std::string> s;
    for (auto [v, h] : crossings) {
        s.insert(MaskName(v, h, false));
        s.insert(MaskName(v, h, true));
    }
    return s;
}

struct Rect {
    float left, top, width, height;
};

void ExpectRect(const RectShape& r, Rect want) {
    EXPECT_EQ(r.left, want.left);
    EXPECT_EQ(r.top, want.top);
    EXPECT_EQ(r.width, want.width);
    EXPECT_EQ(r.height, want.height);
}

TEST(RoadSelection, EachBoxPlacesItsRoad) {
    struct Row {
        const char* scenario;
        void (*build)(Form1&);
        int box;
        Rect road;
    };
    const std::vector<Row> rows = {
        // V1's right edge 30 px left of V0: 570 - 60 - 30.
        {"V1 beside V0", [](Form1&) {}, 1, {480, 100, 60, 480}},
        // V2 30 px inside the bed's left edge.
        {"V2 inside the left edge", [](Form1&) {}, 2, {180, 100, 60, 480}},
        {"H1 above H0", [](Form1&) {}, 3, {150, 310, 600, 60}},
        {"H2 inside the top edge", [](Form1&) {}, 4, {150, 130, 600, 60}},
        // Width 90 from V0's right edge: 570 - 90 - 30 = 450.
        {"V1 at width 90", [](Form1& f) { figures::WidenBy(f, 30.0f); }, 1, {450, 100, 90, 480}},
        {"V2 at width 90", [](Form1& f) { figures::WidenBy(f, 30.0f); }, 2, {180, 100, 90, 480}},
        {"H1 at width 90", [](Form1& f) { figures::WidenBy(f, 30.0f); }, 3, {150, 280, 600, 90}},
        {"H2 at width 90", [](Form1& f) { figures::WidenBy(f, 30.0f); }, 4, {150, 130, 600, 90}},
        // The near edge moved V0 to 545 and H0 to 375 at width 85.
        {"V1 after widening by V0's left edge",
         [](Form1& f) { figures::Drag(f, 575, 300, -25, 0); },
         1,
         {430, 100, 85, 480}},
        {"H1 after widening by V0's left edge",
         [](Form1& f) { figures::Drag(f, 575, 300, -25, 0); },
         3,
         {150, 260, 600, 85}},
        // V1 and H1 follow V0 and H0; V2 and H2 do not.
        {"V1 after V0 was dragged to 520",
         [](Form1& f) { figures::DragV0By(f, -50.0f); },
         1,
         {430, 100, 60, 480}},
        {"V2 after V0 was dragged to 520",
         [](Form1& f) { figures::DragV0By(f, -50.0f); },
         2,
         {180, 100, 60, 480}},
        {"H1 after H0 was dragged to 450",
         [](Form1& f) { figures::DragH0By(f, 50.0f); },
         3,
         {150, 360, 600, 60}},
        {"H2 after H0 was dragged to 450",
         [](Form1& f) { figures::DragH0By(f, 50.0f); },
         4,
         {150, 130, 600, 60}},
        // The place does not look at the other road on the same axis.
        {"V2 with V1 dragged next to the left edge",
         [](Form1& f) {
             figures::SetRoad(f, 1, true);
             figures::DragV1By(f, -100.0f);
         },
         2,
         {180, 100, 60, 480}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        row.build(f);
        ASSERT_TRUE(f.Check3[row.box].enabled);
        figures::SetRoad(f, row.box, true);
        const RectShape& road = row.box <= 2 ? f.fig.Shape3[row.box] : f.fig.Shape4[row.box - 2];
        ExpectRect(road, row.road);
        EXPECT_TRUE(road.visible);
        EXPECT_EQ(f.Check3[row.box].value, 1);
    }
}

TEST(RoadSelection, MaskPairsShownAndHidden) {
    struct Row {
        const char* scenario;
        std::vector<int> clicks;  // selector boxes clicked in order (each click toggles)
        std::set<std::string> shown;
    };
    const std::vector<Row> rows = {
        {"initial screen", {}, Pairs({{0, 0}})},
        {"V1 on", {1}, Pairs({{0, 0}, {1, 0}})},
        {"V2 on", {2}, Pairs({{0, 0}, {2, 0}})},
        {"H1 on", {3}, Pairs({{0, 0}, {0, 1}})},
        {"H2 on", {4}, Pairs({{0, 0}, {0, 2}})},
        {"H1 then V1", {3, 1}, Pairs({{0, 0}, {1, 0}, {0, 1}, {1, 1}})},
        {"V1 then H1", {1, 3}, Pairs({{0, 0}, {1, 0}, {0, 1}, {1, 1}})},
        {"V2 then H2", {2, 4}, Pairs({{0, 0}, {2, 0}, {0, 2}, {2, 2}})},
        {"all four",
         {1, 2, 3, 4},
         Pairs({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})},
        {"all four, V1 off",
         {1, 2, 3, 4, 1},
         Pairs({{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}})},
        {"all four, H2 off",
         {1, 2, 3, 4, 4},
         Pairs({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}})},
        {"H1 and V1 on, H1 off", {3, 1, 3}, Pairs({{0, 0}, {1, 0}})},
        {"H1 and V1 on, V1 off", {3, 1, 1}, Pairs({{0, 0}, {0, 1}})},
        {"V1 on and off", {1, 1}, Pairs({{0, 0}})},
        {"V2 and H1 on, both off", {2, 3, 2, 3}, Pairs({{0, 0}})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        for (int box : row.clicks) {
            ASSERT_TRUE(f.Check3[box].enabled) << "Check3(" << box << ")";
            kadan::ClickControl(f, f.Check3[box]);
        }
        EXPECT_EQ(ShownMasks(f), row.shown);
        // The roads show exactly while their boxes are ticked.
        EXPECT_EQ(f.fig.Shape3[1].visible, f.Check3[1].value == 1);
        EXPECT_EQ(f.fig.Shape3[2].visible, f.Check3[2].value == 1);
        EXPECT_EQ(f.fig.Shape4[1].visible, f.Check3[3].value == 1);
        EXPECT_EQ(f.fig.Shape4[2].visible, f.Check3[4].value == 1);
        EXPECT_TRUE(f.fig.Shape3[0].visible);
        EXPECT_TRUE(f.fig.Shape4[0].visible);
    }
}

TEST(RoadSelection, PairsArePlacedAcrossTheNewRoad) {
    struct Pair {
        int v, h;
        float x1, x2, top, bottom;
    };
    struct Row {
        const char* scenario;
        std::vector<int> boxes;
        bool width90;
        std::vector<Pair> pairs;
    };
    const std::vector<Row> rows = {
        {"V1 on H0", {1}, false, {{1, 0, 480, 537, 400, 459}}},
        {"V1 on H0 and H1",
         {3, 1},
         false,
         {{1, 0, 480, 537, 400, 459}, {1, 1, 480, 537, 310, 369}}},
        {"H1 at V0 and V1",
         {1, 3},
         false,
         {{0, 1, 570, 627, 310, 369}, {1, 1, 480, 537, 310, 369}}},
        {"V2 on H0 and H2",
         {4, 2},
         false,
         {{2, 0, 180, 237, 400, 459}, {2, 2, 180, 237, 130, 189}}},
        {"H2 at V0 and V2",
         {2, 4},
         false,
         {{0, 2, 570, 627, 130, 189}, {2, 2, 180, 237, 130, 189}}},
        // Width 90: V1 at 450, H1 at 280; masks end 3 px short of the road's right edge and on
        // the last row of the horizontal road.
        {"V1 on H0 at width 90", {1}, true, {{1, 0, 450, 537, 400, 489}}},
        {"H1 at V0 at width 90", {3}, true, {{0, 1, 570, 657, 280, 369}}},
        {"all four at width 90",
         {1, 2, 3, 4},
         true,
         {{1, 0, 450, 537, 400, 489},
          {2, 0, 180, 267, 400, 489},
          {0, 1, 570, 657, 280, 369},
          {1, 1, 450, 537, 280, 369},
          {2, 1, 180, 267, 280, 369},
          {0, 2, 570, 657, 130, 219},
          {1, 2, 450, 537, 130, 219},
          {2, 2, 180, 267, 130, 219}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        if (row.width90) figures::WidenBy(f, 30.0f);
        for (int box : row.boxes) {
            ASSERT_TRUE(f.Check3[box].enabled) << "Check3(" << box << ")";
            figures::SetRoad(f, box, true);
        }
        for (const Pair& p : row.pairs) {
            SCOPED_TRACE(MaskName(p.v, p.h, false));
            const kadan::LineSegment& top = Family(f, p.h)(2 * p.v);
            const kadan::LineSegment& bottom = Family(f, p.h)(2 * p.v + 1);
            EXPECT_EQ(top.x1, p.x1);
            EXPECT_EQ(top.x2, p.x2);
            EXPECT_EQ(top.y1, p.top);
            EXPECT_EQ(top.y2, p.top);
            EXPECT_EQ(bottom.x1, p.x1);
            EXPECT_EQ(bottom.x2, p.x2);
            EXPECT_EQ(bottom.y1, p.bottom);
            EXPECT_EQ(bottom.y2, p.bottom);
        }
    }
}

// Switching a road on always places it anew, wherever a drag left it before it was switched off.
TEST(RoadSelection, RetickingPlacesAnew) {
    struct Row {
        const char* scenario;
        int box;
        void (*drag)(Form1&);
        float place;  // left or top after ticking again
    };
    const std::vector<Row> rows = {
        {"V1 dragged to 380", 1, [](Form1& f) { figures::DragV1By(f, -100.0f); }, 480},
        {"V2 dragged to 300", 2, [](Form1& f) { figures::DragV2By(f, 120.0f); }, 180},
        {"H1 dragged to 200", 3, [](Form1& f) { figures::DragH1By(f, -110.0f); }, 310},
        {"H2 dragged to 250", 4, [](Form1& f) { figures::DragH2By(f, 120.0f); }, 130},
        // V1 dragged to 380, then V0 to 450: V1 comes back beside V0's new place, 450 - 60 - 30.
        {"V1 dragged, then V0 dragged to 450", 1,
         [](Form1& f) {
             figures::DragV1By(f, -100.0f);
             figures::DragV0By(f, -120.0f);
         },
         360},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scenario);
        Form1 f;
        figures::StartUp(f);
        figures::SetRoad(f, row.box, true);
        row.drag(f);
        const RectShape& road = row.box <= 2 ? f.fig.Shape3[row.box] : f.fig.Shape4[row.box - 2];
        const float dragged = row.box <= 2 ? road.left : road.top;
        figures::SetRoad(f, row.box, false);
        EXPECT_FALSE(road.visible);
        // Switched off, the road keeps its place.
        EXPECT_EQ(row.box <= 2 ? road.left : road.top, dragged);
        figures::SetRoad(f, row.box, true);
        EXPECT_EQ(row.box <= 2 ? road.left : road.top, row.place);
        EXPECT_TRUE(road.visible);
    }
}

TEST(RoadSelection, LeavesEverythingElseAlone) {
    // Ticking V1 writes V1 and its pair on H0 (H1 and H2 are off), and refreshes the selector;
    // V0, H0, the other masks, labels and readouts stay.
    Form1 f;
    figures::StartUp(f);
    figures::Drag(f, 600, 430, -33.5f, 21.0f);
    const kadan::Figure before = f.fig;
    const kadan::BoardState stateBefore = f.state;
    figures::SetRoad(f, 1, true);
    kadan::Figure expected = before;
    expected.Shape3[1] = f.fig.Shape3[1];
    expected.Line1(2) = f.fig.Line1(2);
    expected.Line1(3) = f.fig.Line1(3);
    EXPECT_EQ(f.fig, expected);
    EXPECT_EQ(f.state, stateBefore);
    // V1 beside V0 at 536.5: 536.5 - 60 - 30.
    EXPECT_EQ(f.fig.Shape3[1].left, 446.5f);
    EXPECT_EQ(f.fig.Line1(2).x1, 446.5f);
    EXPECT_EQ(f.fig.Line1(2).y1, 421.0f);
    EXPECT_EQ(f.fig.Line1(3).y1, 480.0f);
}

}  // namespace
