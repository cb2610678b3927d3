// The board's aliased shapes as runs of whole pixels: the memo pen's segments and the eraser
// marker's circle. Both front ends fill exactly these runs, each into its own pixels, so the
// desktop and the page show the same ink and the same circle at every scale, and neither front end
// has a rule of its own for them.
#pragma once

#include <vector>

#include "board/picture.h"

namespace kadan {

// Columns x0 .. x1 - 1 of one row of pixels.
struct PixelSpan {
    int row = 0;
    int x0 = 0, x1 = 0;
    friend bool operator==(const PixelSpan&, const PixelSpan&) = default;
};

// The pixels the memo pen covers drawing one segment from (x1, y1) to (x2, y2), `width` board
// pixels wide with round ends, on a layer of `ratio` pixels per board pixel and `columns` x `rows`
// pixels (nothing outside it), one run a row, rows top down. The pen is aliased: a pixel takes
// the ink when its centre lies closer than half the width to the segment, whose ends stand
// 1/64 px right of and below the pixel corners the board coordinates name, where the desktop's
// pen put its path. A segment with no length leaves no ink, as that pen did. Replaces what `out`
// held.
void PenSpans(float x1, float y1, float x2, float y2, int width, double ratio, int columns,
              int rows, std::vector<PixelSpan>& out);

// The pixels of the aliased outline, `stroke` pixels wide, of the circle inscribed in the square
// `box` (device pixels), each row's runs left to right, rows top down: the outline is `stroke`
// concentric rings one pixel apart about the square's centre, and on each ring every column and
// every row it crosses takes its nearest pixel, so a ring has no gaps. A 1 px outline of a 25 px
// square runs through its edge pixels. Replaces what `out` held.
void CircleSpans(const PxRect& box, int stroke, std::vector<PixelSpan>& out);

// The smallest rectangle holding every span; empty for none.
PxRect SpansBounds(const std::vector<PixelSpan>& spans);

}  // namespace kadan
