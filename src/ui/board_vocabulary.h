// The board's vocabulary: units, the bed, the road constants, the roads and drag codes as types,
// the pen palette and the window's state record. Plain values only: the records of the window and
// every rule read them, and nothing here reads a record.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kadan {

// The figure's arithmetic is done in double and stored in single precision, step by step: every
// stored coordinate and every bound that meets the pointer goes through here.
constexpr float ToSingle(double v) {
    return static_cast<float>(v);
}

// To the nearest whole number, a half going up (2.5 -> 3, -2.5 -> -2): how every board or form
// length becomes whole pixels, on the board, in the controls and in the fonts.
inline int RoundHalfUp(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// 60 board pixels stand for one metre of the word problem.
inline constexpr double kPixelsPerMetre = 60.0;
// Bed: 10 m by 8 m.
inline constexpr double kBedLeft = 150;
inline constexpr double kBedTop = 100;
inline constexpr double kBedRight = 750;
inline constexpr double kBedBottom = 580;
inline constexpr double kBedWidthMetres = (kBedRight - kBedLeft) / kPixelsPerMetre;
inline constexpr double kBedDepthMetres = (kBedBottom - kBedTop) / kPixelsPerMetre;
inline constexpr float kStartRoadWidth = 60.0f;
inline constexpr float kStartV0Left = 570.0f;
inline constexpr float kStartH0Top = 400.0f;
// Fixed coordinates of the roads: vertical roads span the bed top to bottom, horizontal ones
// left to right.
inline constexpr float kVerticalRoadTop = ToSingle(kBedTop);
inline constexpr float kVerticalRoadHeight = ToSingle(kBedBottom - kBedTop);
inline constexpr float kHorizontalRoadLeft = ToSingle(kBedLeft);
inline constexpr float kHorizontalRoadWidth = ToSingle(kBedRight - kBedLeft);
// A road switched on lies this far from its neighbour or from the bed's near edge.
inline constexpr double kRoadGap = 30.0;
// The width drags never make a road narrower than this.
inline constexpr float kMinRoadWidth = 10.0f;

// Which way a road runs, and so which of its coordinates moves: a vertical road moves by its left
// along x, a horizontal one by its top along y.
enum class Axis { Vertical, Horizontal };

enum class Road { V0, V1, V2, H0, H1, H2, None };

struct RoadFacts {
    Road road;
    Axis axis;
    int index;     // in its family: Shape3(index) or Shape4(index)
    int checkBox;  // the Check3 box whose value switches it on; 0 stands for V0 and H0 together
};

inline constexpr std::array<RoadFacts, 6> kRoads{{
    {Road::V0, Axis::Vertical, 0, 0},
    {Road::V1, Axis::Vertical, 1, 1},
    {Road::V2, Axis::Vertical, 2, 2},
    {Road::H0, Axis::Horizontal, 0, 0},
    {Road::H1, Axis::Horizontal, 1, 3},
    {Road::H2, Axis::Horizontal, 2, 4},
}};

constexpr const RoadFacts& FactsOf(Road r) {
    return kRoads[static_cast<std::size_t>(r)];
}

// The road `index` (0 to 2) of an axis: V0, V1, V2 or H0, H1, H2.
constexpr Road RoadOf(Axis axis, int index) {
    return static_cast<Road>((axis == Axis::Vertical ? 0 : 3) + index);
}

// The road a selector box switches (1 V1, 2 V2, 3 H1, 4 H2); the corner box 0 gives V0.
constexpr Road RoadOfBox(int box) {
    for (const RoadFacts& r : kRoads)
        if (r.checkBox == box) return r.road;
    return Road::None;
}

enum class PointerShape { Default, SizeWE, SizeNS, SizeNWSE, SizeAll };

// Values of BoardState::dragMode, with the numbers the lesson's material gives them.
enum class DragCode : int {
    None = 0,
    BodyV0 = 1,
    BodyH0 = 2,
    BodyV1 = 3,
    BodyV2 = 4,
    BodyH1 = 5,
    BodyH2 = 6,
    LeftEdgeV0 = 10,
    RightEdgeV0 = 11,
    TopEdgeH0 = 20,
    BottomEdgeH0 = 21,
    CrossV0H0 = 90,
    CrossV1H0 = 91,
    CrossV2H0 = 92,
    CrossV0H1 = 93,
    CrossV0H2 = 94,
    CrossV1H1 = 95,
    CrossV1H2 = 96,
    CrossV2H1 = 97,
    CrossV2H2 = 98,
};

// What a press grabbed, and so which drag behaviour runs: a road's body moves the road, an edge of
// V0 or H0 changes the common width (the near edge, left or top, moves the roads as it goes; the
// far edge only widens), a crossing moves its two roads.
enum class DragKind { None, Body, NearEdge, FarEdge, Crossing };

struct DragFacts {
    DragCode code = DragCode::None;
    DragKind kind = DragKind::None;
    Road vertical = Road::None;    // the vertical road grabbed, if any
    Road horizontal = Road::None;  // the horizontal road grabbed, if any
    PointerShape pointer = PointerShape::Default;
};

inline constexpr std::array<DragFacts, 19> kDragCodes{{
    {DragCode::BodyV0, DragKind::Body, Road::V0, Road::None, PointerShape::SizeWE},
    {DragCode::BodyH0, DragKind::Body, Road::None, Road::H0, PointerShape::SizeNS},
    {DragCode::BodyV1, DragKind::Body, Road::V1, Road::None, PointerShape::SizeWE},
    {DragCode::BodyV2, DragKind::Body, Road::V2, Road::None, PointerShape::SizeWE},
    {DragCode::BodyH1, DragKind::Body, Road::None, Road::H1, PointerShape::SizeNS},
    {DragCode::BodyH2, DragKind::Body, Road::None, Road::H2, PointerShape::SizeNS},
    // All four edges take the same diagonal pointer, the right and bottom edges too.
    {DragCode::LeftEdgeV0, DragKind::NearEdge, Road::V0, Road::None, PointerShape::SizeNWSE},
    {DragCode::RightEdgeV0, DragKind::FarEdge, Road::V0, Road::None, PointerShape::SizeNWSE},
    {DragCode::TopEdgeH0, DragKind::NearEdge, Road::None, Road::H0, PointerShape::SizeNWSE},
    {DragCode::BottomEdgeH0, DragKind::FarEdge, Road::None, Road::H0, PointerShape::SizeNWSE},
    {DragCode::CrossV0H0, DragKind::Crossing, Road::V0, Road::H0, PointerShape::SizeAll},
    {DragCode::CrossV1H0, DragKind::Crossing, Road::V1, Road::H0, PointerShape::SizeAll},
    {DragCode::CrossV2H0, DragKind::Crossing, Road::V2, Road::H0, PointerShape::SizeAll},
    {DragCode::CrossV0H1, DragKind::Crossing, Road::V0, Road::H1, PointerShape::SizeAll},
    {DragCode::CrossV0H2, DragKind::Crossing, Road::V0, Road::H2, PointerShape::SizeAll},
    {DragCode::CrossV1H1, DragKind::Crossing, Road::V1, Road::H1, PointerShape::SizeAll},
    {DragCode::CrossV1H2, DragKind::Crossing, Road::V1, Road::H2, PointerShape::SizeAll},
    {DragCode::CrossV2H1, DragKind::Crossing, Road::V2, Road::H1, PointerShape::SizeAll},
    {DragCode::CrossV2H2, DragKind::Crossing, Road::V2, Road::H2, PointerShape::SizeAll},
}};

namespace detail {
inline constexpr int kHighestDragCode = 98;
// The table by code, so that the drag cycle finds a code's facts in one step on every move.
inline constexpr auto kDragFactsByCode = [] {
    std::array<DragFacts, kHighestDragCode + 1> byCode{};
    for (const DragFacts& d : kDragCodes) byCode[static_cast<std::size_t>(d.code)] = d;
    return byCode;
}();
}  // namespace detail

// The facts of a code; a value outside the list (none is ever stored, but the field can hold one)
// grabs nothing and runs no behaviour.
constexpr const DragFacts& FactsOf(DragCode code) {
    const int i = static_cast<int>(code);
    if (i < 0 || i > detail::kHighestDragCode) return detail::kDragFactsByCode[0];
    return detail::kDragFactsByCode[static_cast<std::size_t>(i)];
}

// The code that grabs `road`'s body, or the crossing of `vertical` with `horizontal`.
constexpr DragCode BodyCode(Road road) {
    for (const DragFacts& d : kDragCodes)
        if (d.kind == DragKind::Body && (d.vertical == road || d.horizontal == road)) return d.code;
    return DragCode::None;
}
constexpr DragCode CrossingCode(Road vertical, Road horizontal) {
    for (const DragFacts& d : kDragCodes)
        if (d.kind == DragKind::Crossing && d.vertical == vertical && d.horizontal == horizontal)
            return d.code;
    return DragCode::None;
}

// Mouse buttons as the board's events carry them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// A colour in one word, 0xRRGGBB, as the page's picture items carry it.
constexpr std::uint32_t PackedRgb(Rgb c) {
    return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}
// The alpha of a pixel that covers what is under it.
inline constexpr std::uint32_t kOpaqueAlpha = 0xff000000u;
// A pixel as the raster layers keep them, 0xffRRGGBB.
constexpr std::uint32_t PixelOf(Rgb c) {
    return kOpaqueAlpha | PackedRgb(c);
}

// The classic 16-colour palette; the memo pen reaches entries 0, 9, 12 and 15.
inline constexpr Rgb kPalette[16] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
inline constexpr int kPenRed = 12;
inline constexpr int kPenBlue = 9;
inline constexpr int kPenBlack = 0;
inline constexpr int kPenEraser = 15;

// A 16-bit field of the record. Values outside the range saturate instead of wrapping: a captured
// drag on a large or scaled desktop can report a pointer y beyond 32767, and the figure must not
// jump to the other end of the range.
inline std::int16_t SaturateToInt16(double v) {
    if (std::isnan(v)) return 0;
    if (v <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (v >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(v);
}

// A pointer y is remembered rounded to the nearest whole pixel, a half going to the even neighbour
// (100.5 -> 100, 101.5 -> 102), the rounding of the toolkit's float-to-integer conversion.
inline std::int16_t RoundPointerY(float y) {
    return SaturateToInt16(std::nearbyint(static_cast<double>(y)));
}

// The pointer's own part of the state record: what the press grabbed or put down, and where the
// pointer was at its last event on the board. It belongs to the gesture under way, not to the
// lesson: undo neither saves nor restores it.
struct PointerState {
    DragCode dragMode = DragCode::None;
    float lastX = 0.0f;
    std::int16_t lastY = 0;
    std::int16_t penDown = 0;

    // A drag or a stroke is under way.
    bool Holds() const { return dragMode != DragCode::None || penDown != 0; }

    friend bool operator==(const PointerState&, const PointerState&) = default;
};

// The window's state record. Its pointer fields are reached as the record's own (`state.dragMode`)
// and, all together, as the PointerState it is built on.
struct BoardState : PointerState {
    double AX = kBedLeft;
    double AY = kBedTop;
    double BX = kBedLeft;
    double BY = kBedBottom;
    double CX = kBedRight;
    std::int16_t CY = static_cast<std::int16_t>(kBedBottom);
    double DX = kBedRight;
    double DY = kBedTop;
    int penColorIndex = kPenRed;
    int gridShown = 1;
    int memoMode = 0;

    friend bool operator==(const BoardState&, const BoardState&) = default;
};

}  // namespace kadan
