// The window Form1 as plain records: its controls and the figure objects on the board, reached by
// the window's own names and indices. The rules read and write these; the Qt layer mirrors them on
// screen. Nothing here knows about Qt.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "ui/board_vocabulary.h"

namespace kadan {

struct Form1;

// Pixel sizes of the fonts (points at 96 dpi).
inline constexpr double kFont12pt = 16.0;
inline constexpr double kFont18pt = 24.0;
inline constexpr double kFont24pt = 32.0;
inline constexpr double kFont27_75pt = 37.0;

// The face every text of the window asks for; the Qt layer substitutes an installed Japanese face.
inline constexpr const char* kFontFace = "ＭＳ Ｐゴシック";

struct Place {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

enum class ControlKind { PushButton, CheckBox, OptionButton, Label };

// One control of the column at the right of the window.
struct Control {
    using ClickHandler = void (*)(Form1&, int index);

    ControlKind kind = ControlKind::PushButton;
    std::string name;  // "Command1", "Check3", ...
    int index = -1;    // index in its family, -1 for a single control
    std::string caption;
    Place place;
    double fontPx = kFont12pt;
    bool bold = false;
    bool enabled = true;
    int value = 0;             // check box: 0/1; option button: 1 while selected
    bool hasBackColor = true;  // false: the toolkit's default look
    Rgb backColor{128, 255, 128};
    Rgb textColor{0, 0, 0};
    ClickHandler onClick = nullptr;

    // The window mirrors a control again exactly when its record compares unequal, so equality
    // covers every field the window shows, with the control's identity; the click behaviour is
    // wiring, not state, and stays out.
    auto Shown() const {
        return std::tie(kind, name, index, caption, place, fontPx, bold, enabled, value,
                        hasBackColor, backColor, textColor);
    }
    friend bool operator==(const Control& a, const Control& b) { return a.Shown() == b.Shown(); }
};

// ----- Figure objects on the board (board pixels, single-precision geometry) -----

struct RectShape {
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int borderWidth = 1;
    Rgb fillColor{255, 255, 192};
    Rgb borderColor{0, 0, 0};
    bool opaque = true;  // see-through when false: only the border is drawn
    friend bool operator==(const RectShape&, const RectShape&) = default;
};

// An unfilled circle outline, the largest circle that fits its rectangle.
struct CircleShape {
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    friend bool operator==(const CircleShape&, const CircleShape&) = default;
};

struct LineSegment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;
    Rgb color{0, 0, 0};
    int width = 1;
    friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

// A family of line segments indexed from 0. Members created at run time take the look of member 0
// and start hidden.
struct LineFamily {
    std::vector<LineSegment> members;

    LineSegment& operator()(std::size_t i) { return members.at(i); }
    const LineSegment& operator()(std::size_t i) const { return members.at(i); }
    std::size_t size() const { return members.size(); }
    LineSegment& Create(std::size_t i);

    friend bool operator==(const LineFamily&, const LineFamily&) = default;
};

struct Label {
    std::string caption;
    float left = 0, top = 0;
    bool visible = true;
    double fontPx = kFont18pt;
    bool bold = false;
    Rgb textColor{0, 0, 0};
    Rgb backColor{255, 255, 255};
    bool opaque = false;  // transparent: only the text is drawn
    friend bool operator==(const Label&, const Label&) = default;
};

struct TextBox {
    std::string text;
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    double fontPx = kFont24pt;
    Rgb backColor{255, 255, 255};
    friend bool operator==(const TextBox&, const TextBox&) = default;
};

// Pixels of the raster layer as it keeps them, row by row, each 0xffRRGGBB. A layer may keep more
// than one pixel per board pixel (a dense screen, an enlarged window).
struct RasterPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // width * height
};

// The same, seen in place: rows `stride` pixels apart.
struct RasterView {
    const std::uint32_t* first = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t stride = 0;
};

// The board's retained raster layer, beneath every figure object. The program paints it into an
// image; tests record the calls.
class RasterLayer {
  public:
    virtual ~RasterLayer() = default;
    // A straight segment in `color`, `width` px wide, from (x1, y1) to (x2, y2) in board pixels.
    virtual void DrawSegment(float x1, float y1, float x2, float y2, Rgb color, int width) = 0;
    // Everything back to the board's background colour.
    virtual void Clear() = 0;

    // What undo needs: the layer's own pixels under `area` (whole board pixels, inside the board),
    // seen where the layer keeps them, valid until the layer next changes. Returns false when the
    // layer knows without looking that the area holds nothing but background. A layer that keeps
    // no pixels, as a recording stand-in, always answers so.
    virtual bool ViewArea(const Place& area, RasterView& out) const {
        (void)area;
        (void)out;
        return false;
    }
    // Puts pixels back under `area`. They may come at another resolution than the layer's own (read
    // before the window was enlarged, or a single pixel for a uniform area): the layer scales them
    // to the nearest pixel.
    virtual void WriteArea(const Place& area, const RasterPixels& pixels) {
        (void)area;
        (void)pixels;
    }
};

// Swallows everything: the layer a Form1 has until the program gives it a real one.
class NullRasterLayer final : public RasterLayer {
  public:
    void DrawSegment(float, float, float, float, Rgb, int) override {}
    void Clear() override {}
};

// The drawing board `kokuban`.
struct Board {
    Place place{8, 8, 901, 681};
    Rgb backColor{255, 255, 255};
    int penWidth = 3;  // the layout's value; start-up sets 5
    PointerShape pointer = PointerShape::Default;
    RasterLayer* raster = nullptr;  // never null once the form is built

    void SetPointer(PointerShape shape) { pointer = shape; }
};

// Everything painted on the board, in one record so that a snapshot before an event can be compared
// with the figure after it.
struct Figure {
    RectShape Shape5;                 // the bed
    std::array<RectShape, 3> Shape3;  // V0, V1, V2
    std::array<RectShape, 3> Shape4;  // H0, H1, H2
    CircleShape Shape2;               // the eraser marker
    LineFamily Line1, Line4, Line5;   // crossing masks on H0, H1, H2
    LineFamily Line2, Line3;          // grid: horizontal, vertical
    std::array<Label, 4> Label4;      // corner letters
    std::array<Label, 4> Label5;      // side labels and the two "χ m"
    Label Label6;                     // title
    std::array<TextBox, 2> Text1;     // road width readouts
    TextBox Text2;                    // remaining area readout

    friend bool operator==(const Figure&, const Figure&) = default;
};

// Calls `visit` once for each member of Figure, in the order they are declared, with that member
// of every figure given: `visit(a.Shape5, b.Shape5)`, then the arrays `visit(a.Shape3, b.Shape3)`
// and so on, so that two figures are walked side by side. A member is a single object, an array of
// them or a LineFamily, as declared. Everything that goes over the whole figure member by member
// goes through here: a member added to Figure is added here and nowhere else.
template <class Visit, class... G>  // each G is Figure or const Figure
void ForEachObject(Visit&& visit, G&... g) {
    visit(g.Shape5...);
    visit(g.Shape3...);
    visit(g.Shape4...);
    visit(g.Shape2...);
    visit(g.Line1...);
    visit(g.Line4...);
    visit(g.Line5...);
    visit(g.Line2...);
    visit(g.Line3...);
    visit(g.Label4...);
    visit(g.Label5...);
    visit(g.Label6...);
    visit(g.Text1...);
    visit(g.Text2...);
}

// The panel 「式」 beneath the window's layout: the figure's area equation, a field for a target
// area and the steps that take that area back to a road width. The rules fill these texts; each
// front end shows them as they are.
struct EquationPanel {
    bool shown = false;
    std::string line;   // the figure's equation; follows the figure as the readouts do
    std::string field;  // the target area as typed
    std::vector<std::string> steps;
    std::string message;  // what is wrong with the field, why a width was refused, or what was set
    // The roads the steps were worked for: when the board's differ, the steps are worked again.
    int stepsVertical = 0, stepsHorizontal = 0;
    // The width was refused where the roads stand, but spaced evenly they would take it.
    bool evenOffered = false;
    // What `line` was written from; every pointer move asks again, and most change nothing.
    int lineVertical = 0, lineHorizontal = 0;
    std::string lineArea;
    friend bool operator==(const EquationPanel&, const EquationPanel&) = default;
};

struct Form1 {
    // The window.
    std::string caption;
    int clientWidth = 1014;
    int clientHeight = 700;
    Rgb backColor{128, 255, 128};
    bool quitRequested = false;  // set by "終了"; the program ends when the handler returns

    // Controls.
    Control Command1, Command2, Command4, end, Check1, Check2, Label1;
    std::array<Control, 5> Check3;
    std::array<Control, 2> Command5;
    std::array<Control, 4> Option1;

    Board kokuban;
    Figure fig;
    BoardState state;
    EquationPanel equation;

    NullRasterLayer nullRaster;

    // The window as laid out, before start-up runs. Building it wires every control to its click
    // behaviour, so it is defined with the layout, in board/.
    Form1();
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Every control, for the Qt layer and for tests.
    std::vector<Control*> Controls();
};

// ----- What the rules do with controls -----

// Sets a check box's value. Its click behaviour runs exactly when the value changes, as a user's
// click would; setting the value it already has runs nothing.
void SetCheckValue(Form1& f, Control& box, int value);

// A user's click on a control. A disabled control delivers nothing. A check box toggles its value
// (which runs its behaviour); an option button becomes the selected one of its family and runs its
// behaviour; a push button runs its behaviour.
void ClickControl(Form1& f, Control& c);

// The name a screen reader gives a control: its caption, except for the road selector's boxes,
// which carry no caption of their own and are named for the road they switch ("縦の道 2",
// "横の道 3"), the corner box "角".
std::string SpokenName(const Control& c);

}  // namespace kadan
