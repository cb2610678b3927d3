// The move rule of each road: displace by the pointer's movement since the previous event, then
// hold the road inside the bed and off its switched-on neighbours. Shared by single-road drags and
// crossing drags.
#pragma once

#include "ui/form.h"

namespace kadan {

void MoveV0(Form1& f, float x);
// V1 stops at V0 with `testWidth` in the comparison and `writeWidth` in the value it writes.
void MoveV1(Form1& f, float x, float testWidth, float writeWidth);
// `crossing`: a crossing drag leaves V2 a 1 px gap before V1; a single drag lets it touch.
void MoveV2(Form1& f, float x, bool crossing);
void MoveH0(Form1& f, float y);
void MoveH1(Form1& f, float y);
void MoveH2(Form1& f, float y);

}  // namespace kadan
