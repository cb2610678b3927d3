// The tile codec on its own: every kind of tile comes back pixel for pixel, and the tiles ink
// makes (a line through a tile, two colours taking turns) are kept in a few words.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "history/tile_codec.h"

namespace {

using kadan::RasterPixels;
using kadan::undo::TileEncoder;
using kadan::undo::TileScratch;
using kadan::undo::TileWords;

constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kRed = 0xffff0000u;
constexpr std::uint32_t kBlue = 0xff0000ffu;

struct TileCase {
    std::string name;
    int width, height;
    std::function<std::uint32_t(int x, int y)> pixel;
    std::size_t maxWords;  // worked out by hand below
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

std::uint32_t Noise(int x, int y) {
    // A fixed pattern no copy can shorten much: four colours from a seeded generator.
    static const std::vector<std::uint32_t> colours = [] {
        std::mt19937 rng(20261224);
        std::vector<std::uint32_t> v(32 * 32);
        const std::uint32_t four[] = {kWhite, kRed, kBlue, 0xff000000u};
        for (auto& p : v) p = four[rng() % 4];
        return v;
    }();
    return colours[static_cast<std::size_t>(y * 32 + x)];
}

const TileCase kTiles[] = {
    // One colour: 3 header words and the colour.
    {"Blank", 16, 16, [](int, int) { return kWhite; }, 4},
    // A 5 px vertical line at x 10..14 of a 32 px tile: runs white 10, then (red 5, white 27)
    // 31 times, red 5, white 17; alternating, so one index byte and 64 one-byte lengths, which
    // copies of the pair before shorten to a literal token of a few bytes and copies of 2 bytes
    // each (130 bytes at most): well under 16 bytes. 3 + 2 palette words + 4 words of stream.
    {"VerticalLine", 32, 32, [](int x, int) { return x >= 10 && x < 15 ? kRed : kWhite; }, 9},
    // A diagonal line 5 px wide: (white 27, red 5) from row to row, the same pair again.
    {"DiagonalLine", 32, 32, [](int x, int y) { return x >= y && x < y + 5 ? kRed : kWhite; }, 9},
    // Three colours: indices are written; still a line of each, repeating row after row.
    {"RedAndBlueLines", 16, 16, [](int x, int) { return x < 3     ? kRed
                                                        : x >= 12 ? kBlue
                                                                  : kWhite; },
     12},
    // Four colours at random: 1,024 runs of one pixel, no better than 2 bytes a pixel kept.
    {"FourColourNoise", 32, 32, Noise, 3 + 4 + 1024 * 2 / 4 + 8},
    // 400 colours: more than an index byte names, so the pixels as they are.
    {"EveryPixelItsOwnColour", 20, 20,
     [](int x, int y) { return 0xff000000u | static_cast<std::uint32_t>(y * 20 + x); }, 3 + 400},
    // The largest tile with runs: a run of 65,535 pixels, the most one run holds, then one red.
    {"LongestRun", 256, 256, [](int x, int y) { return x == 255 && y == 255 ? kRed : kWhite; }, 8},
};

class TileCodec : public testing::TestWithParam<TileCase> {};

TEST_P(TileCodec, ComesBackPixelForPixelInFewWords) {
    const TileCase& c = GetParam();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) pixels.push_back(c.pixel(x, y));
    TileScratch scratch;
    std::vector<std::uint32_t> out{0xdeadbeefu};  // the tile is appended after what is there
    TileEncoder encoder(scratch);
    // Row by row, as the store reads a tile out of the layer.
    for (int y = 0; y < c.height; ++y) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * c.width;
        encoder.Pixels(row, static_cast<std::size_t>(c.width));
    }
    encoder.Finish(c.width, c.height, out);
    ASSERT_EQ(out[0], 0xdeadbeefu);
    const std::uint32_t* tile = out.data() + 1;
    EXPECT_EQ(TileWords(tile), out.size() - 1);
    EXPECT_LE(TileWords(tile), c.maxWords);
    RasterPixels back;
    kadan::undo::Decode(tile, back, scratch);
    if (c.name == "Blank") {
        // A uniform tile is one pixel, which the layer stretches over the area.
        EXPECT_EQ(back.width, 1);
        EXPECT_EQ(back.height, 1);
        EXPECT_EQ(back.argb, std::vector<std::uint32_t>{kWhite});
        return;
    }
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, c.height);
    EXPECT_TRUE(back.argb == pixels);
}

INSTANTIATE_TEST_SUITE_P(Tiles, TileCodec, testing::ValuesIn(kTiles),
                         [](const auto& info) { return info.param.name; });

TEST(TileCodecSpans, KnownSpansAndReadPixelsMakeOneTile) {
    // A 16 px row told as a span of 6 white, 4 red pixels read, and a span of 6 white: the same
    // tile as the row read whole.
    std::vector<std::uint32_t> row(16, kWhite);
    for (int x = 6; x < 10; ++x) row[static_cast<std::size_t>(x)] = kRed;
    TileScratch scratch;
    std::vector<std::uint32_t> told, read;
    {
        TileEncoder e(scratch);
        e.Span(kWhite, 6);
        e.Pixels(row.data() + 6, 4);
        e.Span(kWhite, 6);
        e.Finish(16, 1, told);
    }
    {
        TileEncoder e(scratch);
        e.Pixels(row.data(), 16);
        e.Finish(16, 1, read);
    }
    EXPECT_EQ(told, read);
    RasterPixels back;
    kadan::undo::Decode(told.data(), back, scratch);
    EXPECT_EQ(back.argb, row);
}

}  // namespace
