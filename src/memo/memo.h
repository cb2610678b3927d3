// The memo pen: memo mode, the palette, the eraser and clearing.
#pragma once

#include "ui/form.h"

namespace kadan {

// "メモ" (index 0) toggles memo mode; "ﾒﾓｸﾘｱ" (index 1) wipes the strokes.
void Command5Click(Form1& f, int index);

// Chooses the pen: 0 red, 1 blue, 2 black, 3 the eraser.
void Option1Click(Form1& f, int index);

// First step of every pointer move: the eraser marker follows the pointer and, with the pen down,
// one segment is drawn from the previous pointer position.
void MemoPenStep(Form1& f, float x, float y);

// The bed's memo setting: opaque while memo mode is off (the layout's look), see-through while it
// is on, so a note written across the bed shows as it is written.
enum class BedLook { SeeThrough, Opaque };
void SetBedLook(Form1& f, BedLook look);

}  // namespace kadan
