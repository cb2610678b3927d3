// The picture of the board: everything the board shows, as a list of simple things to draw in
// stacking order, in device pixels for a given scale. A front end draws the list and nothing more,
// so every front end shows the same pixels, and every pixel convention of the board is decided
// here, once:
//
// - Board coordinates round half up to whole board pixels. A board position p is device position
//   round(p * scale), half up; a width w (a border, a line) is round(w * scale), at least 1.
//   So like lines stay alike at every scale: all grid lines of a family are equally wide, and so
//   are a road's two borders and the bed's four.
// - A rectangle (L, T, W, H) fills board columns L..L+W-1 and rows T..T+H-1: in device pixels
//   from the scaled left edge up to, not including, the scaled right edge. Fills are bounded by
//   rounded edges, so abutting fills meet without a gap or an overlap.
// - A border of width b is a band on each outline pixel, starting b/2 (rounded down) outside it.
//   V0 (570, 100, 60, 480) with b = 4 has its right border on board columns 627..630.
// - A horizontal or vertical line of width w is a band placed the same way across its length, and
//   runs from its first end point up to, not including, its last. The mask from x 570 to 627 on
//   y 400 covers columns 570..626 of rows 398..401: it hides H0's border across V0 and leaves
//   V0's right border whole. The board has no slanted lines; one would give no item.
// - The grid lines created at start-up lie beneath the letters and the title; the bed shows them
//   again on its surface inside its outline, under the roads.
//
// Nothing here knows about a toolkit. Text is measured through TextMeasurer, which each front end
// implements with its own fonts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"

namespace kadan {

// A rectangle of whole device pixels: columns left .. left + width - 1, rows top .. top + height
// - 1. Empty when either side is 0 or less.
struct PxRect {
    int left = 0, top = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    // One past the last column and row.
    int XEnd() const { return left + width; }
    int YEnd() const { return top + height; }
    bool Contains(int x, int y) const { return x >= left && x < XEnd() && y >= top && y < YEnd(); }
    friend bool operator==(const PxRect&, const PxRect&) = default;
};

// The pixels in both; empty when they do not meet.
PxRect Intersected(const PxRect& a, const PxRect& b);
// The smallest rectangle holding both; an empty rectangle adds nothing.
PxRect United(const PxRect& a, const PxRect& b);

// The scale arithmetic every item of the picture follows.
// A whole board position in device pixels: round(p * scale), half up.
int DevicePos(int boardPos, double scale);
// A width in device pixels: round(w * scale), half up, at least 1 px (0 stays 0).
int DeviceWidth(int boardWidth, double scale);
// Board coordinates rounded half up to whole board pixels, as every object of the figure is.
int BoardPx(float v);

enum class PaintKind : std::uint8_t {
    Fill,    // `rect` filled with `color`: a rectangle's inside, a label's background
    Border,  // `rect` filled with `color`: one band of a border or of a text field's frame
    Line,    // `rect` filled with `color`: a horizontal or vertical line, or the part of it shown
    Circle,  // an outline `stroke` px wide in `color` of the circle inscribed in `rect`, on the
             // pixels CircleSpans() gives (board/pixel_spans.h)
    Text,    // `text` laid out in `rect` and clipped to `text.clip`
    Raster,  // the raster layer shows in `rect`, at the same scale as the rest of the picture;
             // where it holds no strokes it is `color`, the board's background
};

// How a run is placed in its box. Front ends draw at the run's `x` and `baseline`, which follow
// from it.
enum class HAlign : std::uint8_t { Left, Center };
enum class VAlign : std::uint8_t {
    Top,     // the top of the text's line (its ascent above the baseline) at the box's top
    Center,  // the line (ascent and descent) centred in the box
};

struct TextRun {
    std::string text;   // UTF-8
    std::string face;   // the face the window asks for; a front end substitutes an installed one
    int pixelSize = 0;  // device pixels
    bool bold = false;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    // Where the line starts and the row its baseline lies on, in device pixels. A centred text
    // starts between pixels as the fonts' own advance puts it; the baseline is a whole row.
    double x = 0;
    int baseline = 0;
    // Nothing of the text is drawn outside this. A text wider than its field is aligned left, so
    // its beginning shows.
    PxRect clip;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct PaintItem {
    PaintKind kind = PaintKind::Fill;
    // The figure object the item draws, numbered from the bottom of the stack up; the items of
    // one object change together. Only for comparing two pictures; drawing ignores it.
    int object = 0;
    PxRect rect;
    Rgb color{0, 0, 0};
    int stroke = 0;  // Circle only
    TextRun text;    // Text only
    friend bool operator==(const PaintItem&, const PaintItem&) = default;
};

struct Picture {
    double scale = 1.0;  // device pixels per board pixel
    // The whole board, from (0, 0); the first item fills it with the board's background colour.
    PxRect board;
    // Bottom first: drawn in order, each item covers what lies before it.
    std::vector<PaintItem> items;
    // Items an earlier picture in the same storage had and this one does not, kept so that the
    // next picture's texts find their storage again. They show nothing and take no part in
    // comparing pictures.
    std::vector<PaintItem> spare;
    friend bool operator==(const Picture& a, const Picture& b) {
        return a.scale == b.scale && a.board == b.board && a.items == b.items;
    }
};

// The size a text takes when set on one line.
struct TextSize {
    int width = 0;   // the advance of the whole text, in whole pixels
    int height = 0;  // the font's line height: ascent plus descent, in whole pixels
    // The same line as the fonts set it, in fractions of a pixel: its advance, and how far it
    // rises above its baseline and falls below it. A run is placed by these.
    double advance = 0;
    double ascent = 0;
    double descent = 0;
};

// Measures texts in the front end's own fonts; implementations may cache, since the board has few
// captions in few sizes.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual TextSize Measure(std::string_view text, std::string_view face, int pixelSize,
                             bool bold) const = 0;
};

// The picture of `fig` on `board` at `scale` device pixels per board pixel (the window's scale
// times the screen's device pixel ratio). Hidden objects give no items.
Picture ComputePicture(const Board& board, const Figure& fig, double scale,
                       const TextMeasurer& measurer);
Picture ComputePicture(const Form1& f, double scale, const TextMeasurer& measurer);
// The same into `into`, reusing its storage: a front end that computes a picture at every event
// keeps two and swaps them.
void ComputePicture(const Board& board, const Figure& fig, double scale,
                    const TextMeasurer& measurer, Picture& into);

// Whether two figures give the same picture for a board and scale: every object is the same or
// hidden in both. Cheaper than two pictures, for the many events that move only what is hidden.
bool LooksAlike(const Figure& a, const Figure& b);

// The pixels an item may change when drawn.
PxRect ItemBounds(const PaintItem& item);

// What differs between two pictures of the same scale: for every figure object whose items
// differ, the bounds of its items before and after. Empty when they look alike. Pictures of
// different scales or boards differ everywhere.
std::vector<PxRect> ChangedAreas(const Picture& before, const Picture& after);

// A picture brought from one figure to the next in place, for a front end that keeps one: only
// the objects that changed are drawn again, and only their items are compared. It gives the
// picture ComputePicture gives and the areas ChangedAreas gives wherever it can; where it cannot
// (the bed, the grid or the board changed, an object's items changed in number, a text came
// out from under what hid it, a new figure of other family sizes) it says so, and the caller
// computes the picture whole.
class PicturePatch {
  public:
    // ComputePicture(board, fig, scale, measurer, into), remembering where each object's items
    // lie in `into`.
    void Compute(const Board& board, const Figure& fig, double scale, const TextMeasurer& measurer,
                 Picture& into);
    // Brings `pic`, the picture of `kept` on `board` that the last Compute made (and Update since),
    // to the picture of `now`: true, with `kept` made equal to `now` and the areas ChangedAreas
    // gives between the two pictures appended to `areas`; false, with all three as they were.
    bool Update(const Board& board, Figure& kept, const Figure& now, const TextMeasurer& measurer,
                Picture& pic, std::vector<PxRect>& areas);

    // One step of the drawing: ComputePicture draws the figure bottom first, one object a step
    // (the bed's surface draws again the grid lines it crosses).
    struct Step {
        std::uint8_t kind = 0;    // what it draws (picture.cpp)
        std::uint8_t member = 0;  // which member of the figure, of that kind
        std::uint16_t index = 0;  // which element of the member
        int object = 0;           // the object number its items carry
        int begin = 0, end = 0;   // its items in the picture
        int drawn = 0;            // the items it drew, a text that something above hides among them
    };

  private:
    struct Redrawn {
        std::size_t step;
        std::size_t begin, end;  // its items in the scratch picture, hidden texts among them
        bool changed;            // its object changed (else it drew a hidden text again)
    };
    std::vector<Step> steps_;
    // The board's device pixels and colour as the picture has them.
    PxRect board_;
    Rgb back_{0, 0, 0};
    Picture scratch_;
    std::vector<Redrawn> redrawn_;
    std::vector<char> hides_;
};

// ChangedAreas for a front end that asks at every input: the storage it sorts the items in, and
// the areas it gives, are kept from one call to the next, so a call allocates nothing once the
// pictures have settled in size.
class AreaFinder {
  public:
    // The same areas as ChangedAreas(before, after), valid until the next call.
    const std::vector<PxRect>& Between(const Picture& before, const Picture& after);

  private:
    // One picture's items grouped by object: object o's items are items[first[o] .. first[o+1]).
    struct ByObject {
        std::vector<int> first;
        std::vector<const PaintItem*> items;
        void Sort(const Picture& pic, int objects, std::vector<int>& next);
    };
    ByObject before_, after_;
    std::vector<int> next_;
    std::vector<PxRect> areas_;
};

}  // namespace kadan
