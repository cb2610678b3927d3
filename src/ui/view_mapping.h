// The one mapping between a window's pixels and the form's own layout pixels, on plain numbers:
// the whole content (board, control column, and what shows below them) scaled uniformly into the
// window at a whole-pixel offset. Both front ends place their controls, fonts and board through it,
// so a control sits on the same pixels on the desktop and in the page, and a pointer lands on
// exactly the board pixel painted under it. At the form's own size it is the identity.
#pragma once

#include "ui/form.h"

namespace kadan {

struct ViewMapping {
    double scale = 1.0;
    // Where the form's origin lies in the window.
    double left = 0, top = 0;

    // The largest uniform scale at which `content` fits `window`, centred. Margins are whole
    // pixels, which keeps the board's pixel grid on the window's at every scale. A window or a
    // content of no size gives the identity.
    static ViewMapping Fit(double windowWidth, double windowHeight, double contentWidth,
                           double contentHeight);

    double ToWindowX(double formX) const { return left + formX * scale; }
    double ToWindowY(double formY) const { return top + formY * scale; }
    double ToFormX(double windowX) const { return (windowX - left) / scale; }
    double ToFormY(double windowY) const { return (windowY - top) / scale; }

    // Whole window pixels for a place of the form: both corners rounded, so neighbouring places
    // stay neighbours at every scale.
    Place ToWindow(const Place& place) const;

    // A font's pixel size at this scale, never below one pixel.
    int FontPx(double formPx) const;

    // The whole board pixel under a window position `local` pixels from the board's placed
    // corner, rounded to the nearest, halves up. The rules take whole board pixels, as a board
    // in pixel scale always delivered them. A scaled window, a finger or a pen gives fractions:
    // the rules remember y rounded but x as it came, so a fraction would make every vertical step
    // of a drag measure from a slightly different y, and a horizontal road would creep away from
    // under a pointer that wiggles back to where it started.
    struct BoardPixel {
        int x = 0, y = 0;
        friend bool operator==(const BoardPixel&, const BoardPixel&) = default;
    };
    BoardPixel ToBoardPixel(double localX, double localY) const;

    friend bool operator==(const ViewMapping&, const ViewMapping&) = default;
};

// The whole-pixel margin that centres `content` scaled by `scale` in `window`.
double CentredMargin(double window, double scale, double content);

}  // namespace kadan
