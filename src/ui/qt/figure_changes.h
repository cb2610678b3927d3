// What a handler changed on the board: the figure before and after an event, compared object by
// object, give the board pixels to repaint.
#pragma once

#include <QRegion>

#include "ui/form.h"

namespace kadan::qt {

// The old and the new painted area of every object that differs; empty when nothing changed or
// only hidden objects did.
QRegion ChangedArea(const Figure& before, const Figure& after);

}  // namespace kadan::qt
