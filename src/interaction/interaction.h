// Pointer interaction on the board: what a press grabs, the cycle every move runs, and the drags.
#pragma once

#include "ui/form.h"

namespace kadan {

// The board's mouse events; button is 1 left, 2 right, 4 middle; x, y in board pixels.
void MouseDown(Form1& f, int button, int shift, float x, float y);
void MouseUp(Form1& f, int button, int shift, float x, float y);
void MouseMove(Form1& f, int button, int shift, float x, float y);

// The drag behaviours the cycle runs for codes 1-6, 10/11/20/21 and 90-98.
void MoveRoad(Form1& f, int code, float x, float y);
void ResizeRoadWidth(Form1& f, int code, float x, float y);
void MoveCrossing(Form1& f, int code, float x, float y);

}  // namespace kadan
