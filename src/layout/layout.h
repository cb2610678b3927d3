// Road layout: crossing masks, readouts, the road selector and even spacing.
#pragma once

#include <string>

#include "layout/board_state.h"
#include "ui/form.h"

namespace kadan {

// The "χ m" labels and the width readouts share their places, under V0 below the bed and beside
// H0 right of the bed: this row and this column, 10 px clear of the bed.
inline constexpr double kCaptionGap = 10;
inline constexpr float kCaptionRow = ToSingle(kBedBottom + kCaptionGap);
inline constexpr float kCaptionColumn = ToSingle(kBedRight + kCaptionGap);

// Places all eighteen crossing masks from the roads, and the "χ m" labels and width readouts that
// follow V0 and H0.
void UpdateCrossingMasks(Form1& f);

// The "χ m" labels and the width readouts, under V0 and beside H0.
void PlaceWidthCaptions(Form1& f);

// Moves masks lying on the bed's top or bottom edge out of sight, so the bed's outline shows there.
void ParkBedEdgeMasks(Form1& f);

// Places the mask pair of the crossing of `vertical` with `horizontal`, and shows it.
void PlaceAndShowMaskPair(Form1& f, Road vertical, Road horizontal);

// The mask family lying on a horizontal road (Line1 for H0, Line4 for H1, Line5 for H2).
LineFamily& MaskFamily(Figure& g, Road horizontal);

// A mask family holds a pair for the crossing with each vertical road Vi: member 2i over the
// horizontal road's top border, member 2i + 1 over its bottom border.
inline constexpr std::size_t kMasksPerFamily = 2 * 3;
constexpr std::size_t UpperMaskIndex(Road vertical) {
    return static_cast<std::size_t>(2 * FactsOf(vertical).index);
}
constexpr std::size_t LowerMaskIndex(Road vertical) {
    return UpperMaskIndex(vertical) + 1;
}

struct MaskPair {
    LineSegment& upper;
    LineSegment& lower;
};
// The mask pair of the crossing of `vertical` with `horizontal`.
MaskPair MaskPairOf(Figure& g, Road vertical, Road horizontal);

// Recomputes the texts of the road width and area readouts, and the equation panel's line with
// them.
void UpdateReadouts(Form1& f);

// Writes the equation panel's line, "(10 − x)(8 − x) = 63", from the roads switched on and the area
// readout's text, so that the two always agree.
void UpdateEquationLine(Form1& f);

// The readouts' number-to-text conversion: a leading blank (or minus), seven significant digits,
// no trailing zeros, no zero before the point, and never an exponent.
std::string NumberToText(float value);

// Enables each selector box only while the road it adds would fit.
void RefreshRoadChecks(Form1& f);

// Click behaviours of "道の幅", "面　積", the road selector boxes and "均等".
void Check1Click(Form1& f, int index);
void Check2Click(Form1& f, int index);
void Check3Click(Form1& f, int index);
void Command2Click(Form1& f, int index);

// How many vertical and horizontal roads are switched on, V0 and H0 included: the values of the
// selector boxes added up.
int VerticalRoads(const Form1& f);
int HorizontalRoads(const Form1& f);

}  // namespace kadan
