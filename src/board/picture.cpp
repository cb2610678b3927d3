#include "board/picture.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace kadan {
namespace {

// The eraser marker has the board's default border colour.
constexpr Rgb kCircleOutline{0, 0, 0};
constexpr int kCircleStroke = 1;

// A text field's thin sunken frame: darker outside at the top and left, light at the bottom and
// right, one pixel of each.
constexpr Rgb kFrameOuterShadow{128, 128, 128};
constexpr Rgb kFrameInnerShadow{64, 64, 64};
constexpr Rgb kFrameOuterLight{255, 255, 255};
constexpr Rgb kFrameInnerLight{212, 208, 200};
constexpr int kFrameEdge = 1;
constexpr int kFrameWidth = 2 * kFrameEdge;
// The space between the frame and the text, left and right.
constexpr int kTextMargin = 1;
constexpr Rgb kTextBoxText{0, 0, 0};

// What a step of the drawing draws (PicturePatch::Step::kind).
enum StepKind : std::uint8_t {
    kBoardStep,    // the board's background and its raster layer
    kLineStep,     // a line: member 1 to 5 is Line1 to Line5, index the line
    kLabelStep,    // a label: member 0-3 Label4, 4-7 Label5, 8 Label6
    kCircleStep,   // the eraser marker
    kRectStep,     // a rectangle: member 0 the bed, 1-3 Shape3, 4-6 Shape4
    kBoxStep,      // a text box: member 0-1 Text1, 2 Text2
    kBedGridStep,  // the grid lines again, on the bed's surface
};

template <class G>  // Figure or const Figure
auto& FamilyOf(G& g, int member) {
    switch (member) {
        case 1:
            return g.Line1;
        case 2:
            return g.Line2;
        case 3:
            return g.Line3;
        case 4:
            return g.Line4;
        default:
            return g.Line5;
    }
}
template <class G>
auto& LabelOf(G& g, int member) {
    if (member < 4) return g.Label4[static_cast<std::size_t>(member)];
    if (member < 8) return g.Label5[static_cast<std::size_t>(member - 4)];
    return g.Label6;
}
template <class G>
auto& RectOf(G& g, int member) {
    if (member == 0) return g.Shape5;
    if (member <= 3) return g.Shape3[static_cast<std::size_t>(member - 1)];
    return g.Shape4[static_cast<std::size_t>(member - 4)];
}
template <class G>
auto& BoxOf(G& g, int member) {
    if (member < 2) return g.Text1[static_cast<std::size_t>(member)];
    return g.Text2;
}

// Calls `f` with the object a step draws, in each figure given; the board's own step and the
// bed's grid draw no one object, and call nothing.
template <class F, class... G>
void WithObject(const PicturePatch::Step& s, F&& f, G&... g) {
    switch (s.kind) {
        case kLineStep:
            f(FamilyOf(g, s.member).members[s.index]...);
            break;
        case kLabelStep:
            f(LabelOf(g, s.member)...);
            break;
        case kCircleStep:
            f(g.Shape2...);
            break;
        case kRectStep:
            f(RectOf(g, s.member)...);
            break;
        case kBoxStep:
            f(BoxOf(g, s.member)...);
            break;
        default:
            break;
    }
}

// Whether `above` hides the whole of `shown`, the pixels of a text beneath it.
bool Hides(const PaintItem& above, const PxRect& shown) {
    const PxRect& r = above.rect;
    if (r.left > shown.left || r.top > shown.top || r.XEnd() < shown.XEnd() ||
        r.YEnd() < shown.YEnd())
        return false;
    return above.kind == PaintKind::Fill || above.kind == PaintKind::Border ||
           above.kind == PaintKind::Line;
}

// Builds the list, one figure object after another from the bottom of the stack.
class Builder {
  public:
    // `steps`, where given, gets the steps as they are drawn.
    Builder(Picture& pic, const TextMeasurer& measurer,
            std::vector<PicturePatch::Step>* steps = nullptr)
        : pic_(pic), measurer_(measurer), steps_(steps) {}

    // The next figure object in the stack; returns its number.
    int Next() { return ++object_; }
    // The object drawn last.
    int Object() const { return object_; }
    // The next object drawn is `object`: one step drawn again on its own.
    void DrawNextAs(int object) { object_ = object - 1; }
    std::size_t Count() const { return count_; }

    // Gives the step, which says what it draws; `steps`, where given, keeps it.
    PicturePatch::Step BeginStep(StepKind kind, int member, int index) {
        PicturePatch::Step s;
        s.kind = kind;
        s.member = static_cast<std::uint8_t>(member);
        s.index = static_cast<std::uint16_t>(index);
        s.object = object_ + 1;
        s.begin = static_cast<int>(count_);
        if (steps_ != nullptr) steps_->push_back(s);
        return s;
    }
    void EndStep() {
        if (steps_ == nullptr) return;
        PicturePatch::Step& s = steps_->back();
        s.end = static_cast<int>(count_);
        s.drawn = s.end - s.begin;
    }

    // Device pixels of the board rectangle from column x1 and row y1 up to, not including, x2
    // and y2.
    PxRect Span(int x1, int y1, int x2, int y2) const {
        const int l = DevicePos(x1, pic_.scale);
        const int t = DevicePos(y1, pic_.scale);
        return {l, t, DevicePos(x2, pic_.scale) - l, DevicePos(y2, pic_.scale) - t};
    }
    int Width(int boardWidth) const { return DeviceWidth(boardWidth, pic_.scale); }
    int Pos(int board) const { return DevicePos(board, pic_.scale); }
    int FontPx(double formPx) const { return std::max(1, RoundHalfUp(formPx * pic_.scale)); }

    void Add(PaintKind kind, const PxRect& r, Rgb color) {
        if (r.Empty()) return;
        PaintItem& item = Slot();
        item.kind = kind;
        item.rect = r;
        item.color = color;
        item.stroke = 0;
        // A text's strings are emptied, not freed: the next text in this place reuses them.
        TextRun& run = item.text;
        run.text.clear();
        run.face.clear();
        run.pixelSize = 0;
        run.bold = false;
        run.hAlign = HAlign::Left;
        run.vAlign = VAlign::Top;
        run.x = 0;
        run.baseline = 0;
        run.clip = {};
    }
    void AddCircle(const PxRect& r, Rgb color, int stroke) {
        Add(PaintKind::Circle, r, color);
        if (!r.Empty()) pic_.items[count_ - 1].stroke = stroke;
    }
    // A text in `box`, set by its measured line `size`: left-aligned from the box's left edge, or
    // centred between its edges; its line at the box's top, or centred between top and bottom.
    void AddText(const std::string& text, int pixelSize, bool bold, Rgb color, const PxRect& box,
                 HAlign h, VAlign v, const TextSize& size) {
        Add(PaintKind::Text, box, color);
        if (box.Empty()) return;
        TextRun& run = pic_.items[count_ - 1].text;
        run.text = text;
        run.face = kFontFace;
        run.pixelSize = pixelSize;
        run.bold = bold;
        run.hAlign = h;
        run.vAlign = v;
        run.x = box.left + (h == HAlign::Center ? (box.width - size.advance) / 2 : 0.0);
        const double lineTop =
            box.top + (v == VAlign::Center ? (box.height - size.ascent - size.descent) / 2 : 0.0);
        run.baseline = RoundHalfUp(lineTop + size.ascent);
        run.clip = box;
    }
    void AddAs(int object, PaintKind kind, const PxRect& r, Rgb color) {
        const int current = object_;
        object_ = object;
        Add(kind, r, color);
        object_ = current;
    }
    // Drops what is left of an earlier picture in the same storage, and every text that a
    // rectangle above it covers whole: it would show no pixel (a road's "χ m" beneath its
    // readout), and a front end would still spend a text's drawing on it at every step.
    // What is dropped goes to the spare items whole: a moved-from item is left with no storage,
    // and the slots it leaves are filled by items moved down, so no text's storage is freed.
    // The steps' places are moved with their items.
    void Finish() {
        std::vector<PaintItem>& items = pic_.items;
        for (std::size_t i = count_; i < items.size(); ++i)
            pic_.spare.push_back(std::move(items[i]));
        std::size_t kept = 0;
        std::size_t begins = 0, ends = 0;
        // The steps beginning or ending at item `at` of the list as drawn now begin or end at
        // item `kept` of the list as it is left.
        const auto place = [&](std::size_t at) {
            if (steps_ == nullptr) return;
            std::vector<PicturePatch::Step>& s = *steps_;
            for (; begins < s.size() && static_cast<std::size_t>(s[begins].begin) == at; ++begins)
                s[begins].begin = static_cast<int>(kept);
            for (; ends < s.size() && static_cast<std::size_t>(s[ends].end) == at; ++ends)
                s[ends].end = static_cast<int>(kept);
        };
        for (std::size_t i = 0; i < count_; ++i) {
            place(i);
            if (Covered(i)) {
                pic_.spare.push_back(std::move(items[i]));
                continue;
            }
            if (kept != i) items[kept] = std::move(items[i]);
            ++kept;
        }
        place(count_);
        count_ = kept;
        items.resize(count_);
    }
    // Ends a list whose texts are all kept: what is left of an earlier one goes to the spares.
    void Trim() {
        std::vector<PaintItem>& items = pic_.items;
        for (std::size_t i = count_; i < items.size(); ++i)
            pic_.spare.push_back(std::move(items[i]));
        items.resize(count_);
    }

    TextSize Measure(const std::string& text, int pixelSize, bool bold) const {
        return measurer_.Measure(text, kFontFace, pixelSize, bold);
    }

  private:
    bool Covered(std::size_t i) const {
        const PaintItem& item = pic_.items[i];
        if (item.kind != PaintKind::Text) return false;
        const PxRect shown = ItemBounds(item);
        if (shown.Empty()) return true;
        for (std::size_t j = i + 1; j < count_; ++j)
            if (Hides(pic_.items[j], shown)) return true;
        return false;
    }

    // The next item, reusing one left from an earlier picture where there is one, so that its
    // texts keep their storage.
    PaintItem& Slot() {
        if (count_ == pic_.items.size()) {
            if (pic_.spare.empty()) {
                pic_.items.emplace_back();
            } else {
                pic_.items.push_back(std::move(pic_.spare.back()));
                pic_.spare.pop_back();
            }
        }
        PaintItem& item = pic_.items[count_++];
        item.object = object_;
        return item;
    }

    Picture& pic_;
    const TextMeasurer& measurer_;
    std::vector<PicturePatch::Step>* steps_;
    int object_ = 0;
    std::size_t count_ = 0;
};

// The bands of a border `b` board pixels wide around the board rectangle (l, t, w, h), each
// starting b/2 outside its outline pixel.
struct Bands {
    PxRect top, bottom, left, right;
};
Bands BorderBands(const Builder& p, int l, int t, int w, int h, int b) {
    const int bd = p.Width(b);
    const int cl = p.Pos(l - b / 2);
    const int cr = p.Pos(l + w - 1 - b / 2);
    const int rt = p.Pos(t - b / 2);
    const int rb = p.Pos(t + h - 1 - b / 2);
    return {{cl, rt, cr + bd - cl, bd},
            {cl, rb, cr + bd - cl, bd},
            {cl, rt, bd, rb + bd - rt},
            {cr, rt, bd, rb + bd - rt}};
}

struct BoardRect {
    int left, top, width, height;
};
BoardRect Whole(const RectShape& r) {
    return {BoardPx(r.left), BoardPx(r.top), BoardPx(r.width), BoardPx(r.height)};
}

void Draw(Builder& p, const RectShape& r) {
    p.Next();
    if (!r.visible) return;
    const BoardRect b = Whole(r);
    if (b.width <= 0 || b.height <= 0) return;
    if (r.opaque)
        p.Add(PaintKind::Fill, p.Span(b.left, b.top, b.left + b.width, b.top + b.height),
              r.fillColor);
    if (r.borderWidth <= 0) return;
    const Bands bands = BorderBands(p, b.left, b.top, b.width, b.height, r.borderWidth);
    for (const PxRect& band : {bands.top, bands.bottom, bands.left, bands.right})
        p.Add(PaintKind::Border, band, r.borderColor);
}

// The inside of a rectangle's border, where the bed shows the grid on its surface: the border
// band on each outline pixel reaches b - b/2 board pixels inwards.
PxRect Interior(const Builder& p, const RectShape& r) {
    const BoardRect b = Whole(r);
    if (b.width <= 0 || b.height <= 0) return {};
    const int in = r.borderWidth > 0 ? r.borderWidth - r.borderWidth / 2 : 0;
    return p.Span(b.left + in, b.top + in, b.left + b.width - in, b.top + b.height - in);
}

// The pixels of a horizontal or vertical line; empty for a slanted one, which the board has none
// of. Like a classic LineTo, the last end point is not drawn.
PxRect LinePixels(const Builder& p, const LineSegment& l) {
    const int x1 = BoardPx(l.x1);
    const int y1 = BoardPx(l.y1);
    const int x2 = BoardPx(l.x2);
    const int y2 = BoardPx(l.y2);
    const int w = std::max(1, l.width);
    if (y1 == y2 && x1 != x2) {
        const int from = x1 < x2 ? x1 : x2 + 1;
        const int to = x1 < x2 ? x2 : x1 + 1;
        const PxRect along = p.Span(from, y1, to, y1);
        return {along.left, p.Pos(y1 - w / 2), along.width, p.Width(w)};
    }
    if (x1 == x2 && y1 != y2) {
        const int from = y1 < y2 ? y1 : y2 + 1;
        const int to = y1 < y2 ? y2 : y1 + 1;
        const PxRect along = p.Span(x1, from, x1, to);
        return {p.Pos(x1 - w / 2), along.top, p.Width(w), along.height};
    }
    return {};
}

int Draw(Builder& p, const LineSegment& l) {
    const int object = p.Next();
    if (l.visible) p.Add(PaintKind::Line, LinePixels(p, l), l.color);
    return object;
}

void Draw(Builder& p, const CircleShape& c) {
    p.Next();
    if (!c.visible) return;
    const int left = BoardPx(c.left);
    const int top = BoardPx(c.top);
    const int width = BoardPx(c.width);
    const int height = BoardPx(c.height);
    const int d = std::min(width, height);
    if (d <= 0) return;
    const int side = p.Width(d);
    p.AddCircle({p.Pos(left + (width - d) / 2), p.Pos(top + (height - d) / 2), side, side},
                kCircleOutline, p.Width(kCircleStroke));
}

// A label is sized to its caption in its own font.
void Draw(Builder& p, const Label& l) {
    p.Next();
    if (!l.visible) return;
    const int px = p.FontPx(l.fontPx);
    const TextSize size = p.Measure(l.caption, px, l.bold);
    const PxRect box{p.Pos(BoardPx(l.left)), p.Pos(BoardPx(l.top)), size.width, size.height};
    if (box.Empty()) return;
    if (l.opaque) p.Add(PaintKind::Fill, box, l.backColor);
    p.AddText(l.caption, px, l.bold, l.textColor, box, HAlign::Left, VAlign::Top, size);
}

PxRect Inset(const PxRect& r, int dx, int dy) {
    return {r.left + dx, r.top + dy, r.width - 2 * dx, r.height - 2 * dy};
}

void SunkenFrame(Builder& p, const PxRect& box) {
    const int e = p.Width(kFrameEdge);
    const auto edges = [&](const PxRect& r, Rgb shadow, Rgb light) {
        p.Add(PaintKind::Border, {r.left, r.top, r.width, e}, shadow);
        p.Add(PaintKind::Border, {r.left, r.top, e, r.height}, shadow);
        p.Add(PaintKind::Border, {r.left, r.YEnd() - e, r.width, e}, light);
        p.Add(PaintKind::Border, {r.XEnd() - e, r.top, e, r.height}, light);
    };
    edges(box, kFrameOuterShadow, kFrameOuterLight);
    edges(Inset(box, e, e), kFrameInnerShadow, kFrameInnerLight);
}

void Draw(Builder& p, const TextBox& t) {
    p.Next();
    if (!t.visible) return;
    const int l = BoardPx(t.left);
    const int top = BoardPx(t.top);
    const PxRect box = p.Span(l, top, l + BoardPx(t.width), top + BoardPx(t.height));
    if (box.Empty()) return;
    p.Add(PaintKind::Fill, box, t.backColor);
    SunkenFrame(p, box);
    const int frame = p.Width(kFrameWidth);
    const PxRect inner = Inset(box, frame + p.Width(kTextMargin), frame);
    if (inner.Empty()) return;
    const int px = p.FontPx(t.fontPx);
    // Centred while it fits; a longer text shows its beginning, as a single-line field does.
    const TextSize size = p.Measure(t.text, px, false);
    const bool fits = size.width <= inner.width;
    p.AddText(t.text, px, false, kTextBoxText, inner, fits ? HAlign::Center : HAlign::Left,
              VAlign::Center, size);
}

}  // namespace

PxRect Intersected(const PxRect& a, const PxRect& b) {
    const int l = std::max(a.left, b.left);
    const int t = std::max(a.top, b.top);
    const int r = std::min(a.XEnd(), b.XEnd());
    const int bottom = std::min(a.YEnd(), b.YEnd());
    if (r <= l || bottom <= t) return {};
    return {l, t, r - l, bottom - t};
}

PxRect United(const PxRect& a, const PxRect& b) {
    if (a.Empty()) return b.Empty() ? PxRect{} : b;
    if (b.Empty()) return a;
    const int l = std::min(a.left, b.left);
    const int t = std::min(a.top, b.top);
    return {l, t, std::max(a.XEnd(), b.XEnd()) - l, std::max(a.YEnd(), b.YEnd()) - t};
}

int DevicePos(int boardPos, double scale) {
    return RoundHalfUp(boardPos * scale);
}

int DeviceWidth(int boardWidth, double scale) {
    if (boardWidth <= 0) return 0;
    return std::max(1, RoundHalfUp(boardWidth * scale));
}

int BoardPx(float v) {
    return RoundHalfUp(static_cast<double>(v));
}

namespace {

// Draws the one object of step `s` of `g`.
void DrawStep(Builder& p, const Figure& g, const PicturePatch::Step& s) {
    WithObject(
        s, [&](const auto& object) { Draw(p, object); }, g);
}

// The picture, step by step: each object of the stack, bottom first, is one step.
void Build(const Board& board, const Figure& g, double scale, const TextMeasurer& measurer,
           Picture& pic, std::vector<PicturePatch::Step>* steps) {
    pic.scale = scale;
    if (steps != nullptr) steps->clear();
    Builder p(pic, measurer, steps);
    const auto step = [&](StepKind kind, int member, int index) {
        DrawStep(p, g, p.BeginStep(kind, member, index));
        p.EndStep();
        return p.Object();
    };
    pic.board = p.Span(0, 0, board.place.width, board.place.height);
    // The board itself: its background, and the raster layer over it.
    p.BeginStep(kBoardStep, 0, 0);
    p.Add(PaintKind::Fill, pic.board, board.backColor);
    p.Add(PaintKind::Raster, pic.board, board.backColor);
    p.EndStep();

    // The grid lines created at start-up lie lowest, so the letters and the title are drawn over
    // them; the bed shows them again on its own surface.
    const LineFamily* const gridFamilies[2] = {&g.Line2, &g.Line3};
    const int gridMembers[2] = {2, 3};
    // Each grid line's object, by family: line 0's, and line 1's, which the others follow.
    int gridZero[2] = {0, 0};
    int gridFirst[2] = {0, 0};
    for (int f = 0; f < 2; ++f)
        for (std::size_t i = 1; i < gridFamilies[f]->size(); ++i) {
            const int object = step(kLineStep, gridMembers[f], static_cast<int>(i));
            if (i == 1) gridFirst[f] = object;
        }
    // Label4[0], Label5[0], Label5[1], Label5[2], Label4[1], Label4[2], Label4[3], Label5[3].
    for (const int label : {0, 4, 5, 6, 1, 2, 3, 7}) step(kLabelStep, label, 0);
    // Line 0 of each grid family lies outside the bed, beneath the title.
    for (int f = 0; f < 2; ++f)
        if (gridFamilies[f]->size() > 0) gridZero[f] = step(kLineStep, gridMembers[f], 0);
    step(kLabelStep, 8, 0);  // Label6
    step(kCircleStep, 0, 0);
    step(kRectStep, 0, 0);  // Shape5
    // The bed is ruled in 1 m squares: the grid lines that cross it show on its surface, inside
    // its outline, so that the roads above still cover them.
    if (g.Shape5.visible && g.Shape5.opaque) {
        p.BeginStep(kBedGridStep, 0, 0);
        const PxRect inside = Interior(p, g.Shape5);
        for (int f = 0; f < 2; ++f)
            for (std::size_t i = 0; i < gridFamilies[f]->size(); ++i) {
                const LineSegment& l = gridFamilies[f]->members[i];
                const int object = i == 0 ? gridZero[f] : gridFirst[f] + static_cast<int>(i) - 1;
                if (l.visible)
                    p.AddAs(object, PaintKind::Line, Intersected(LinePixels(p, l), inside),
                            l.color);
            }
        p.EndStep();
    }
    for (int v = 1; v <= 3; ++v) step(kRectStep, v, 0);  // Shape3
    for (int h = 4; h <= 6; ++h) step(kRectStep, h, 0);  // Shape4
    for (const int family : {1, 4, 5})
        for (std::size_t i = 0; i < FamilyOf(g, family).size(); ++i)
            step(kLineStep, family, static_cast<int>(i));
    step(kBoxStep, 0, 0);  // Text1[0]
    step(kBoxStep, 2, 0);  // Text2
    step(kBoxStep, 1, 0);  // Text1[1]
    p.Finish();
}

}  // namespace

void ComputePicture(const Board& board, const Figure& g, double scale, const TextMeasurer& measurer,
                    Picture& pic) {
    Build(board, g, scale, measurer, pic, nullptr);
}

Picture ComputePicture(const Board& board, const Figure& fig, double scale,
                       const TextMeasurer& measurer) {
    Picture pic;
    pic.items.reserve(160);
    ComputePicture(board, fig, scale, measurer, pic);
    return pic;
}

Picture ComputePicture(const Form1& f, double scale, const TextMeasurer& measurer) {
    return ComputePicture(f.kokuban, f.fig, scale, measurer);
}

bool LooksAlike(const Figure& a, const Figure& b) {
    const auto alike = [](const auto& x, const auto& y) {
        return (!x.visible && !y.visible) || x == y;
    };
    const auto allAlike = [&](const auto& xs, const auto& ys) {
        if (xs.size() != ys.size()) return false;
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (!alike(xs[i], ys[i])) return false;
        return true;
    };
    bool same = true;
    ForEachObject(
        [&](const auto& x, const auto& y) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, LineFamily>)
                same = same && allAlike(x.members, y.members);
            else if constexpr (requires { x.size(); })
                same = same && allAlike(x, y);
            else
                same = same && alike(x, y);
        },
        a, b);
    return same;
}

PxRect ItemBounds(const PaintItem& item) {
    if (item.kind == PaintKind::Text) return Intersected(item.rect, item.text.clip);
    return item.rect;
}

namespace {

// Whether two items of one object draw the same pixels. An item's text matters only for a text:
// the others keep theirs empty.
bool SameLook(const PaintItem& a, const PaintItem& b) {
    return a.kind == b.kind && a.rect == b.rect && a.color == b.color && a.stroke == b.stroke &&
           (a.kind != PaintKind::Text || a.text == b.text);
}

}  // namespace

void AreaFinder::ByObject::Sort(const Picture& pic, int objects, std::vector<int>& next) {
    first.assign(static_cast<std::size_t>(objects) + 1, 0);
    for (const PaintItem& item : pic.items) ++first[static_cast<std::size_t>(item.object) + 1];
    for (std::size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
    items.resize(pic.items.size());
    next.assign(first.begin(), first.end() - 1);
    for (const PaintItem& item : pic.items)
        items[static_cast<std::size_t>(next[static_cast<std::size_t>(item.object)]++)] = &item;
}

const std::vector<PxRect>& AreaFinder::Between(const Picture& before, const Picture& after) {
    areas_.clear();
    if (before.scale != after.scale || before.board != after.board) {
        areas_.push_back(United(before.board, after.board));
        return areas_;
    }
    // Each object's items in their order, for both pictures: an object's items lie together,
    // except the grid lines' second part on the bed.
    int objects = 0;
    for (const Picture* pic : {&before, &after})
        for (const PaintItem& item : pic->items) objects = std::max(objects, item.object + 1);
    before_.Sort(before, objects, next_);
    after_.Sort(after, objects, next_);

    const auto bounds = [](const ByObject& by, std::size_t o) {
        PxRect r;
        for (int k = by.first[o]; k < by.first[o + 1]; ++k)
            r = United(r, ItemBounds(*by.items[static_cast<std::size_t>(k)]));
        return r;
    };
    for (std::size_t o = 0; o < static_cast<std::size_t>(objects); ++o) {
        const int fa = before_.first[o], fb = after_.first[o];
        const int n = before_.first[o + 1] - fa;
        bool same = n == after_.first[o + 1] - fb;
        for (int k = 0; same && k < n; ++k)
            same = SameLook(*before_.items[static_cast<std::size_t>(fa + k)],
                            *after_.items[static_cast<std::size_t>(fb + k)]);
        if (same) continue;
        for (const PxRect& r : {bounds(before_, o), bounds(after_, o)})
            if (!r.Empty()) areas_.push_back(r);
    }
    return areas_;
}

std::vector<PxRect> ChangedAreas(const Picture& before, const Picture& after) {
    AreaFinder finder;
    return finder.Between(before, after);
}

void PicturePatch::Compute(const Board& board, const Figure& fig, double scale,
                           const TextMeasurer& measurer, Picture& into) {
    Build(board, fig, scale, measurer, into, &steps_);
    board_ = into.board;
    back_ = board.backColor;
}

namespace {

// The steps whose change the picture is drawn whole for: the bed and the grid lines, which the
// bed's surface draws again.
bool DrawsTheBedOrTheGrid(const PicturePatch::Step& s) {
    return (s.kind == kRectStep && s.member == 0) ||
           (s.kind == kLineStep && (s.member == 2 || s.member == 3));
}

}  // namespace

bool PicturePatch::Update(const Board& board, Figure& kept, const Figure& now,
                          const TextMeasurer& measurer, Picture& pic, std::vector<PxRect>& areas) {
    const PxRect boardNow{0, 0, DevicePos(board.place.width, pic.scale),
                          DevicePos(board.place.height, pic.scale)};
    if (steps_.empty() || board.backColor != back_ || pic.board != board_ || boardNow != board_)
        return false;
    for (int family = 1; family <= 5; ++family)
        if (FamilyOf(kept, family).size() != FamilyOf(now, family).size()) return false;

    // The steps to draw again: those whose object changed, and those that drew a text something
    // above hides, which the objects above may now leave in view.
    redrawn_.clear();
    bool changed = false;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        bool same = true;
        WithObject(
            s, [&](const auto& a, const auto& b) { same = a == b; }, kept, now);
        if (same && s.drawn == s.end - s.begin) continue;
        if (!same && DrawsTheBedOrTheGrid(s)) return false;
        changed = changed || !same;
        redrawn_.push_back({i, 0, 0, !same});
    }
    if (!changed) return true;

    scratch_.scale = pic.scale;
    {
        Builder p(scratch_, measurer);
        for (Redrawn& r : redrawn_) {
            r.begin = p.Count();
            p.DrawNextAs(steps_[r.step].object);
            DrawStep(p, now, steps_[r.step]);
            r.end = p.Count();
        }
        p.Trim();
    }
    std::vector<PaintItem>& drawn = scratch_.items;

    // The items of the new picture above step `from`'s, each given to `f` until it says true.
    const auto anyAbove = [&](std::size_t from, std::size_t redrawnFrom, auto&& f) {
        std::size_t r = redrawnFrom;
        for (std::size_t t = from + 1; t < steps_.size(); ++t) {
            if (r < redrawn_.size() && redrawn_[r].step == t) {
                for (std::size_t k = redrawn_[r].begin; k < redrawn_[r].end; ++k)
                    if (f(drawn[k])) return true;
                ++r;
                continue;
            }
            for (int k = steps_[t].begin; k < steps_[t].end; ++k)
                if (f(pic.items[static_cast<std::size_t>(k)])) return true;
        }
        return false;
    };

    // Which texts drawn again something above hides, as ComputePicture leaves them out; each
    // step must keep as many items as it had.
    hides_.assign(drawn.size(), 0);
    for (std::size_t r = 0; r < redrawn_.size(); ++r) {
        const Redrawn& d = redrawn_[r];
        int shown = 0;
        for (std::size_t k = d.begin; k < d.end; ++k) {
            if (drawn[k].kind == PaintKind::Text) {
                const PxRect bounds = ItemBounds(drawn[k]);
                bool hidden = bounds.Empty();
                for (std::size_t j = k + 1; !hidden && j < d.end; ++j)
                    hidden = Hides(drawn[j], bounds);
                if (!hidden)
                    hidden = anyAbove(d.step, r + 1,
                                      [&](const PaintItem& above) { return Hides(above, bounds); });
                hides_[k] = hidden ? 1 : 0;
            }
            if (!hides_[k]) ++shown;
        }
        const Step& s = steps_[d.step];
        if (shown != s.end - s.begin) return false;
    }
    // A text left as it was, which something drawn again above it now hides. Only labels and
    // text boxes draw texts.
    for (std::size_t r = 0, t = 0; t < steps_.size(); ++t) {
        if (r < redrawn_.size() && redrawn_[r].step == t) {
            ++r;
            continue;
        }
        if (steps_[t].kind != kLabelStep && steps_[t].kind != kBoxStep) continue;
        for (int k = steps_[t].begin; k < steps_[t].end; ++k) {
            const PaintItem& item = pic.items[static_cast<std::size_t>(k)];
            if (item.kind != PaintKind::Text) continue;
            const PxRect shown = ItemBounds(item);
            for (std::size_t q = r; q < redrawn_.size(); ++q)
                for (std::size_t j = redrawn_[q].begin; j < redrawn_[q].end; ++j)
                    if (Hides(drawn[j], shown)) return false;
        }
    }

    // The areas, object by object as ChangedAreas gives them, and the new items put in place.
    for (const Redrawn& d : redrawn_) {
        Step& s = steps_[d.step];
        bool same = true;
        PxRect before, after;
        for (std::size_t k = d.begin, at = static_cast<std::size_t>(s.begin); k < d.end; ++k) {
            if (hides_[k]) continue;
            const PaintItem& old = pic.items[at++];
            same = same && SameLook(old, drawn[k]);
            before = United(before, ItemBounds(old));
            after = United(after, ItemBounds(drawn[k]));
        }
        if (!same) {
            for (const PxRect& r : {before, after})
                if (!r.Empty()) areas.push_back(r);
        }
        for (std::size_t k = d.begin, at = static_cast<std::size_t>(s.begin); k < d.end; ++k)
            if (!hides_[k]) std::swap(pic.items[at++], drawn[k]);
        s.drawn = static_cast<int>(d.end - d.begin);
        if (d.changed)
            WithObject(
                s, [](auto& to, const auto& from) { to = from; }, kept, now);
    }
    return true;
}

}  // namespace kadan
