// Which board pixels each figure object covers. Painting and repainting both use these, so what is
// invalidated is exactly what is painted.
//
// The conventions make a crossing read as one paved area: coordinates round half up; a rectangle
// (L, T, W, H) fills columns L..L+W-1 and rows T..T+H-1; its border of width b is a band centred on
// each outline pixel (outline column c covers c - b/2 .. c - b/2 + b - 1, b/2 rounded down); an
// axis-parallel line of width w covers w rows (or columns) centred the same way and runs from its
// first end point up to, not including, its last, so a mask from x 570 to 627 stops at 626 and
// leaves the vertical road's right border band 627..630 standing.
#pragma once

#include <QRect>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "ui/form.h"

namespace kadan::qt {

int RoundPx(float v);

struct RectPixels {
    QRect fill;                  // the inside, painted when the rectangle is opaque
    std::array<QRect, 4> bands;  // border: top, bottom, left, right; empty without a border
};
RectPixels RectShapePixels(const RectShape& r);

// The pixels of a horizontal or vertical line; nullopt for a slanted one, which is drawn with a
// flat-cap pen instead.
std::optional<QRect> AxisLinePixels(const LineSegment& l);

// The square the circle outline runs in: the largest that fits the shape's rectangle, centred.
QRect CircleSquare(const CircleShape& c);

// A label is sized to its caption in its own font.
QRect LabelBox(const Label& l);
QRect TextBoxBox(const TextBox& t);
// The pixels inside a rectangle's border.
QRect RectInterior(const RectShape& r);

// One figure object, in the order the board stacks them.
using FigureObject = std::variant<const RectShape*, const CircleShape*, const LineSegment*,
                                  const Label*, const TextBox*>;

// Every figure object from the bottom of the stack up (the raster layer lies beneath them all).
std::vector<FigureObject> StackingOrder(const Figure& fig);

bool IsVisible(const FigureObject& obj);
// Every pixel the object paints when visible, padded by one pixel; empty for a hidden object.
QRect PaintedBounds(const FigureObject& obj);

}  // namespace kadan::qt
