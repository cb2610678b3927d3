// Every pointer move over the board runs one fixed cycle: the memo pen step, at most one drag
// behaviour, then the shared refresh that brings masks, labels, selector availability and readouts
// in line with the roads and remembers the pointer.
#include <cmath>

#include "interaction/interaction.h"
#include "layout/layout.h"
#include "memo/memo.h"

namespace kadan {

void MouseMove(Form1& f, int, int, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;  // no real pointer reports these
    MemoPenStep(f, x, y);

    const DragCode code = f.state.dragMode;
    switch (FactsOf(code).kind) {
        case DragKind::Body:
            MoveRoad(f, code, x, y);
            break;
        case DragKind::NearEdge:
        case DragKind::FarEdge:
            ResizeRoadWidth(f, code, x, y);
            break;
        case DragKind::Crossing:
            MoveCrossing(f, code, x, y);
            break;
        case DragKind::None:
            break;
    }

    SharedRefresh(f);
    f.state.lastX = x;
    f.state.lastY = RoundPointerY(y);
}

void SharedRefresh(Form1& f) {
    UpdateCrossingMasks(f);
    ParkBedEdgeMasks(f);
    RefreshRoadChecks(f);
    UpdateReadouts(f);
}

}  // namespace kadan
