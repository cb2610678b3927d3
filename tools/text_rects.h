// The device rectangles of the board's text runs at scale 1, by the desktop's font metrics: where
// the page's board and the desktop's may differ, since each toolkit rasterises text its own way.
#pragma once

#include <QJsonArray>

#include "board/picture.h"
#include "ui/form.h"
#include "ui/qt/text_measurer.h"

namespace kadan::tools {

inline QJsonArray TextRects(const Form1& f) {
    const qt::FontMeasurer measurer;
    QJsonArray out;
    for (const PaintItem& item : ComputePicture(f, 1.0, measurer).items) {
        if (item.kind != PaintKind::Text) continue;
        const PxRect r = ItemBounds(item);
        out.append(QJsonArray{r.left, r.top, r.width, r.height});
    }
    return out;
}

}  // namespace kadan::tools
