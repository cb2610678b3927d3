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

// Builds the list, one figure object after another from the bottom of the stack.
class Builder {
  public:
    Builder(Picture& pic, const TextMeasurer& measurer) : pic_(pic), measurer_(measurer) {}

    // The next figure object in the stack; returns its number.
    int Next() { return ++object_; }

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
    void Finish() {
        std::vector<PaintItem>& items = pic_.items;
        for (std::size_t i = count_; i < items.size(); ++i)
            pic_.spare.push_back(std::move(items[i]));
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            if (Covered(i)) {
                pic_.spare.push_back(std::move(items[i]));
                continue;
            }
            if (kept != i) items[kept] = std::move(items[i]);
            ++kept;
        }
        count_ = kept;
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
        for (std::size_t j = i + 1; j < count_; ++j) {
            const PaintItem& above = pic_.items[j];
            const PxRect& r = above.rect;
            if (r.left > shown.left || r.top > shown.top || r.XEnd() < shown.XEnd() ||
                r.YEnd() < shown.YEnd())
                continue;
            if (above.kind == PaintKind::Fill || above.kind == PaintKind::Border ||
                above.kind == PaintKind::Line)
                return true;
        }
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

void ComputePicture(const Board& board, const Figure& g, double scale, const TextMeasurer& measurer,
                    Picture& pic) {
    pic.scale = scale;
    Builder p(pic, measurer);
    pic.board = p.Span(0, 0, board.place.width, board.place.height);
    // The board itself: its background, and the raster layer over it.
    p.Add(PaintKind::Fill, pic.board, board.backColor);
    p.Add(PaintKind::Raster, pic.board, board.backColor);

    // The grid lines created at start-up lie lowest, so the letters and the title are drawn over
    // them; the bed shows them again on its own surface.
    const LineFamily* const gridFamilies[2] = {&g.Line2, &g.Line3};
    // Each grid line's object, by family: line 0's, and line 1's, which the others follow.
    int gridZero[2] = {0, 0};
    int gridFirst[2] = {0, 0};
    for (int f = 0; f < 2; ++f)
        for (std::size_t i = 1; i < gridFamilies[f]->size(); ++i) {
            const int object = Draw(p, gridFamilies[f]->members[i]);
            if (i == 1) gridFirst[f] = object;
        }
    for (const Label* l : {&g.Label4[0], &g.Label5[0], &g.Label5[1], &g.Label5[2], &g.Label4[1],
                           &g.Label4[2], &g.Label4[3], &g.Label5[3]})
        Draw(p, *l);
    // Line 0 of each grid family lies outside the bed, beneath the title.
    for (int f = 0; f < 2; ++f)
        if (gridFamilies[f]->size() > 0) gridZero[f] = Draw(p, gridFamilies[f]->members[0]);
    Draw(p, g.Label6);
    Draw(p, g.Shape2);
    Draw(p, g.Shape5);
    // The bed is ruled in 1 m squares: the grid lines that cross it show on its surface, inside
    // its outline, so that the roads above still cover them.
    if (g.Shape5.visible && g.Shape5.opaque) {
        const PxRect inside = Interior(p, g.Shape5);
        for (int f = 0; f < 2; ++f)
            for (std::size_t i = 0; i < gridFamilies[f]->size(); ++i) {
                const LineSegment& l = gridFamilies[f]->members[i];
                const int object = i == 0 ? gridZero[f] : gridFirst[f] + static_cast<int>(i) - 1;
                if (l.visible)
                    p.AddAs(object, PaintKind::Line, Intersected(LinePixels(p, l), inside),
                            l.color);
            }
    }
    for (const RectShape& v : g.Shape3) Draw(p, v);
    for (const RectShape& h : g.Shape4) Draw(p, h);
    for (const LineFamily* fam : {&g.Line1, &g.Line4, &g.Line5})
        for (const LineSegment& m : fam->members) Draw(p, m);
    Draw(p, g.Text1[0]);
    Draw(p, g.Text2);
    Draw(p, g.Text1[1]);
    p.Finish();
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

}  // namespace kadan
