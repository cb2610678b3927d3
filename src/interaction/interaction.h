// Pointer interaction on the board: what a press grabs, the cycle every move runs, and the drags.
#pragma once

#include "layout/board_state.h"
#include "ui/form.h"

namespace kadan {

// The board's mouse events; button is 1 left, 2 right, 4 middle; x, y in board pixels. The window's
// events carry the Shift key too, but no rule reads it: the history passes 0.
void MouseDown(Form1& f, int button, int shift, float x, float y);
void MouseUp(Form1& f, int button, int shift, float x, float y);
void MouseMove(Form1& f, int button, int shift, float x, float y);

// The drag behaviours the cycle runs for a road's body, an edge of V0 or H0 and a crossing.
void MoveRoad(Form1& f, DragCode code, float x, float y);
void ResizeRoadWidth(Form1& f, DragCode code, float x, float y);
void MoveCrossing(Form1& f, DragCode code, float x, float y);

// What the drag cycle brings in line with the roads after every move: masks, selector
// availability and readouts.
void SharedRefresh(Form1& f);

// The first check a width step failed, in the order the checks run.
enum class WidthCheck {
    Passes,
    TooNarrow,     // below the least width
    PastNearEdge,  // a road past the bed's left or top edge
    PastFarEdge,   // V0 past the bed's right edge, or H0 past its bottom edge
    Overlap,       // roads of one direction overlapping
};
struct WidthRefusal {
    WidthCheck check = WidthCheck::Passes;
    Axis axis = Axis::Vertical;  // whose check failed
    bool refused() const { return check != WidthCheck::Passes; }
};

// One width step of `d` px for all roads at the near or far edges (`edge` NearEdge or FarEdge),
// tested and taken back whole as a drag's step is.
WidthRefusal ApplyWidthStep(Form1& f, float d, DragKind edge);
// Sets the common width to `width` px as one step at the far edges.
WidthRefusal SetCommonWidth(Form1& f, float width);

}  // namespace kadan
