/*
 * Paints a finished picture item by item, in list order, so later items cover earlier ones.
 * PaintPicture skips items outside the area and sends the rest to a plain fill or to the circle,
 * text or raster helper. Only the raster is cut to the area; other items that touch it are drawn
 * whole, so a strict limit needs a clip on the painter.
 */
#include "ui/qt/figure_painter.h"

#include <QFontMetrics>
#include <QPen>
#include <QString>
#include <vector>

#include "board/pixel_spans.h"
#include "ui/qt/figure_geometry.h"
#include "ui/qt/fonts.h"
#include "ui/qt/qt_color.h"

namespace kadan::qt {
namespace {

void PaintRaster(QPainter& p, const PaintItem& item, double scale, const QImage& raster,
                 const QRect& area) {
    if (raster.isNull()) return;
    const QRect target = ToQRect(item.rect) & area;
    if (target.isEmpty()) return;
    // Image pixels per device pixel, counted from the item's corner: the board's own picture has
    // it at the origin, a printed sheet wherever the board stands on it.
    const qreal k = raster.devicePixelRatio() / scale;
    const QRectF source((target.x() - item.rect.left) * k, (target.y() - item.rect.top) * k,
                        target.width() * k, target.height() * k);
    p.drawImage(QRectF(target), raster, source);
}

void PaintCircle(QPainter& p, const PaintItem& item) {
    std::vector<PixelSpan> spans;
    CircleSpans(item.rect, item.stroke, spans);
    const QColor color = ToQColor(item.color);
    // x1 is one past the last pixel: a span from 3 to 8 fills 3 to 7.
    for (const PixelSpan& span : spans) p.fillRect(span.x0, span.row, span.x1 - span.x0, 1, color);
}

void PaintText(QPainter& p, const PaintItem& item) {
    const TextRun& run = item.text;
    p.save();
    // Intersecting keeps the caller's clip in force, and the save and restore around it stop this
    // run's clip from cutting later items.
    p.setClipRect(ToQRect(run.clip), Qt::IntersectClip);
    const QFont font = RunFont(run.face, run.pixelSize, run.bold);
    p.setFont(font);
    p.setPen(ToQColor(item.color));
    p.drawText(QPointF(run.x, run.baseline), QString::fromStdString(run.text));
    p.restore();
}

}  // namespace

void PaintPicture(QPainter& painter, const Picture& pic, const QImage& raster, const QRect& area) {
    // The hint is not restored, so smoothing stays off on the caller's painter afterwards.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PaintItem& item : pic.items) {
        if (!ToQRect(ItemBounds(item)).intersects(area)) continue;
        switch (item.kind) {
            case PaintKind::Fill:
            case PaintKind::Border:
            case PaintKind::Line:
                painter.fillRect(ToQRect(item.rect), ToQColor(item.color));
                break;
            case PaintKind::Circle:
                PaintCircle(painter, item);
                break;
            case PaintKind::Text:
                PaintText(painter, item);
                break;
            case PaintKind::Raster:
                PaintRaster(painter, item, pic.scale, raster, area);
                break;
        }
    }
}

}  // namespace kadan::qt
