#include "interaction/interaction.h"
#include "interaction/road_moves.h"

namespace kadan {
namespace {

// One road's block of a drag, by the road and by how it was grabbed.
void MoveOneRoad(Form1& f, const DragFacts& grabbed, Road road, float x, float y) {
    const Figure& g = f.fig;
    switch (road) {
        case Road::V0:
            MoveFirstRoad(f, Axis::Vertical, x);
            break;
        case Road::H0:
            MoveFirstRoad(f, Axis::Horizontal, y);
            break;
        case Road::V1: {
            // V1's stop at V0 reads other widths by how it was grabbed: its body tests V0's width
            // and writes its own, the crossing with H0 takes V0's for both, the crossings with H1
            // and H2 its own for both.
            const float v0Width = g.Shape3[0].width, v1Width = g.Shape3[1].width;
            if (grabbed.kind != DragKind::Crossing)
                MoveSecondRoad(f, Axis::Vertical, x, v0Width, v1Width);
            else if (grabbed.horizontal == Road::H0)
                MoveSecondRoad(f, Axis::Vertical, x, v0Width, v0Width);
            else
                MoveSecondRoad(f, Axis::Vertical, x, v1Width, v1Width);
            break;
        }
        case Road::H1:
            MoveSecondRoad(f, Axis::Horizontal, y, g.Shape4[1].height, g.Shape4[1].height);
            break;
        case Road::V2:
            MoveV2(f, x, grabbed.kind);
            break;
        case Road::H2:
            MoveH2(f, y);
            break;
        case Road::None:
            break;
    }
}

}  // namespace

void MoveRoad(Form1& f, DragCode code, float x, float y) {
    const DragFacts& d = FactsOf(code);
    if (d.kind != DragKind::Body) return;
    MoveOneRoad(f, d, d.vertical != Road::None ? d.vertical : d.horizontal, x, y);
}

// The vertical road's block runs whole, then the horizontal road's.
void MoveCrossing(Form1& f, DragCode code, float x, float y) {
    const DragFacts& d = FactsOf(code);
    if (d.kind != DragKind::Crossing) return;
    MoveOneRoad(f, d, d.vertical, x, y);
    MoveOneRoad(f, d, d.horizontal, x, y);
}

}  // namespace kadan
