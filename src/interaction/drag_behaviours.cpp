#include "interaction/interaction.h"
#include "interaction/road_moves.h"

namespace kadan {
namespace {

// The widths V1's stop at V0 reads depend on how V1 was grabbed: its body tests V0's width and
// writes its own, the crossing with H0 takes V0's for both, the crossings with H1 and H2 its own
// for both. H1 always takes its own.
struct SecondRoadStop {
    float testWidth, writeWidth;
};
SecondRoadStop StopWidths(const Figure& g, const DragFacts& grabbed, Axis axis) {
    const float own = Size(RoadShape(g, RoadOf(axis, 1)), axis);
    if (axis == Axis::Horizontal) return {own, own};
    const float v0Width = g.Shape3[0].width;
    if (grabbed.kind != DragKind::Crossing) return {v0Width, own};
    if (grabbed.horizontal == Road::H0) return {v0Width, v0Width};
    return {own, own};
}

// One road's block of a drag, by the road and by how it was grabbed.
void MoveOneRoad(Form1& f, const DragFacts& grabbed, Road road, float x, float y) {
    if (road == Road::None) return;
    const RoadFacts& facts = FactsOf(road);
    const float p = facts.axis == Axis::Vertical ? x : y;
    switch (facts.index) {
        case 0:
            MoveFirstRoad(f, facts.axis, p);
            break;
        case 1: {
            const SecondRoadStop stop = StopWidths(f.fig, grabbed, facts.axis);
            MoveSecondRoad(f, facts.axis, p, stop.testWidth, stop.writeWidth);
            break;
        }
        default:
            MoveThirdRoad(f, facts.axis, p, grabbed.kind);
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
