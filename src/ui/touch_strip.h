// The strip of finger-sized buttons beneath the window's layout, and where it and the panel 「式」
// go below the layout. Both front ends build their buttons from these records and place them where
// these places say, so the desktop and the page show the same strip.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "ui/form.h"
#include "ui/view_mapping.h"

namespace kadan {

// What a button of the strip asks the window to do. Each front end runs them through one dispatch.
enum class StripAction { Undo, Redo, Equation, Save, Open, Print, FullScreen };

inline constexpr int kStripActionCount = 7;

// "Undo", "Redo", "Equation", "Save", "Open", "Print", "FullScreen": the action's name for the
// front ends, which find their buttons by it.
const char* StripActionName(StripAction action);

struct StripButton {
    StripAction action = StripAction::Undo;
    std::string caption;
    std::string keys;  // the keyboard's way to the same action, shown as the button's hint
    Place place;       // in the form's pixels, like the controls of the layout
    bool enabled = true;
    friend bool operator==(const StripButton&, const StripButton&) = default;
};

// A finger needs 48 px at scale 1 and still 48 at the narrowest scale a tablet held upright
// gives the window (820 / 1014), hence 60.
inline constexpr int kStripButtonWidth = 96;
inline constexpr int kStripButtonHeight = 60;
inline constexpr int kStripPadding = 4;
inline constexpr int kStripHeight = kStripButtonHeight + 2 * kStripPadding;
inline constexpr double kStripFontPx = 20.0;

struct TouchStrip {
    bool shown = false;
    std::array<StripButton, kStripActionCount> buttons;

    // The seven buttons at their places beneath a layout `form` lays out; all enabled.
    explicit TouchStrip(const Form1& form);

    StripButton& Button(StripAction a) { return buttons[static_cast<std::size_t>(a)]; }
    const StripButton& Button(StripAction a) const { return buttons[static_cast<std::size_t>(a)]; }
    friend bool operator==(const TouchStrip&, const TouchStrip&) = default;
};

// What decides whether the strip shows when the window opens.
struct StripStart {
    bool touchOption = false;        // the command line asked for it
    bool touchDevice = false;        // a touch screen, or a coarse primary pointer
    std::optional<bool> remembered;  // the teacher's last choice, if ever made
};
// The command line wins; then the teacher's own choice; then whether the machine is touched.
bool StripShownAtStart(const StripStart& start);

// The window below its layout: the strip directly under it, so that its buttons stay put when the
// panel opens or closes under them or grows with its steps, then the panel.
struct BelowLayout {
    Place strip;     // empty height while hidden
    Place panel;     // empty height while hidden
    int height = 0;  // the whole window: layout, strip and panel
};
// The panel as it lays itself out directly below the layout: its place there and how much the
// window grows for it; counted while the form shows it.
struct PanelBelow {
    Place place;
    int extraHeight = 0;
};
BelowLayout ArrangeBelowLayout(const Form1& form, bool stripShown, const PanelBelow& panel);

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
// The largest size of the same proportions as `natural` that fits `room`, never larger than
// `natural` itself; a room of no size leaves `natural` as it is.
PixelSize FitWithin(PixelSize natural, PixelSize room);

// The window's content scaled into a viewport: the largest uniform scale, centred across. Where the
// viewport is taller than the content needs (a tablet held upright) and something shows below the
// layout, the content keeps to the top, so the free space is below it and the layout does not jump
// when the panel opens.
using ViewportFit = ViewMapping;
ViewportFit FitViewport(double viewportWidth, double viewportHeight, const Form1& form,
                        const BelowLayout& below);

}  // namespace kadan
