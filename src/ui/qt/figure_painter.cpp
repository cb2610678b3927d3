#include "ui/qt/figure_painter.h"

#include <QFontMetrics>
#include <QPen>
#include <QString>

#include "ui/qt/figure_geometry.h"
#include "ui/qt/fonts.h"
#include "ui/qt/qt_color.h"

namespace kadan::qt {
namespace {

// The eraser marker has the board's default border colour.
const QColor kCircleOutline(0, 0, 0);

// A text field's thin sunken frame: darker outside at the top and left, light at the bottom and
// right.
const QColor kFrameOuterShadow(128, 128, 128);
const QColor kFrameInnerShadow(64, 64, 64);
const QColor kFrameOuterLight(255, 255, 255);
const QColor kFrameInnerLight(212, 208, 200);
const QColor kTextColor(0, 0, 0);
constexpr int kFrameWidth = 2;
constexpr int kTextMargin = 1;

void Paint(QPainter& p, const RectShape& r) {
    const RectPixels px = RectShapePixels(r);
    if (r.opaque) p.fillRect(px.fill, ToQColor(r.fillColor));
    for (const QRect& band : px.bands)
        if (!band.isEmpty()) p.fillRect(band, ToQColor(r.borderColor));
}

void Paint(QPainter& p, const CircleShape& c) {
    const QRect square = CircleSquare(c);
    if (square.isEmpty()) return;
    p.setPen(QPen(kCircleOutline, 1));
    p.setBrush(Qt::NoBrush);
    // An aliased outline of a rect covers one pixel more than its size each way.
    p.drawEllipse(square.adjusted(0, 0, -1, -1));
}

void Paint(QPainter& p, const LineSegment& l) {
    const QColor color = ToQColor(l.color);
    if (const auto axis = AxisLinePixels(l)) {
        if (!axis->isEmpty()) p.fillRect(*axis, color);
        return;
    }
    p.setPen(QPen(color, std::max(1, l.width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
}

void Paint(QPainter& p, const Label& l) {
    const QRect box = LabelBox(l);
    if (l.opaque) p.fillRect(box, ToQColor(l.backColor));
    const QFont font = FormFont(l.fontPx, l.bold);
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setFont(font);
    p.setPen(ToQColor(l.textColor));
    p.drawText(QPoint(box.left(), box.top() + QFontMetrics(font).ascent()),
               QString::fromStdString(l.caption));
    p.restore();
}

void PaintSunkenFrame(QPainter& p, const QRect& box) {
    const auto edges = [&](const QRect& r, const QColor& shadow, const QColor& light) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), shadow);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), shadow);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), light);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), light);
    };
    edges(box, kFrameOuterShadow, kFrameOuterLight);
    edges(box.adjusted(1, 1, -1, -1), kFrameInnerShadow, kFrameInnerLight);
}

void Paint(QPainter& p, const TextBox& t) {
    const QRect box = TextBoxBox(t);
    if (box.isEmpty()) return;
    p.fillRect(box, ToQColor(t.backColor));
    PaintSunkenFrame(p, box);
    const int inset = kFrameWidth + kTextMargin;
    const QRect inner = box.adjusted(inset, kFrameWidth, -inset, -kFrameWidth);
    if (inner.isEmpty()) return;
    const QFont font = FormFont(t.fontPx);
    const QString text = QString::fromStdString(t.text);
    // Centred while it fits; a longer text shows its beginning, as a single-line field does.
    const bool fits = QFontMetrics(font).horizontalAdvance(text) <= inner.width();
    p.save();
    p.setClipRect(inner, Qt::IntersectClip);
    p.setFont(font);
    p.setPen(kTextColor);
    p.drawText(inner, (fits ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text);
    p.restore();
}

// The bed is ruled in 1 m squares: the grid lines that cross it show on its surface, inside its
// outline, so the outline stays whole and the roads above still cover them.
void PaintGridOnBed(QPainter& p, const Figure& fig) {
    p.save();
    p.setClipRect(RectInterior(fig.Shape5), Qt::IntersectClip);
    for (const LineFamily* fam : {&fig.Line2, &fig.Line3})
        for (const LineSegment& l : fam->members)
            if (l.visible) Paint(p, l);
    p.restore();
}

}  // namespace

void PaintBoard(QPainter& painter, const Figure& fig, const QImage& raster, const QRect& area) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A null raster layer holds no strokes: the board's background, painted beneath, shows.
    const QRect rasterArea =
        raster.isNull() ? QRect()
                        : area & QRect(QPoint(0, 0), raster.deviceIndependentSize().toSize());
    if (!rasterArea.isEmpty()) {
        const qreal dpr = raster.devicePixelRatio();
        const QRectF source(rasterArea.x() * dpr, rasterArea.y() * dpr, rasterArea.width() * dpr,
                            rasterArea.height() * dpr);
        painter.drawImage(QRectF(rasterArea), raster, source);
    }
    for (const FigureObject& obj : StackingOrder(fig)) {
        if (!IsVisible(obj) || !PaintedBounds(obj).intersects(area)) continue;
        std::visit([&](const auto* o) { Paint(painter, *o); }, obj);
        if (std::get_if<const RectShape*>(&obj) &&
            *std::get_if<const RectShape*>(&obj) == &fig.Shape5 && fig.Shape5.opaque)
            PaintGridOnBed(painter, fig);
    }
}

}  // namespace kadan::qt
