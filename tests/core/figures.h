// Start figures for the rule tests, built the way a teacher builds them: start-up, clicks on the
// controls and drags on the board. Nothing here writes the figure or the state directly, so a
// figure is only ever one the program itself can reach.
#pragma once

#include <initializer_list>

#include "board/board.h"
#include "interaction/interaction.h"
#include "layout/layout.h"
#include "ui/form.h"

namespace figures {

// A row of the board that no horizontal road crosses in the figures below (H2 130..190 or 150..210,
// H1 310..370 or 190..250, H0 400..460 or 310..370), so a press there grabs a vertical road only.
inline constexpr float kClearRow = 250.0f;
// A column that no vertical road crosses from the initial screen or with V1/V2 switched on at
// their selection places (V2 180..240, V1 480..540, V0 570..630).
inline constexpr float kClearColumn = 300.0f;

// The pointer passes over the board with no button held: the shared refresh runs, nothing is
// dragged.
inline void Hover(kadan::Form1& f, float x, float y) {
    kadan::MouseMove(f, 0, 0, x, y);
}

// A left-button drag: press at (x, y), one move by (dx, dy), release where the pointer ended.
inline void Drag(kadan::Form1& f, float x, float y, float dx, float dy) {
    kadan::MouseDown(f, kadan::kLeftButton, 0, x, y);
    kadan::MouseMove(f, kadan::kLeftButton, 0, x + dx, y + dy);
    kadan::MouseUp(f, kadan::kLeftButton, 0, x + dx, y + dy);
}

// Ticks or clears a selector box by a user's click, only when it does not already hold that value.
inline void SetRoad(kadan::Form1& f, int box, bool on) {
    if ((f.Check3[box].value == 1) != on) kadan::ClickControl(f, f.Check3[box]);
}

// Drags V0 by its body, 20 px inside its left edge, on `row`.
inline void DragV0By(kadan::Form1& f, float dx, float row = kClearRow) {
    Drag(f, f.fig.Shape3[0].left + 20.0f, row, dx, 0.0f);
}

// Drags V1 (or V2) by its body, 20 px inside its left edge, on `row`.
inline void DragV1By(kadan::Form1& f, float dx, float row = kClearRow) {
    Drag(f, f.fig.Shape3[1].left + 20.0f, row, dx, 0.0f);
}
inline void DragV2By(kadan::Form1& f, float dx, float row = kClearRow) {
    Drag(f, f.fig.Shape3[2].left + 20.0f, row, dx, 0.0f);
}

// Drags H0, H1 or H2 by its body, 20 px below its top edge, in `column`.
inline void DragH0By(kadan::Form1& f, float dy, float column = kClearColumn) {
    Drag(f, column, f.fig.Shape4[0].top + 20.0f, 0.0f, dy);
}
inline void DragH1By(kadan::Form1& f, float dy, float column = kClearColumn) {
    Drag(f, column, f.fig.Shape4[1].top + 20.0f, 0.0f, dy);
}
inline void DragH2By(kadan::Form1& f, float dy, float column = kClearColumn) {
    Drag(f, column, f.fig.Shape4[2].top + 20.0f, 0.0f, dy);
}

// Changes the common road width by `d` by dragging V0's right edge (5 px inside it) on `row`.
inline void WidenBy(kadan::Form1& f, float d, float row = kClearRow) {
    const kadan::RectShape& v0 = f.fig.Shape3[0];
    Drag(f, v0.left + v0.width - 5.0f, row, d, 0.0f);
}

// ----- The catalogue -----

// Start-up: the initial screen.
inline void StartUp(kadan::Form1& f) {
    kadan::FormLoad(f);
}

// Start-up, then the given selector boxes (1 V1, 2 V2, 3 H1, 4 H2) ticked in that order.
inline void StartWithRoads(kadan::Form1& f, std::initializer_list<int> boxes) {
    StartUp(f);
    for (int box : boxes) SetRoad(f, box, true);
}

// All six roads on at their selection places: V2 180, V1 480, V0 570; H2 130, H1 310, H0 400.
inline void StartAllRoadsOn(kadan::Form1& f) {
    StartWithRoads(f, {1, 2, 3, 4});
}

// The initial screen with the common width widened to 90 (V0 570..660, H0 400..490).
inline void StartWidth90(kadan::Form1& f) {
    StartUp(f);
    WidenBy(f, 30.0f);
}

}  // namespace figures
