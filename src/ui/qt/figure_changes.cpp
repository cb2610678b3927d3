#include "ui/qt/figure_changes.h"

#include "ui/qt/figure_geometry.h"
#include "ui/qt/text_measurer.h"

namespace kadan::qt {

QRegion AreaToRepaint(const std::vector<PxRect>& changed) {
    QRegion area;
    // A pixel of margin on each side, as the board has always repainted: it costs little, and a
    // toolkit that rounds a clipped edge the other way leaves nothing stale behind.
    for (const PxRect& r : changed) area += ToQRect(r).adjusted(-1, -1, 1, 1);
    return area;
}

QRegion ChangedArea(const Picture& before, const Picture& after) {
    return AreaToRepaint(ChangedAreas(before, after));
}

QRegion ChangedArea(const Figure& before, const Figure& after) {
    if (before == after) return {};
    const FontMeasurer measurer;
    const Board board;
    return ChangedArea(ComputePicture(board, before, 1.0, measurer),
                       ComputePicture(board, after, 1.0, measurer));
}

}  // namespace kadan::qt
