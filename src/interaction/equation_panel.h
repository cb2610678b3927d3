// What the panel 「式」 does with its keys and its button. A front end forwards the field's text
// and the keys, and shows Form1::equation as it is; the equation line itself is written with the
// readouts (layout.h).
#pragma once

#include "ui/form.h"

namespace kadan {

inline constexpr const char* kEquationPanelName = "式";
inline constexpr const char* kApplyWidthCaption = "この幅にする";

// F2: shows or hides the panel.
void ToggleEquationPanel(Form1& f);

// Enter: the steps for the area in the field, for the roads switched on now. Bad input leaves the
// steps as they were and says what is wrong.
void ShowEquationSteps(Form1& f);

// Ctrl+Enter, or "この幅にする": shows the steps, then sets the common width to the root that
// fits as one width step at the far edges, refreshing the figure as after a drag. A width the
// checks refuse leaves the figure as it was, and the panel says why.
void ApplyEquationWidth(Form1& f);

}  // namespace kadan
