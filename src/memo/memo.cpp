/*
 * Memo mode's handlers: one button toggles the mode, another wipes the ink, and the pen choice
 * stores a colour and width in the form, which each pointer step reads to draw.
 */
#include "memo/memo.h"

namespace kadan {
namespace {

struct Pen {
    int colorIndex;
    int width;
};
// Option1's index picks the row, so the order must match those buttons; row 3, the eraser, draws a
// segment like the others, only wider.
constexpr Pen kPens[4] = {{kPenRed, 5}, {kPenBlue, 5}, {kPenBlack, 5}, {kPenEraser, 30}};
constexpr float kEraserMarkerWidth = 30.0f;

}  // namespace

void SetBedLook(Form1& f, BedLook look) {
    f.fig.Shape5.opaque = look == BedLook::Opaque;
}

void Command5Click(Form1& f, int index) {
    if (index == 1) {
        f.kokuban.raster->Clear();
        return;
    }
    if (index != 0) return;
    const bool turningOn = f.state.memoMode == 0;
    for (auto& o : f.Option1) o.enabled = turningOn;
    f.Command5[0].bold = turningOn;
    f.Command5[1].enabled = turningOn;
    SetBedLook(f, turningOn ? BedLook::SeeThrough : BedLook::Opaque);
    f.state.memoMode = turningOn ? 1 : 0;
}

void Option1Click(Form1& f, int index) {
    if (index < 0 || index > 3) return;
    f.fig.Shape2.visible = false;
    f.state.penColorIndex = kPens[index].colorIndex;
    f.kokuban.penWidth = kPens[index].width;
    if (index == 3) {
        f.fig.Shape2.visible = true;
        f.fig.Shape2.width = kEraserMarkerWidth;
    }
}

void MemoPenStep(Form1& f, float x, float y) {
    CircleShape& marker = f.fig.Shape2;
    // Centres the marker on the pointer: with width 30, x = 100 gives left = 85.
    marker.top = ToSingle(static_cast<double>(y) - marker.height / 2.0);
    marker.left = ToSingle(static_cast<double>(x) - marker.width / 2.0);
    // The last point is only read here; advancing it is left to the caller.
    if (f.state.penDown == 1) {
        f.kokuban.raster->DrawSegment(f.state.lastX, static_cast<float>(f.state.lastY), x, y,
                                      kPalette[f.state.penColorIndex & 15], f.kokuban.penWidth);
    }
}

}  // namespace kadan
