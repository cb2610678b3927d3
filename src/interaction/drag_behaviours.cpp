#include "interaction/interaction.h"
#include "interaction/road_moves.h"

namespace kadan {

void MoveRoad(Form1& f, int code, float x, float y) {
    const Figure& g = f.fig;
    switch (code) {
        case drag::kBodyV0:
            MoveV0(f, x);
            break;
        case drag::kBodyH0:
            MoveH0(f, y);
            break;
        case drag::kBodyV1:
            MoveV1(f, x, g.Shape3[0].width, g.Shape3[1].width);
            break;
        case drag::kBodyV2:
            MoveV2(f, x, false);
            break;
        case drag::kBodyH1:
            MoveH1(f, y);
            break;
        case drag::kBodyH2:
            MoveH2(f, y);
            break;
        default:
            break;
    }
}

// The vertical road's block runs whole, then the horizontal road's.
void MoveCrossing(Form1& f, int code, float x, float y) {
    const Figure& g = f.fig;
    switch (code) {
        case drag::kCrossV0H0:
        case drag::kCrossV0H1:
        case drag::kCrossV0H2:
            MoveV0(f, x);
            break;
        case drag::kCrossV1H0:
            MoveV1(f, x, g.Shape3[0].width, g.Shape3[0].width);
            break;
        case drag::kCrossV1H1:
        case drag::kCrossV1H2:
            MoveV1(f, x, g.Shape3[1].width, g.Shape3[1].width);
            break;
        case drag::kCrossV2H0:
        case drag::kCrossV2H1:
        case drag::kCrossV2H2:
            MoveV2(f, x, true);
            break;
        default:
            return;
    }
    switch (code) {
        case drag::kCrossV0H0:
        case drag::kCrossV1H0:
        case drag::kCrossV2H0:
            MoveH0(f, y);
            break;
        case drag::kCrossV0H1:
        case drag::kCrossV1H1:
        case drag::kCrossV2H1:
            MoveH1(f, y);
            break;
        default:
            MoveH2(f, y);
            break;
    }
}

}  // namespace kadan
