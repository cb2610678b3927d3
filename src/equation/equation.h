// The lesson's second half: from an area S back to the road width x. The bed 10 m × 8 m crossed by
// nv vertical and nh horizontal roads of width x leaves (10 − nv·x)(8 − nh·x) m² for flowers; the
// steps below solve that for x exactly, as a teacher writes them on the board.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "equation/exact_root.h"
#include "ui/form.h"

namespace kadan {

// The equation of the figure: "(10 − x)(8 − x) = 63", "(10 − 2x)(8 − x) = 56". `area` is the area
// readout's text, leading blank and all.
std::string FigureEquation(int nv, int nh, std::string_view area);
// The same into `out`, reusing its storage: the line is rewritten on every move that changes the
// width.
void WriteFigureEquation(std::string& out, int nv, int nh, std::string_view area);

// A target area typed into the field, in hundredths of a square metre, or the message that says
// what is wrong with it.
struct TargetArea {
    std::optional<std::int64_t> hundredths;
    std::string message;
};

// Accepts a number with up to two decimal places and six digits, 0 < S < 80. Full-width digits and
// point, as a Japanese input method types them, count as their plain forms.
TargetArea ParseTargetArea(std::string_view text);

// The steps for the area S (in hundredths), as lines of text, and the root that fits the bed:
// x > 0, 10 − nv·x > 0 and 8 − nh·x > 0. Any S is solved here; the field keeps S inside 0 < S < 80.
// Without a road each way (nv or nh below 1) there is no equation: `hasEquation` is false and the
// one step says so.
struct Solution {
    std::vector<std::string> steps;
    std::optional<ExactRoot> fitting;
    bool hasEquation = true;
};
Solution SolveForWidth(int nv, int nh, std::int64_t areaHundredths);

// The road width in board pixels for a width of x metres: 60·x, rounded to a whole pixel.
int WidthInPixels(const ExactRoot& x);

// The steps for the area in the panel's field and nv, nh roads, written into the panel; nothing
// when the field is refused, and the panel then says why.
std::optional<Solution> SolvePanelField(EquationPanel& panel, int nv, int nh);

// Once the board has other roads than the shown steps were worked for, the steps are worked again
// for the field's area, or cleared with a note when the field has none.
void FollowRoads(EquationPanel& panel, int nv, int nh);

// What the panel says when no root fits.
inline constexpr const char* kNoFittingWidth = "この面積になる道の幅はありません";
inline constexpr const char* kNoEquation = "道がないので式はありません";
inline constexpr const char* kRoadsChanged = "道が変わりました。S を入れて Enter を押してください";

}  // namespace kadan
