// Draws the board's picture: its items in order, each exactly on the device pixels it names.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include "board/picture.h"

namespace kadan::qt {

// `painter` maps the picture's device pixels onto its device; `area` (device pixels) is the part
// to draw, items wholly outside it are skipped. `raster` is the raster layer, at its own number
// of image pixels per board pixel; a null image holds no strokes and shows the background.
void PaintPicture(QPainter& painter, const Picture& pic, const QImage& raster, const QRect& area);

}  // namespace kadan::qt
