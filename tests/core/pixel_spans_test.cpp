// The runs of pixels both front ends fill for the memo pen and the eraser marker, worked out by
// hand from the rule: a pixel takes the pen when its centre lies within half the width of the
// segment, whose ends stand 1/64 px right of and below the named pixel corners.
#include "board/pixel_spans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kadan {
namespace {

using Spans = std::vector<PixelSpan>;

TEST(PenSpans, HandWorkedSegments) {
    const struct {
        const char* name;
        float x1, y1, x2, y2;
        int width;
        double ratio;
        Spans spans;
    } cases[] = {
        // Row 10's centre is 0.484 below the path, row 9's 0.516 above: only row 10, and of it
        // only the centre 10.5, between the ends 10.016 and 11.016.
        {"a 1 px pen over one pixel's length is a 1 px dot",
         10,
         10,
         11,
         10,
         1,
         1.0,
         {{10, 10, 11}}},
        // Rows 9 and 10 lie 0.516 and 0.484 from the path, row 11 1.484: three rows. On rows 9
        // and 10 the round ends reach 1.41 and 1.42 past the ends, to centres 9.5 and 14.5; on
        // row 11 they reach 0.22, short of both, so the row ends with the segment.
        {"a 3 px pen along 4 pixels and its round ends",
         10,
         10,
         14,
         10,
         3,
         1.0,
         {{9, 9, 15}, {10, 9, 15}, {11, 10, 14}}},
        // The same turned: columns 9 and 10 from row 9 to 14, column 11 from row 10 to 13.
        {"a vertical 3 px pen, the same turned",
         10,
         10,
         10,
         14,
         3,
         1.0,
         {{9, 9, 11}, {10, 9, 12}, {11, 9, 12}, {12, 9, 12}, {13, 9, 12}, {14, 9, 11}}},
        // At 2 layer pixels a board pixel the path runs from (20, 20) to (24, 20), 2 px wide.
        {"two layer pixels a board pixel", 10, 10, 12, 10, 1, 2.0, {{19, 19, 25}, {20, 19, 25}}},
        // Against the layer's top left corner: row -1 and column -1 are left out.
        {"cut at the layer's edges", 0, 0, 3, 0, 3, 1.0, {{0, 0, 4}, {1, 0, 3}}},
        // The 3 px pen's right end as above, from far off the layer's left edge.
        {"from far off the layer", -1e7f, 10, 5, 10, 3, 1.0, {{9, 0, 6}, {10, 0, 6}, {11, 0, 5}}},
        {"an end that is not a number", std::nanf(""), 10, 5, 10, 3, 1.0, {}},
        {"a segment of no length leaves no ink", 10, 10, 10, 10, 5, 1.0, {}},
        {"nothing outside the layer", 50, 50, 60, 50, 5, 1.0, {}},
    };
    for (const auto& c : cases) {
        Spans spans{{99, 99, 100}};  // replaced, not added to
        PenSpans(c.x1, c.y1, c.x2, c.y2, c.width, c.ratio, 40, 40, spans);
        EXPECT_EQ(spans, c.spans) << c.name;
    }
}

TEST(PenSpans, EverySpanOfABroadDiagonalIsOneRun) {
    // The eraser's 30 px across a slant: one run a row, rows in order, each within the layer.
    Spans spans;
    PenSpans(20, 20, 60, 45, 30, 1.0, 100, 100, spans);
    ASSERT_FALSE(spans.empty());
    for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_EQ(spans[i].row, spans[i - 1].row + 1);
    // The pen reaches 15 px about its ends: rows 5 (20.016 - 15 = 5.016, centre 5.5) to 59.
    EXPECT_EQ(spans.front().row, 5);
    EXPECT_EQ(spans.back().row, 59);
    EXPECT_EQ(SpansBounds(spans), (PxRect{5, 5, 70, 55}));
}

TEST(CircleSpans, AFivePixelCircleOnePixelWide) {
    // Centre (2, 2), radius 2: columns 1 and 3 meet it at rows 2 -/+ 1.73, nearest 0 and 4, and
    // rows 1 to 3 at columns 0 and 4; column 2 and row 2 touch it at its four ends.
    Spans spans;
    CircleSpans({10, 20, 5, 5}, 1, spans);
    const Spans expected{{20, 11, 14}, {21, 10, 11}, {21, 14, 15}, {22, 10, 11},
                         {22, 14, 15}, {23, 10, 11}, {23, 14, 15}, {24, 11, 14}};
    EXPECT_EQ(spans, expected);
}

TEST(CircleSpans, NothingForAnEmptyBoxOrStroke) {
    Spans spans{{1, 1, 2}};
    CircleSpans({10, 20, 0, 5}, 1, spans);
    EXPECT_TRUE(spans.empty());
    CircleSpans({10, 20, 5, 5}, 0, spans);
    EXPECT_TRUE(spans.empty());
    EXPECT_TRUE(SpansBounds(spans).Empty());
}

}  // namespace
}  // namespace kadan
