/*
 * Turns the figure's float coordinates into whole device pixels and lists its objects from bottom
 * to top. Rectangles, axis-parallel lines and circles each have a function that settles their
 * exact pixels, all rounding through RoundPx so that neighbouring shapes agree on shared edges.
 * PaintedBounds picks the matching Bounds overload for any object and adds a margin. Nothing here
 * changes the figure; the one thing kept between calls is LabelBox's list of measured captions.
 */
#include "ui/qt/figure_geometry.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <string>

#include "ui/qt/fonts.h"

namespace kadan::qt {
namespace {

// Columns (or rows) of a band `width` wide centred on pixel `c`.
int BandStart(int c, int width) {
    // An even width cannot be centred, so the extra pixel goes to the left or top: for c = 10,
    // width 3 covers 9 to 11 and width 2 covers 9 to 10.
    return c - width / 2;
}

// Both corners belong to the rectangle, so its width is x2 - x1 + 1; hence the - 1 in the callers'
// end values.
QRect Inclusive(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

}  // namespace

int RoundPx(float v) {
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. The sum is made in double
    // because in float a value just under 0.5 could round up to 1.
    return static_cast<int>(std::floor(static_cast<double>(v) + 0.5));
}

// The border is centred on the outermost pixels of the fill, so it reaches outside it. With left
// 10, width 20 and border 3, the outline columns are 10 and 29, and the side bands cover 9 to 11
// and 28 to 30. An empty shape returns before fill or bands are set, a borderless one with the
// fill alone.
RectPixels RectShapePixels(const RectShape& r) {
    RectPixels px;
    const int left = RoundPx(r.left);
    const int top = RoundPx(r.top);
    const int width = RoundPx(r.width);
    const int height = RoundPx(r.height);
    if (width <= 0 || height <= 0) return px;
    px.fill = QRect(left, top, width, height);
    const int bw = r.borderWidth;
    if (bw <= 0) return px;
    const int cl = BandStart(left, bw);
    const int cr = BandStart(left + width - 1, bw);
    const int rt = BandStart(top, bw);
    const int rb = BandStart(top + height - 1, bw);
    px.bands[0] = Inclusive(cl, rt, cr + bw - 1, rt + bw - 1);
    px.bands[1] = Inclusive(cl, rb, cr + bw - 1, rb + bw - 1);
    px.bands[2] = Inclusive(cl, rt, cl + bw - 1, rb + bw - 1);
    px.bands[3] = Inclusive(cr, rt, cr + bw - 1, rb + bw - 1);
    return px;
}

// Gives the exact pixels of a horizontal or vertical line, and nullopt for a sloped one. A line
// whose ends round to the same pixel gives an empty rectangle instead, meaning nothing is drawn.
std::optional<QRect> AxisLinePixels(const LineSegment& l) {
    const int x1 = RoundPx(l.x1);
    const int y1 = RoundPx(l.y1);
    const int x2 = RoundPx(l.x2);
    const int y2 = RoundPx(l.y2);
    const int w = std::max(1, l.width);
    // Like a classic LineTo, the last end point is not drawn.
    if (y1 == y2) {
        if (x1 == x2) return QRect();
        // The start pixel is kept whichever way the line runs: from 4 to 10 covers 4 to 9, from 10
        // to 4 covers 5 to 10.
        const int from = x1 < x2 ? x1 : x2 + 1;
        const int to = x1 < x2 ? x2 - 1 : x1;
        return Inclusive(from, BandStart(y1, w), to, BandStart(y1, w) + w - 1);
    }
    if (x1 == x2) {
        const int from = y1 < y2 ? y1 : y2 + 1;
        const int to = y1 < y2 ? y2 - 1 : y1;
        return Inclusive(BandStart(x1, w), from, BandStart(x1, w) + w - 1, to);
    }
    return std::nullopt;
}

// The largest square centred in the box: 30 by 20 gives a side of 20, moved 5 to the right. An odd
// spare pixel falls on the right or bottom.
QRect CircleSquare(const CircleShape& c) {
    const int left = RoundPx(c.left);
    const int top = RoundPx(c.top);
    const int width = RoundPx(c.width);
    const int height = RoundPx(c.height);
    const int d = std::min(width, height);
    if (d <= 0) return {};
    return QRect(left + (width - d) / 2, top + (height - d) / 2, d, d);
}

QRect LabelBox(const Label& l) {
    // Every paint and every repaint asks for the labels' extents, and the board has only a few
    // captions in a few fonts: measure each once.
    struct Measured {
        std::string caption;
        double fontPx;
        bool bold;
        QSize size;
    };
    static std::vector<Measured> measured;
    auto it = std::find_if(measured.begin(), measured.end(), [&](const Measured& m) {
        return m.fontPx == l.fontPx && m.bold == l.bold && m.caption == l.caption;
    });
    if (it == measured.end()) {
        const QSize size =
            CaptionSize(FormFont(l.fontPx, l.bold), QString::fromStdString(l.caption));
        it = measured.insert(measured.end(), {l.caption, l.fontPx, l.bold, size});
    }
    return QRect(QPoint(RoundPx(l.left), RoundPx(l.top)), it->size);
}

QRect TextBoxBox(const TextBox& t) {
    return QRect(RoundPx(t.left), RoundPx(t.top), RoundPx(t.width), RoundPx(t.height));
}

// The entries point into `g`, so they hold only while it lives and its families are not resized.
std::vector<FigureObject> StackingOrder(const Figure& g) {
    std::vector<FigureObject> order;
    order.reserve(64);
    // The grid lines created at start-up lie lowest, so the letters and the title are drawn over
    // them; the bed shows them again on its own surface (see PaintBoard).
    for (std::size_t i = 1; i < g.Line2.size(); ++i) order.emplace_back(&g.Line2(i));
    for (std::size_t i = 1; i < g.Line3.size(); ++i) order.emplace_back(&g.Line3(i));
    for (const Label* l : {&g.Label4[0], &g.Label5[0], &g.Label5[1], &g.Label5[2], &g.Label4[1],
                           &g.Label4[2], &g.Label4[3], &g.Label5[3]})
        order.emplace_back(l);
    // Line 0 of each grid family lies outside the bed, beneath the title.
    if (g.Line2.size() > 0) order.emplace_back(&g.Line2(0));
    if (g.Line3.size() > 0) order.emplace_back(&g.Line3(0));
    order.emplace_back(&g.Label6);
    order.emplace_back(&g.Shape2);
    order.emplace_back(&g.Shape5);
    for (const RectShape& v : g.Shape3) order.emplace_back(&v);
    for (const RectShape& h : g.Shape4) order.emplace_back(&h);
    for (const LineFamily* fam : {&g.Line1, &g.Line4, &g.Line5})
        for (const LineSegment& m : fam->members) order.emplace_back(&m);
    order.emplace_back(&g.Text1[0]);
    order.emplace_back(&g.Text2);
    order.emplace_back(&g.Text1[1]);
    return order;
}

QRect RectInterior(const RectShape& r) {
    const RectPixels px = RectShapePixels(r);
    if (r.borderWidth <= 0) return px.fill;
    // The border band on each outline pixel reaches b - b/2 pixels inwards.
    const int in = r.borderWidth - r.borderWidth / 2;
    return px.fill.adjusted(in, in, -in, -in);
}

bool IsVisible(const FigureObject& obj) {
    return std::visit([](const auto* o) { return o->visible; }, obj);
}

namespace {

QRect Bounds(const RectShape& r) {
    const RectPixels px = RectShapePixels(r);
    QRect all = px.fill;
    // Uniting with a null QRect changes nothing, so bands left unset for a borderless shape do no
    // harm.
    for (const QRect& band : px.bands) all |= band;
    return all;
}

QRect Bounds(const CircleShape& c) {
    return CircleSquare(c);
}

QRect Bounds(const LineSegment& l) {
    if (const auto axis = AxisLinePixels(l)) return *axis;
    // A sloped line is covered by its end points' box, widened by half the line width on each side
    // and rounded outwards to whole pixels.
    const double reach = std::max(1, l.width) / 2.0;
    return QRectF(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2))
        .normalized()
        .adjusted(-reach, -reach, reach, reach)
        .toAlignedRect();
}

QRect Bounds(const Label& l) {
    return LabelBox(l);
}
QRect Bounds(const TextBox& t) {
    return TextBoxBox(t);
}

}  // namespace

QRect PaintedBounds(const FigureObject& obj) {
    return std::visit(
        [](const auto* o) {
            if (!o->visible) return QRect();
            const QRect b = Bounds(*o);
            // An empty box must not get the margin: QRect() grown by one on each side would become
            // a real 2 by 2 rectangle at (-1, -1).
            return b.isEmpty() ? QRect() : b.adjusted(-1, -1, 1, 1);
        },
        obj);
}

}  // namespace kadan::qt
