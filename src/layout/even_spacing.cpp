// "均等": the bed's width is cut into as many equal strips as there are vertical roads and each
// road is centred in its strip; likewise the height for the horizontal roads. Every formula runs in
// single precision, from the inside out, as the near edge + (2r - 1)(D - n w)/(2n) + (r - 1) w.
#include "layout/layout.h"

namespace kadan {

void Command2Click(Form1& f, int) {
    Figure& g = f.fig;
    const BoardState& s = f.state;
    const auto ax = static_cast<float>(s.AX);
    const auto ay = static_cast<float>(s.AY);
    const auto L = static_cast<float>(s.CX - s.AX);
    const auto M = static_cast<float>(s.CY) - ay;
    RectShape &v0 = g.Shape3[0], &v1 = g.Shape3[1], &v2 = g.Shape3[2];
    RectShape &h0 = g.Shape4[0], &h1 = g.Shape4[1], &h2 = g.Shape4[2];

    if (!V1On(f) && !V2On(f)) {
        v0.left = ax + (L - v0.width) / 2.0f;
    }
    if (V1On(f) && !V2On(f)) {
        v0.left = ax + 3.0f * (L - 2.0f * v0.width) / 4.0f + v0.width;
        v1.left = ax + (L - 2.0f * v0.width) / 4.0f;
    }
    if (!V1On(f) && V2On(f)) {
        v0.left = ax + 3.0f * (L - 2.0f * v0.width) / 4.0f + v0.width;
        v2.left = ax + (L - 2.0f * v0.width) / 4.0f;
    }
    if (V1On(f) && V2On(f)) {
        v0.left = ax + 5.0f * (L - 3.0f * v0.width) / 6.0f + 2.0f * v0.width;
        v1.left = ax + 3.0f * (L - 3.0f * v0.width) / 6.0f + v0.width;
        v2.left = ax + (L - 3.0f * v0.width) / 6.0f;
    }
    if (!H1On(f) && !H2On(f)) {
        h0.top = ay + (M - h0.height) / 2.0f;
    }
    if (H1On(f) && !H2On(f)) {
        h0.top = ay + 3.0f * (M - 2.0f * h0.height) / 4.0f + h0.height;
        h1.top = ay + (M - 2.0f * h0.height) / 4.0f;
    }
    if (!H1On(f) && H2On(f)) {
        h0.top = ay + 3.0f * (M - 2.0f * h0.height) / 4.0f + h0.height;
        h2.top = ay + (M - 2.0f * h0.height) / 4.0f;
    }
    if (H1On(f) && H2On(f)) {
        h0.top = ay + 5.0f * (M - 3.0f * h0.height) / 6.0f + 2.0f * h0.height;
        h1.top = ay + 3.0f * (M - 3.0f * h0.height) / 6.0f + h0.height;
        h2.top = ay + (M - 3.0f * h0.height) / 6.0f;
    }
    UpdateCrossingMasks(f);
}

}  // namespace kadan
