// What a press on the board grabs. The tests run in a fixed order and a later success overwrites
// the code an earlier one stored: the order and the zones, not a priority table, decide.
#include <cmath>

#include "interaction/interaction.h"
#include "layout/layout.h"

namespace kadan {
namespace {

// Bounds are rounded to single precision before they meet the pointer; every test is strict.
bool Between(float lo, float p, float hi) {
    return lo < p && p < hi;
}
float F(double v) {
    return static_cast<float>(v);
}

struct Span {
    double start, size;  // left and width, or top and height
    bool Body(float p) const { return Between(F(start + 10), p, F(start + size - 15)); }
    bool Band(float p) const { return Between(F(start), p, F(start + size)); }
    bool NearEdge(float p) const { return Between(F(start), p, F(start + 15)); }
    bool FarEdge(float p) const { return Between(F(start + size - 10), p, F(start + size)); }
    // The top edge of H0 reaches 10 px in, not 15.
    bool TopEdge(float p) const { return Between(F(start), p, F(start + 10)); }
    bool BottomEdge(float p) const { return Between(F(start + size - 15), p, F(start + size)); }
};

Span Vertical(const RectShape& r) {
    return {r.left, r.width};
}
Span Horizontal(const RectShape& r) {
    return {r.top, r.height};
}

int Grab(const Form1& f, float x, float y) {
    const Figure& g = f.fig;
    const Span v0 = Vertical(g.Shape3[0]), v1 = Vertical(g.Shape3[1]), v2 = Vertical(g.Shape3[2]);
    const Span h0 = Horizontal(g.Shape4[0]), h1 = Horizontal(g.Shape4[1]),
               h2 = Horizontal(g.Shape4[2]);
    const bool h1On = H1On(f), h2On = H2On(f);
    int code = drag::kNone;

    if (h1On && h1.Body(y)) code = drag::kBodyH1;
    if (h2On && h2.Body(y)) code = drag::kBodyH2;

    if (v0.Body(x)) {
        code = drag::kBodyV0;
        if (h0.Band(y)) code = drag::kCrossV0H0;
        if (h1On && h1.Band(y)) code = drag::kCrossV0H1;
        if (h2On && h2.Band(y)) code = drag::kCrossV0H2;
    } else {
        if (v0.NearEdge(x)) code = drag::kLeftEdgeV0;
        if (v0.FarEdge(x)) code = drag::kRightEdgeV0;
    }

    if (h0.Body(y)) {
        code = drag::kBodyH0;
        if (v0.Band(x)) code = drag::kCrossV0H0;
    } else {
        if (h0.TopEdge(y)) code = drag::kTopEdgeH0;
        if (h0.BottomEdge(y)) code = drag::kBottomEdgeH0;
    }

    if (V1On(f)) {
        if (v1.Body(x)) {
            code = drag::kBodyV1;
            if (h0.Band(y)) code = drag::kCrossV1H0;
            if (h1On && h1.Band(y)) code = drag::kCrossV1H1;
            if (h2On && h2.Band(y)) code = drag::kCrossV1H2;
        }
        if (h0.Body(y) && v1.Band(x)) code = drag::kCrossV1H0;
    }
    if (V2On(f)) {
        if (v2.Body(x)) {
            code = drag::kBodyV2;
            if (h0.Band(y)) code = drag::kCrossV2H0;
            if (h1On && h1.Band(y)) code = drag::kCrossV2H1;
            if (h2On && h2.Band(y)) code = drag::kCrossV2H2;
        }
        if (h0.Body(y) && v2.Band(x)) code = drag::kCrossV2H0;
    }
    return code;
}

PointerShape ShapeFor(int code) {
    switch (code) {
        case drag::kBodyV0:
        case drag::kBodyV1:
        case drag::kBodyV2:
            return PointerShape::SizeWE;
        case drag::kBodyH0:
        case drag::kBodyH1:
        case drag::kBodyH2:
            return PointerShape::SizeNS;
        case drag::kLeftEdgeV0:
        case drag::kTopEdgeH0:
        case drag::kRightEdgeV0:
        case drag::kBottomEdgeH0:
            return PointerShape::SizeNWSE;
        default:
            return PointerShape::SizeAll;
    }
}

}  // namespace

void MouseDown(Form1& f, int button, int, float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;  // no real pointer reports these
    BoardState& s = f.state;
    if (button == kLeftButton) {
        if (s.memoMode != 0) {
            s.penDown = 1;
        } else {
            s.dragMode = drag::kNone;
            const bool insideBed = s.AX < x && x < s.CX && s.AY < y && y < static_cast<float>(s.CY);
            if (insideBed) {
                s.dragMode = Grab(f, x, y);
                if (s.dragMode != drag::kNone) f.kokuban.SetPointer(ShapeFor(s.dragMode));
            }
        }
    }
    s.lastX = x;
    s.lastY = RoundPointerY(y);
}

void MouseUp(Form1& f, int, int, float, float) {
    f.state.dragMode = drag::kNone;
    f.state.penDown = 0;
    f.kokuban.SetPointer(PointerShape::Default);
}

}  // namespace kadan
