// The panel 「式」 laid out once for both front ends: where each part sits, at what size, and how
// its texts wrap into lines that fit. The panel lies below the window's layout and takes the
// height its lines need; the layout above it never moves. Places are the form's pixels, relative
// to the panel; a front end scales them as it scales the layout.
#pragma once

#include <string>
#include <vector>

#include "board/picture.h"
#include "ui/form.h"

namespace kadan {

// Between the window's layout and the panel, and beside the panel.
inline constexpr int kPanelMargin = 8;

// A piece of a line. A radicand stands apart so that the √'s bar can run on over it.
struct PanelRun {
    std::string text;
    int x = 0;  // from the line's left
    int width = 0;
    bool overline = false;
    friend bool operator==(const PanelRun&, const PanelRun&) = default;
};

struct PanelLine {
    std::string text;  // the line as plain text, as it would be printed
    std::vector<PanelRun> runs;
    int width = 0;
    friend bool operator==(const PanelLine&, const PanelLine&) = default;
};

// A block of wrapped lines, each `lineHeight` below the one before.
struct PanelText {
    Place place;
    int fontPx = 0;
    bool bold = false;
    int lineHeight = 0;
    // The bar over a radicand, from the line's top: level with the top of the √.
    int barTop = 0;
    int barThickness = 1;
    std::vector<PanelLine> lines;
    friend bool operator==(const PanelText&, const PanelText&) = default;
};

struct PanelBox {
    Place place;
    int fontPx = 0;
    bool bold = false;
    bool shown = true;
    friend bool operator==(const PanelBox&, const PanelBox&) = default;
};

struct PanelLayout {
    Place place;  // the panel itself, in the form's pixels
    PanelBox title, prompt, field, apply, applyEven;
    PanelText line, message, steps;
    // How much the window grows downwards while the panel is shown.
    int ExtraHeight() const { return place.height + kPanelMargin; }
    friend bool operator==(const PanelLayout&, const PanelLayout&) = default;
};

PanelLayout LayOutEquationPanel(const Form1& f, const TextMeasurer& measurer);

// `text` wrapped to lines no wider than `width` at `fontPx`. A step breaks before "=" or "≒" and
// after ","; a message anywhere between characters except inside a number or a word.
enum class Wrap { Step, Message };
std::vector<PanelLine> WrapText(const std::string& text, Wrap how, int width, int fontPx,
                                const TextMeasurer& measurer);

}  // namespace kadan
