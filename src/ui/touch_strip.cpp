/*
 * Places the touch buttons and the panel below the layout and scales the whole into a viewport. A
 * TouchStrip takes its buttons' places from one constant table when built, so they follow the
 * form's size at that moment. ArrangeBelowLayout stacks strip and panel, and FitViewport needs the
 * total height it gives.
 */
#include "ui/touch_strip.h"

#include <algorithm>
#include <cmath>

namespace kadan {
namespace {

struct ButtonFacts {
    StripAction action;
    const char* caption;
    const char* keys;
    int left;  // the form's pixels; the groups stand apart so a finger finds them by place
};

// History, then the panel, then files and paper, and full screen alone at the right end, where the
// window's own quit button sits above it.
constexpr int kGroupGap = 24;
constexpr int kButtonGap = 8;
constexpr int kFirst = 8;
constexpr int kStep = kStripButtonWidth + kButtonGap;
// Rows must keep the order of StripAction, because TouchStrip::Button uses the action's value as
// index. One step is 96 + 8 = 104, so Redo starts at 112 and Equation, a group gap further, at 8 +
// 208 + 24 = 240.
constexpr std::array<ButtonFacts, kStripActionCount> kButtons{{
    {StripAction::Undo, "元に戻す", "Ctrl+Z", kFirst},
    {StripAction::Redo, "やり直す", "Ctrl+Y", kFirst + kStep},
    {StripAction::Equation, "式", "F2", kFirst + 2 * kStep + kGroupGap},
    {StripAction::Save, "保存", "", kFirst + 3 * kStep + 2 * kGroupGap},
    {StripAction::Open, "開く", "", kFirst + 4 * kStep + 2 * kGroupGap},
    {StripAction::Print, "印刷", "", kFirst + 5 * kStep + 2 * kGroupGap},
    {StripAction::FullScreen, "全画面", "F11", -1},  // at the right end
}};

}  // namespace

const char* StripActionName(StripAction action) {
    switch (action) {
        case StripAction::Undo:
            return "Undo";
        case StripAction::Redo:
            return "Redo";
        case StripAction::Equation:
            return "Equation";
        case StripAction::Save:
            return "Save";
        case StripAction::Open:
            return "Open";
        case StripAction::Print:
            return "Print";
        case StripAction::FullScreen:
            break;
    }
    return "FullScreen";
}

TouchStrip::TouchStrip(const Form1& form) {
    const int top = form.clientHeight + kStripPadding;
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonFacts& b = kButtons[i];
        // A negative left stands for the right end: in a form 1000 wide, 1000 - 8 - 96 = 896.
        const int left = b.left >= 0 ? b.left : form.clientWidth - kFirst - kStripButtonWidth;
        buttons[i] = {
            b.action, b.caption, b.keys, {left, top, kStripButtonWidth, kStripButtonHeight}, true};
    }
}

bool StripShownAtStart(const StripStart& start) {
    if (start.touchOption) return true;
    // A remembered false decides too, so the strip stays hidden even on a touch device.
    if (start.remembered) return *start.remembered;
    return start.touchDevice;
}

BelowLayout ArrangeBelowLayout(const Form1& form, bool stripShown, const PanelBelow& panel) {
    BelowLayout out;
    out.strip = {0, form.clientHeight, form.clientWidth, stripShown ? kStripHeight : 0};
    const bool shown = form.equation.shown;
    out.panel = panel.place;
    // The panel's place assumes nothing between it and the layout, so a shown strip pushes it down
    // by 68, a hidden one by 0.
    out.panel.top += out.strip.height;
    if (!shown) out.panel.height = 0;
    out.height = form.clientHeight + out.strip.height + (shown ? panel.extraHeight : 0);
    return out;
}

PixelSize FitWithin(PixelSize natural, PixelSize room) {
    if (room.width <= 0 || room.height <= 0 || natural.width <= 0 || natural.height <= 0)
        return natural;
    // The 1.0 prevents enlarging; 400 × 300 in a room of 200 × 200 takes 0.5 and becomes 200 ×
    // 150.
    const double k = std::min({1.0, static_cast<double>(room.width) / natural.width,
                               static_cast<double>(room.height) / natural.height});
    if (k >= 1.0) return natural;
    // Rounded down: a size rounded up could miss the room by a pixel.
    return {static_cast<int>(std::floor(natural.width * k)),
            static_cast<int>(std::floor(natural.height * k))};
}

ViewportFit FitViewport(double viewportWidth, double viewportHeight, const Form1& form,
                        const BelowLayout& below) {
    const double w = form.clientWidth;
    const double h = below.height;
    const double byWidth = viewportWidth / w;
    const double byHeight = viewportHeight / h;
    ViewportFit fit;
    const double s = std::min(byWidth, byHeight);
    // An empty viewport would give scale 0, by which the mapping's inverse divides.
    fit.scale = s > 0 ? s : 1.0;
    fit.left = CentredMargin(viewportWidth, fit.scale, w);
    const bool somethingBelow = below.height > form.clientHeight;
    // Width is the limit when byWidth is smaller: content 1000 × 800 in 500 × 900 scales by 0.5
    // and starts at 0, where centring would give 250.
    fit.top =
        somethingBelow && byWidth < byHeight ? 0.0 : CentredMargin(viewportHeight, fit.scale, h);
    return fit;
}

}  // namespace kadan
