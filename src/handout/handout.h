// The hand-out: the lesson on one A4 landscape sheet, for printing or keeping as a PDF. It is laid
// out here as a picture list, like the board's, so every front end prints the same page:
//
// - the title 「長方形の花壇」 and the date along the top margin;
// - the board as it is shown, from the board's own picture items, scaled by kBoardScale and moved
//   to its place, so a printer draws its rectangles and texts as vectors;
// - the memo ink as one Raster item over the board, only when the layer holds a stroke;
// - when the panel 「式」 has shown steps, its equation and steps as text in a column right of the
//   board, each line wrapped within the margins; without steps the board stands in the middle;
// - the footer "Kadan" and the version.
//
// Page units are tenths of a millimetre: the sheet is 2970 x 2100, and a text's pixel size is its
// size on paper in these units.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/picture.h"
#include "ui/form.h"

namespace kadan {

inline constexpr int kSheetWidth = 2970;  // A4 landscape, 297 mm
inline constexpr int kSheetHeight = 2100;
inline constexpr int kSheetMargin = 150;
// Page units per board pixel: the board (901 x 681) is 180.2 mm x 136.2 mm on paper.
inline constexpr double kBoardScale = 2.0;

inline constexpr const char* kHandoutTitle = "長方形の花壇";

struct HandoutDate {
    int year = 2000, month = 1, day = 1;
};

// "2026年12月24日".
std::string DateText(const HandoutDate& date);

struct Handout {
    // The sheet: `page.board` is the whole sheet from (0, 0), `page.scale` is kBoardScale, and the
    // items stand in stacking order in page units.
    Picture page;
    // Where the board lies on the sheet.
    PxRect board;
    // The board's own items within page.items: [boardFirst, boardEnd). A front end that shows the
    // board as an image of its own takes everything else as the sheet's.
    std::size_t boardFirst = 0, boardEnd = 0;
    // Whether the raster layer holds any stroke; the page then has a Raster item over the board.
    bool ink = false;
    // The panel's text lines as set on the sheet, each already within the margins.
    std::vector<std::string> stepLines;
};

// The hand-out of the form as it stands. `version` is the program's ("1.0.0"); `measurer` sizes
// texts at the page units' pixel sizes.
Handout ComputeHandout(const Form1& f, const HandoutDate& date, const std::string& version,
                       const TextMeasurer& measurer);

// `text` broken into lines no wider than `width` in the given font: between words where it can,
// inside a word that alone is too wide. Every line holds at least one code point, so even a width
// too small for one comes to an end. Spaces at a break are dropped.
std::vector<std::string> WrapText(const std::string& text, int width, int pixelSize, bool bold,
                                  const TextMeasurer& measurer);

// Whether the raster layer holds anything but the board's background.
bool BoardHasInk(const Board& board);

}  // namespace kadan
