// A selector box is offered only while the road it adds would fit where road selection puts it:
// V1 and H1 30 px before V0 and H0, V2 and H2 30 px inside the bed's near edge.
#include "layout/layout.h"

namespace kadan {
namespace {

// Every sum or difference is rounded to single precision as it is made.
float Add(float a, double b) {
    return static_cast<float>(static_cast<double>(a) + b);
}

}  // namespace

void RefreshRoadChecks(Form1& f) {
    const Figure& g = f.fig;
    const BoardState& s = f.state;
    const RectShape &v0 = g.Shape3[0], &v1 = g.Shape3[1], &v2 = g.Shape3[2];
    const RectShape &h0 = g.Shape4[0], &h1 = g.Shape4[1], &h2 = g.Shape4[2];

    {
        const float x = Add(Add(v0.left, -v0.width), -kRoadGap);
        const bool blocked =
            x < s.AX + kRoadGap || (V2On(f) && x < Add(Add(v2.left, v2.width), kRoadGap));
        f.Check3[1].enabled = !blocked;
    }
    {
        const auto x = static_cast<float>(s.AX + kRoadGap);
        const bool blocked = Add(x, v0.width) > v0.left || (V1On(f) && Add(x, v1.width) > v1.left);
        f.Check3[2].enabled = !blocked;
    }
    {
        const float y = Add(Add(h0.top, -h0.height), -kRoadGap);
        const bool blocked =
            y < s.AY + kRoadGap || (H2On(f) && y < Add(Add(h2.top, h2.height), kRoadGap));
        f.Check3[3].enabled = !blocked;
    }
    {
        const auto y = static_cast<float>(s.AY + kRoadGap);
        const bool blocked = Add(y, h0.height) > h0.top || (H1On(f) && Add(y, h1.height) > h1.top);
        f.Check3[4].enabled = !blocked;
    }
}

}  // namespace kadan
