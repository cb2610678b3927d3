// Pointer interaction on the board: what a press grabs, the cycle every move runs, and the drags.
#pragma once

#include "layout/board_state.h"
#include "ui/form.h"

namespace kadan {

// The board's mouse events; button is 1 left, 2 right, 4 middle; x, y in board pixels.
void MouseDown(Form1& f, int button, int shift, float x, float y);
void MouseUp(Form1& f, int button, int shift, float x, float y);
void MouseMove(Form1& f, int button, int shift, float x, float y);

// The drag behaviours the cycle runs for a road's body, an edge of V0 or H0 and a crossing.
void MoveRoad(Form1& f, DragCode code, float x, float y);
void ResizeRoadWidth(Form1& f, DragCode code, float x, float y);
void MoveCrossing(Form1& f, DragCode code, float x, float y);

}  // namespace kadan
