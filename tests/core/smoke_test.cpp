/*
 * A freshly built and loaded form must have Shape3[0] starting at x 570.
 */
#include <gtest/gtest.h>

#include "board/board.h"

TEST(Smoke, StartUp) {
    kadan::Form1 f;
    kadan::FormLoad(f);
    EXPECT_EQ(f.fig.Shape3[0].left, 570.0f);
}
