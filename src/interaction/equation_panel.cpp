#include "interaction/equation_panel.h"

#include <optional>
#include <string>

#include "equation/equation.h"
#include "interaction/interaction.h"
#include "layout/layout.h"

namespace kadan {
namespace {

// The steps for the field's area, or nothing when the field is refused; either way the panel
// shows the outcome.
std::optional<Solution> SolveField(Form1& f) {
    EquationPanel& panel = f.equation;
    const TargetArea target = ParseTargetArea(panel.field);
    if (!target.hundredths) {
        panel.message = target.message;
        return std::nullopt;
    }
    Solution solution = SolveForWidth(VerticalRoads(f), HorizontalRoads(f), *target.hundredths);
    panel.steps = solution.steps;
    panel.message.clear();
    return solution;
}

std::string RefusalReason(const WidthRefusal& r) {
    const bool vertical = r.axis == Axis::Vertical;
    switch (r.check) {
        case WidthCheck::TooNarrow:
            return "道が細くなりすぎる";
        case WidthCheck::PastNearEdge:
            return vertical ? "縦の道が花壇の左の端からはみ出す"
                            : "横の道が花壇の上の端からはみ出す";
        case WidthCheck::PastFarEdge:
            return vertical ? "縦の道が花壇の右の端からはみ出す"
                            : "横の道が花壇の下の端からはみ出す";
        case WidthCheck::Overlap:
            return vertical ? "縦の道どうしが重なる" : "横の道どうしが重なる";
        case WidthCheck::Passes:
            break;
    }
    return {};
}

// "2 m（120 px）", "約 1.87 m（112 px）".
std::string WidthText(int px) {
    bool exact = false;
    const std::string metres = ThreeSignificant(
        ExactRoot::Rational(px, static_cast<std::int64_t>(kPixelsPerMetre)), &exact);
    return (exact ? "" : "約 ") + metres + " m（" + std::to_string(px) + " px）";
}

}  // namespace

void ToggleEquationPanel(Form1& f) {
    f.equation.shown = !f.equation.shown;
}

void ShowEquationSteps(Form1& f) {
    SolveField(f);
}

void ApplyEquationWidth(Form1& f) {
    const std::optional<Solution> solution = SolveField(f);
    if (!solution || !solution->fitting) return;
    const int px = WidthInPixels(*solution->fitting);
    const WidthRefusal refusal = SetCommonWidth(f, static_cast<float>(px));
    if (refusal.refused()) {
        f.equation.message = "幅を " + std::to_string(px) + " px にすると" +
                             RefusalReason(refusal) + "ので、幅はそのままです";
        return;
    }
    SharedRefresh(f);
    f.equation.message = "道の幅を " + WidthText(px) + "にしました";
}

}  // namespace kadan
