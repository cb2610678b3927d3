// What an event changed on the board: the pictures before and after it, compared object by object,
// give the device pixels to repaint.
#pragma once

#include <QRegion>
#include <vector>

#include "board/picture.h"
#include "ui/form.h"

namespace kadan::qt {

// The device pixels to repaint for the changed areas of a picture: each with a pixel of margin.
QRegion AreaToRepaint(const std::vector<PxRect>& changed);

// The old and the new area of every figure object whose items differ, with a pixel of margin;
// empty when nothing changed or only hidden objects did.
QRegion ChangedArea(const Picture& before, const Picture& after);

// The same for two figures on a board at its own size, in board pixels.
QRegion ChangedArea(const Figure& before, const Figure& after);

}  // namespace kadan::qt
