// The board's vocabulary: units, the bed, the road constants, drag codes, the pen palette and the
// window's state record.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kadan {

// 60 board pixels stand for one metre of the word problem.
inline constexpr double kPixelsPerMetre = 60.0;
// Bed: 10 m by 8 m.
inline constexpr double kBedLeft = 150;
inline constexpr double kBedTop = 100;
inline constexpr double kBedRight = 750;
inline constexpr double kBedBottom = 580;
inline constexpr float kStartRoadWidth = 60.0f;
inline constexpr float kStartV0Left = 570.0f;
inline constexpr float kStartH0Top = 400.0f;
// Fixed coordinates of the roads: vertical roads span the bed top to bottom, horizontal ones
// left to right.
inline constexpr float kVerticalRoadTop = 100.0f;
inline constexpr float kVerticalRoadHeight = 480.0f;
inline constexpr float kHorizontalRoadLeft = 150.0f;
inline constexpr float kHorizontalRoadWidth = 600.0f;
// A road switched on lies this far from its neighbour or from the bed's near edge.
inline constexpr double kRoadGap = 30.0;
// The width drags never make a road narrower than this.
inline constexpr float kMinRoadWidth = 10.0f;

// Values of BoardState::dragMode.
namespace drag {
inline constexpr int kNone = 0;
inline constexpr int kBodyV0 = 1;
inline constexpr int kBodyH0 = 2;
inline constexpr int kBodyV1 = 3;
inline constexpr int kBodyV2 = 4;
inline constexpr int kBodyH1 = 5;
inline constexpr int kBodyH2 = 6;
inline constexpr int kLeftEdgeV0 = 10;
inline constexpr int kRightEdgeV0 = 11;
inline constexpr int kTopEdgeH0 = 20;
inline constexpr int kBottomEdgeH0 = 21;
inline constexpr int kCrossV0H0 = 90;
inline constexpr int kCrossV1H0 = 91;
inline constexpr int kCrossV2H0 = 92;
inline constexpr int kCrossV0H1 = 93;
inline constexpr int kCrossV0H2 = 94;
inline constexpr int kCrossV1H1 = 95;
inline constexpr int kCrossV1H2 = 96;
inline constexpr int kCrossV2H1 = 97;
inline constexpr int kCrossV2H2 = 98;
}  // namespace drag

// Mouse buttons as the board's events carry them.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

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

struct BoardState {
    double AX = kBedLeft;
    double AY = kBedTop;
    double BX = kBedLeft;
    double BY = kBedBottom;
    double CX = kBedRight;
    std::int16_t CY = static_cast<std::int16_t>(kBedBottom);
    double DX = kBedRight;
    double DY = kBedTop;
    int dragMode = drag::kNone;
    int penColorIndex = kPenRed;
    float lastX = 0.0f;
    std::int16_t lastY = 0;
    int gridShown = 1;
    int memoMode = 0;
    std::int16_t penDown = 0;

    friend bool operator==(const BoardState&, const BoardState&) = default;
};

}  // namespace kadan
