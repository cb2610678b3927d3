// What the panel 「式」 does with its keys and its buttons. A front end forwards the field's text
// and the keys, and shows Form1::equation as it is; the equation line itself is written with the
// readouts (layout.h).
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

namespace kadan {

inline constexpr const char* kEquationPanelName = "式";
inline constexpr const char* kApplyWidthCaption = "この幅にする";
inline constexpr const char* kApplyEvenWidthCaption = "均等にしてこの幅にする";

// F2: shows or hides the panel.
void ToggleEquationPanel(Form1& f);

// Enter: the steps for the area in the field, for the roads switched on now. Bad input leaves the
// steps as they were and says what is wrong.
void ShowEquationSteps(Form1& f);

// Ctrl+Enter, or "この幅にする": shows the steps, then sets the common width to the root that
// fits as one width step at the far edges, refreshing the figure as after a drag. A width the
// checks refuse leaves the figure as it was, and the panel says why; when the roads spaced evenly
// would take it, the panel offers "均等にしてこの幅にする".
void ApplyEquationWidth(Form1& f);

// "均等にしてこの幅にする": the roads take the width that fits and are spaced evenly for it, then
// pass the checks of a width step, or the figure stays as it was.
void ApplyEvenEquationWidth(Form1& f);

// The panel as plain text, for print: the figure's equation and the steps shown for it.
struct EquationText {
    std::string equation;
    std::vector<std::string> steps;
};
EquationText EquationPanelText(const Form1& f);

}  // namespace kadan
