#include "interaction/equation_panel.h"

#include <optional>
#include <string>

#include "equation/equation.h"
#include "interaction/interaction.h"
#include "layout/layout.h"

namespace kadan {
namespace {

constexpr Axis kAxes[] = {Axis::Vertical, Axis::Horizontal};

std::optional<Solution> SolveField(Form1& f) {
    return SolvePanelField(f.equation, VerticalRoads(f), HorizontalRoads(f));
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

// "2 m", "約 1.87 m": a width in whole pixels, in the metres of the lesson.
std::string WidthText(int px) {
    bool exact = false;
    const std::string metres = ThreeSignificant(
        ExactRoot::Rational(px, static_cast<std::int64_t>(kPixelsPerMetre)), &exact);
    return (exact ? "" : "約 ") + metres + " m";
}

// Every road takes `width`, is spaced evenly for it, and the result is held to the checks of a
// width step at both edges; a refusal puts the figure back as it was.
WidthRefusal SpaceEvenlyAtWidth(Form1& f, float width) {
    const Figure before = f.fig;
    for (Axis axis : kAxes)
        for (int i = 0; i < 3; ++i) Size(RoadShape(f.fig, RoadOf(axis, i)), axis) = width;
    Command2Click(f, 0);
    WidthRefusal refusal = ApplyWidthStep(f, 0, DragKind::FarEdge);
    if (!refusal.refused()) refusal = ApplyWidthStep(f, 0, DragKind::NearEdge);
    if (refusal.refused()) f.fig = before;
    return refusal;
}

std::string Refused(int px, const WidthRefusal& refusal) {
    return "幅を " + WidthText(px) + " にすると" + RefusalReason(refusal) +
           "ので、幅はそのままです";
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
        f.equation.message = Refused(px, refusal);
        // Spacing cannot help a width below the least one; elsewhere it is tried on the figure
        // and taken back, so that the offer is made only where it would succeed.
        if (refusal.check == WidthCheck::TooNarrow) return;
        const Figure before = f.fig;
        if (SpaceEvenlyAtWidth(f, static_cast<float>(px)).refused()) return;
        f.fig = before;
        f.equation.evenOffered = true;
        f.equation.message += "。均等にすればこの幅にできます";
        return;
    }
    SharedRefresh(f);
    f.equation.message = "道の幅を " + WidthText(px) + " にしました";
}

void ApplyEvenEquationWidth(Form1& f) {
    const std::optional<Solution> solution = SolveField(f);
    if (!solution || !solution->fitting) return;
    const int px = WidthInPixels(*solution->fitting);
    const WidthRefusal refusal = SpaceEvenlyAtWidth(f, static_cast<float>(px));
    if (refusal.refused()) {
        f.equation.message = Refused(px, refusal);
        return;
    }
    SharedRefresh(f);
    f.equation.message = "道を均等にして、道の幅を " + WidthText(px) + " にしました";
}

EquationText EquationPanelText(const Form1& f) {
    return {f.equation.line, f.equation.steps};
}

}  // namespace kadan
