// The move rule of each road: displace by the pointer's movement since the previous event, then
// hold the road inside the bed and off its switched-on neighbours. Shared by single-road drags and
// crossing drags.
#pragma once

#include "layout/board_state.h"
#include "ui/form.h"

namespace kadan {

// V0 or H0 to the pointer coordinate `p` along `axis`.
void MoveFirstRoad(Form1& f, Axis axis, float p);
// V1 or H1. It stops at the first road with `testWidth` in the comparison and `writeWidth` in the
// value it writes.
void MoveSecondRoad(Form1& f, Axis axis, float p, float testWidth, float writeWidth);
// V2 or H2. H2 keeps a 1 px gap before H1 however it is dragged; V2 does in a crossing drag
// (`kind` Crossing) and rests V1's width before it when dragged by its body.
void MoveThirdRoad(Form1& f, Axis axis, float p, DragKind kind);

}  // namespace kadan
