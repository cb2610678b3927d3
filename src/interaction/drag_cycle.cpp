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

    const int code = f.state.dragMode;
    if (code >= drag::kBodyV0 && code <= drag::kBodyH2)
        MoveRoad(f, code, x, y);
    else if (code == drag::kLeftEdgeV0 || code == drag::kRightEdgeV0 || code == drag::kTopEdgeH0 ||
             code == drag::kBottomEdgeH0)
        ResizeRoadWidth(f, code, x, y);
    else if (code >= drag::kCrossV0H0 && code <= drag::kCrossV2H2)
        MoveCrossing(f, code, x, y);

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
