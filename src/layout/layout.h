// Road layout: crossing masks, readouts, the road selector and even spacing.
#pragma once

#include <string>

#include "ui/form.h"

namespace kadan {

// Places all eighteen crossing masks from the roads, and the "χ m" labels and width readouts that
// follow V0 and H0.
void UpdateCrossingMasks(Form1& f);

// Moves masks lying on the bed's top or bottom edge out of sight, so the bed's outline shows there.
void ParkBedEdgeMasks(Form1& f);

// Places the mask pair of the crossing of vertical road `v` with horizontal road `h`, and shows it.
void PlaceAndShowMaskPair(Form1& f, int v, int h);

// The mask family lying on horizontal road `h` (Line1 for H0, Line4 for H1, Line5 for H2).
LineFamily& MaskFamily(Form1& f, int h);

// Recomputes the texts of the road width and area readouts.
void UpdateReadouts(Form1& f);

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

// Whether road V1, V2, H1 or H2 is switched on: the value of its selector box.
inline bool V1On(const Form1& f) {
    return f.Check3[1].value == 1;
}
inline bool V2On(const Form1& f) {
    return f.Check3[2].value == 1;
}
inline bool H1On(const Form1& f) {
    return f.Check3[3].value == 1;
}
inline bool H2On(const Form1& f) {
    return f.Check3[4].value == 1;
}

}  // namespace kadan
