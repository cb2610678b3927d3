// How a tile of the raster layer is kept by a step: a small palette and its runs, the runs packed
// into bytes and those bytes into words, one tile after another in a step's buffer.
//
//   word 0   width << 16 | height
//   word 1   palette size n
//   word 2   stream bytes m (bits 0-30), runs alternating between two colours (bit 31)
//   n words  the palette
//   m bytes  the runs, in ceil(m / 4) words
//
// With m = 0 the palette is the tile's pixels, row after row: a uniform tile is 1 x 1 with its
// one colour, and a tile of more colours than runs can name keeps its pixels so. Otherwise the
// runs go on from one row to the next; a run is its palette index (left out where the tile has
// two colours and the runs alternate) and its length in 7-bit groups, and that stream is shortened
// by copies of what came before in it: the ink of a stroke repeats from row to row, a straight
// line's runs exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/form.h"

namespace kadan::undo {

inline constexpr std::size_t kTileHeader = 3;
inline constexpr std::size_t kUniformWords = 4;
// Tiles of more pixels keep them as they are, with no runs.
inline constexpr std::size_t kMaxTilePixels = 0x10000;

inline constexpr std::uint32_t kAlternating = 1u << 31;

inline std::size_t TileWords(const std::uint32_t* t) {
    return kTileHeader + t[1] + ((t[2] & ~kAlternating) + 3) / 4;
}
inline bool IsUniform(const std::uint32_t* t) {
    return t[0] == (1u << 16 | 1u);
}
// The colour of a uniform tile; of any other tile, its first colour.
inline std::uint32_t FirstColour(const std::uint32_t* t) {
    return t[kTileHeader];
}

void AppendUniform(std::vector<std::uint32_t>& out, std::uint32_t pixel);

// What encoding and decoding work in, kept from tile to tile so that they allocate nothing.
struct TileScratch {
    std::vector<std::uint32_t> palette, runs;  // runs: length << 16 | index
    std::vector<std::uint8_t> bytes, packed;
};

// Builds one tile from spans and pixels, row after row; Finish appends it to a buffer.
class TileEncoder {
  public:
    explicit TileEncoder(TileScratch& scratch);

    // `count` pixels known to be `colour`, not looked at.
    void Span(std::uint32_t colour, std::size_t count);
    // `count` pixels as the layer holds them.
    void Pixels(const std::uint32_t* p, std::size_t count);
    void Finish(int width, int height, std::vector<std::uint32_t>& out);

  private:
    void Use(std::uint32_t colour);
    void Flush();

    TileScratch& s_;
    std::uint32_t index_ = 0;
    std::uint32_t length_ = 0;
};

// The tile's pixels, at the size it was read at.
void Decode(const std::uint32_t* t, RasterPixels& out, TileScratch& scratch);

}  // namespace kadan::undo
