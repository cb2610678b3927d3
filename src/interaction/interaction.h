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

// What the drag cycle brings in line with the roads after every move: masks, selector
// availability and readouts.
void SharedRefresh(Form1& f);

// Which edges of the roads a width step moves: the left and top edges, or the right and bottom.
enum class WidthEdges { Near, Far };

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
    bool vertical = false;  // which direction's check failed
    bool refused() const { return check != WidthCheck::Passes; }
};

// One width step of `d` px for all roads, tested and taken back whole as a drag's step is.
WidthRefusal ApplyWidthStep(Form1& f, float d, WidthEdges edges);
// Sets the common width to `width` px as one step at the far edges.
WidthRefusal SetCommonWidth(Form1& f, float width);

}  // namespace kadan
