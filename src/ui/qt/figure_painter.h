// Paints the figure records onto the board: the raster layer first, then every visible object in
// the board's stacking order, each by the pixel conventions of figure_geometry.h.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include "ui/form.h"

namespace kadan::qt {

// `painter` maps board pixels to the device; `area` (board pixels) is the part to paint, objects
// wholly outside it are skipped.
void PaintBoard(QPainter& painter, const Figure& fig, const QImage& raster, const QRect& area);

}  // namespace kadan::qt
