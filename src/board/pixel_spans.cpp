#include "board/pixel_spans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kadan {
namespace {

// The memo pen's pixels are the ones the desktop's painter gave an aliased, round-capped wide pen
// (Qt's raster engine): the pen's outline is traced as a band along the segment and a half circle
// of two cubic arcs at each end, the arcs are flattened into chords, the corners snapped to 1/64
// px, and the polygon filled by a scan in 16.16 fixed point. Every step below follows that
// engine's arithmetic in the same order, so the pixels match it exactly, rim pixels included.

struct Point {
    double x, y;
};

struct Line {
    Point a, b;
    double dx() const { return b.x - a.x; }
    double dy() const { return b.y - a.y; }

    void Translate(double x, double y) {
        a = {a.x + x, a.y + y};
        b = {b.x + x, b.y + y};
    }
    // Keeps the start and the direction; as the painter does it, by the unit vector's parts.
    void SetLength(double length) {
        const double old = std::hypot(dx(), dy());
        if (old > 0) b = {a.x + length * (dx() / old), a.y + length * (dy() / old)};
    }
};

// How long the control lines of a quarter circle's cubic arc are, in radii.
constexpr double kArcControl = 0.5522847498;
// Chords stay this close to the arcs they replace, in layer pixels.
constexpr double kFlatness = 0.25;
// The cubic arcs are split in halves at most this many times.
constexpr int kMaxSplits = 9;
// Beyond this many layer pixels from the origin the ends are first cut to the layer, where the
// fixed-point corners would not hold them; the painter clips such paths too.
constexpr double kFarOff = 1 << 22;

// A corner of the polygon in 26.6 fixed point, rounded half away from zero.
struct Corner {
    std::int64_t x, y;
};

std::int64_t ToFixed(double v) {
    const double scaled = v * 64;
    return static_cast<std::int64_t>(static_cast<int>(scaled + std::copysign(0.5, scaled)));
}

struct Cubic {
    Point p1, p2, p3, p4;
};

// The polygon of the pen's outline: corners in layer pixels, chords for the arcs.
class Tracer {
  public:
    Tracer(double ratio, std::vector<Corner>& corners) : ratio_(ratio), corners_(corners) {
        corners_.clear();
    }

    void MoveTo(Point p) { Add(p); }
    void LineTo(Point p) { Add(p); }
    // The arcs are flattened in board pixels, to a flatness of a quarter layer pixel.
    void CubicTo(Point c1, Point c2, Point end) {
        back2_ = (c2.x == end.x && c2.y == end.y) ? c1 : c2;
        back1_ = end;
        Cubic stack[kMaxSplits + 1];
        int splitsLeft[kMaxSplits + 1];
        stack[0] = {last_, c1, c2, end};
        splitsLeft[0] = kMaxSplits;
        const double threshold = kFlatness / ratio_;
        for (int top = 0; top >= 0;) {
            Cubic& c = stack[top];
            const double across = c.p4.x - c.p1.x, down = c.p4.y - c.p1.y;
            double span = std::abs(across) + std::abs(down);
            double off;
            if (span > 1) {
                off = std::abs(across * (c.p1.y - c.p2.y) - down * (c.p1.x - c.p2.x)) +
                      std::abs(across * (c.p1.y - c.p3.y) - down * (c.p1.x - c.p3.x));
            } else {
                off = std::abs(c.p1.x - c.p2.x) + std::abs(c.p1.y - c.p2.y) +
                      std::abs(c.p1.x - c.p3.x) + std::abs(c.p1.y - c.p3.y);
                span = 1;
            }
            if (off < threshold * span || splitsLeft[top] == 0) {
                Put(c.p4);
                --top;
                continue;
            }
            // The second half waits below the first.
            const auto mid = [](Point u, Point v) {
                return Point{(u.x + v.x) * .5, (u.y + v.y) * .5};
            };
            const Point m12 = mid(c.p1, c.p2), m23 = mid(c.p2, c.p3), m34 = mid(c.p3, c.p4);
            const Point m123 = mid(m12, m23), m234 = mid(m23, m34), m = mid(m123, m234);
            stack[top + 1] = {c.p1, m12, m123, m};
            c = {m, m234, m34, c.p4};
            splitsLeft[top + 1] = --splitsLeft[top];
            ++top;
        }
    }

    // The last line the outline drew, as the round end takes its direction from it.
    Line Last() const { return {back2_, back1_}; }

  private:
    void Add(Point p) {
        back2_ = back1_;
        back1_ = p;
        Put(p);
    }
    void Put(Point p) {
        last_ = p;
        if (ratio_ != 1) p = {ratio_ * p.x, ratio_ * p.y};
        corners_.push_back({ToFixed(p.x), ToFixed(p.y)});
    }

    double ratio_;
    std::vector<Corner>& corners_;
    Point last_{}, back1_{}, back2_{};
};

// One side of the band: the segment from p to q moved half the pen's width to its left.
Line Side(Point p, Point q, double half) {
    Line side{p, q};
    Line normal{p, {p.x + side.dy(), p.y - side.dx()}};
    normal.SetLength(half);
    side.Translate(normal.dx(), normal.dy());
    return side;
}

// The round end about `focal`, from where the outline stands to the start of `next`: two cubic
// quarter arcs.
void RoundEnd(Tracer& tracer, Point focal, const Line& next, double half) {
    const Line previous = tracer.Last();
    Line l1 = previous;
    if (previous.dx() * next.dx() + previous.dy() * next.dy() > 0)
        l1 = {previous.b, previous.a};
    else
        l1.Translate(l1.dx(), l1.dy());
    l1.SetLength(kArcControl * half);
    Line l2{focal, previous.b};
    l2.Translate(-l2.dy(), l2.dx());
    l2.SetLength(kArcControl * half);
    tracer.CubicTo(l1.b, l2.b, l2.a);
    l2 = {l2.a, {l2.a.x - l2.dx(), l2.a.y - l2.dy()}};
    l1.Translate(next.a.x - l1.a.x, next.a.y - l1.a.y);
    tracer.CubicTo(l2.b, l1.b, l1.a);
}

// An edge of the polygon as the scan walks it: from row `top` to row `bottom`, its crossing of
// each row's centre line in 16.16 fixed point, half a pixel to the right, stepping by `step`.
struct Edge {
    int top, bottom;
    std::int64_t x, step;
    int winding;
};

// The rows whose centres lie below the edge's upper end and not below its lower end, and the
// crossings the scan takes for them.
void AddEdge(Corner a, Corner b, int firstRow, int lastRow, std::vector<Edge>& edges) {
    int winding = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        winding = -1;
    }
    const int top = std::max(firstRow, static_cast<int>((a.y + 32) >> 6));
    const int bottom = std::min(lastRow, static_cast<int>((b.y - 32) >> 6));
    if (top > bottom) return;
    const std::int64_t x = (1 << 15) + a.x * 1024;
    if (a.x == b.x) {
        edges.push_back({top, bottom, x, 0, winding});
        return;
    }
    const double slope = static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
    const auto step = static_cast<std::int64_t>(slope * 65536.);
    const std::int64_t down = (std::int64_t{top} << 16) + (1 << 15) - a.y * 1024;
    edges.push_back({top, bottom, x + ((step * down) >> 16), step, winding});
}

// The segment within `margin` of the layer [0, columns] x [0, rows], by its parameter.
bool CutToLayer(double& x1, double& y1, double& x2, double& y2, double margin, int columns,
                int rows) {
    double from = 0, to = 1;
    const double start[2] = {x1, y1}, delta[2] = {x2 - x1, y2 - y1};
    const double low[2] = {-margin, -margin}, high[2] = {columns + margin, rows + margin};
    for (int i = 0; i < 2; ++i) {
        if (delta[i] == 0) {
            if (start[i] < low[i] || start[i] > high[i]) return false;
            continue;
        }
        double t1 = (low[i] - start[i]) / delta[i], t2 = (high[i] - start[i]) / delta[i];
        if (t1 > t2) std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
        if (from >= to) return false;
    }
    x2 = x1 + delta[0] * to;
    y2 = y1 + delta[1] * to;
    x1 += delta[0] * from;
    y1 += delta[1] * from;
    return true;
}

struct PenScratch {
    std::vector<Corner> corners;
    std::vector<Edge> edges;
    std::vector<std::size_t> active;
    std::vector<std::pair<std::int64_t, int>> crossings;
};

}  // namespace

void PenSpans(float x1, float y1, float x2, float y2, int width, double ratio, int columns,
              int rows, std::vector<PixelSpan>& out) {
    out.clear();
    if (x1 == x2 && y1 == y2) return;
    if (width <= 0 || !(ratio > 0) || columns <= 0 || rows <= 0) return;
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
        return;
    const double far = kFarOff / ratio;
    if (std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)}) > far &&
        !CutToLayer(ax, ay, bx, by, width + 2.0, static_cast<int>(columns / ratio) + 1,
                    static_cast<int>(rows / ratio) + 1))
        return;

    thread_local PenScratch scratch;
    std::vector<Corner>& corners = scratch.corners;
    const double half = width / 2.0;
    const Point a{ax, ay}, b{bx, by};
    const Line forth = Side(a, b, half), back = Side(b, a, half);
    Tracer tracer(ratio, corners);
    tracer.MoveTo(forth.a);
    tracer.LineTo(forth.b);
    RoundEnd(tracer, b, back, half);
    tracer.LineTo(back.b);
    RoundEnd(tracer, a, forth, half);
    corners.push_back(corners.front());

    std::int64_t minY = corners.front().y, maxY = minY;
    for (const Corner& c : corners) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const int first = static_cast<int>(std::max<std::int64_t>(0, (minY + 32) >> 6));
    const int last = static_cast<int>(std::min<std::int64_t>(rows - 1, (maxY - 32) >> 6));
    if (first > last) return;
    std::vector<Edge>& edges = scratch.edges;
    edges.clear();
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        AddEdge(corners[i], corners[i + 1], first, last, edges);
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.top < r.top; });

    // Row by row, the crossings of the edges that reach it, left to right; the pixels between two
    // crossings take the ink where the outline winds about them.
    std::vector<std::size_t>& active = scratch.active;
    auto& crossings = scratch.crossings;
    active.clear();
    std::size_t next = 0;
    for (int y = first; y <= last; ++y) {
        for (; next < edges.size() && edges[next].top == y; ++next) active.push_back(next);
        crossings.clear();
        for (const std::size_t i : active) {
            const Edge& e = edges[i];
            const std::int64_t x = (e.x + e.step * (y - e.top)) >> 16;
            crossings.emplace_back(std::clamp<std::int64_t>(x, 0, columns), e.winding);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        std::int64_t from = 0;
        for (const auto& [x, turn] : crossings) {
            if (winding != 0 && x > from) {
                if (!out.empty() && out.back().row == y && out.back().x1 == from)
                    out.back().x1 = static_cast<int>(x);
                else
                    out.push_back({y, static_cast<int>(from), static_cast<int>(x)});
            }
            from = x;
            winding += turn;
        }
        std::erase_if(active, [&](std::size_t i) { return edges[i].bottom == y; });
    }
}

void CircleSpans(const PxRect& box, int stroke, std::vector<PixelSpan>& out) {
    out.clear();
    const int d = std::min(box.width, box.height);
    if (d <= 0 || stroke <= 0) return;
    // Every pixel of every ring, as (row, column), then gathered into runs.
    std::vector<std::pair<int, int>> pixels;
    const int inset = stroke / 2;
    const double cx = box.left + inset + (d - stroke) / 2.0;
    const double cy = box.top + inset + (d - stroke) / 2.0;
    for (int k = 0; k < stroke; ++k) {
        const double r = (d - stroke) / 2.0 + k - inset;
        if (r < 0) continue;
        const auto half = [r](double offset) {
            return std::sqrt(std::max(0.0, r * r - offset * offset));
        };
        for (int x = static_cast<int>(std::ceil(cx - r)); x <= static_cast<int>(std::floor(cx + r));
             ++x) {
            const double h = half(x - cx);
            pixels.emplace_back(RoundHalfUp(cy - h), x);
            pixels.emplace_back(RoundHalfUp(cy + h), x);
        }
        for (int y = static_cast<int>(std::ceil(cy - r)); y <= static_cast<int>(std::floor(cy + r));
             ++y) {
            const double h = half(y - cy);
            pixels.emplace_back(y, RoundHalfUp(cx - h));
            pixels.emplace_back(y, RoundHalfUp(cx + h));
        }
    }
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    for (const auto& [row, x] : pixels) {
        if (!out.empty() && out.back().row == row && out.back().x1 == x)
            ++out.back().x1;
        else
            out.push_back({row, x, x + 1});
    }
}

PxRect SpansBounds(const std::vector<PixelSpan>& spans) {
    PxRect r;
    for (const PixelSpan& s : spans) r = United(r, {s.x0, s.row, s.x1 - s.x0, 1});
    return r;
}

}  // namespace kadan
