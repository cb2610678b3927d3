#include "history/tile_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kadan::undo {
namespace {

constexpr std::uint32_t kMaxRun = 0xffff;
// Palette indices are one byte in the stream.
constexpr std::size_t kMaxIndexed = 256;

// Where the run of `colour` from `i` ends, at `n` at the latest. Most of a tile is long runs of
// background: they are passed eight pixels at a time.
std::size_t RunEnd(const std::uint32_t* p, std::size_t i, std::size_t n, std::uint32_t colour) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    while (i + 8 <= n) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 4));
        const __m128i same = _mm_and_si128(_mm_cmpeq_epi32(a, c), _mm_cmpeq_epi32(b, c));
        if (_mm_movemask_epi8(same) != 0xffff) break;
        i += 8;
    }
#endif
    while (i < n && p[i] == colour) ++i;
    return i;
}

void PutLength(std::vector<std::uint8_t>& out, std::uint32_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
}

// ----- Copies of what came before -----
//
// A token is a control byte c: below 0x80, c + 1 literal bytes follow; from 0x80, a copy of
// (c & 0x7f) + kMinCopy bytes from (next byte) + 1 bytes back, which may overlap what it makes.

constexpr std::size_t kMinCopy = 3;
constexpr std::size_t kMaxCopy = 0x7f + kMinCopy;
constexpr std::size_t kMaxLiterals = 0x80;
constexpr std::size_t kMaxDistance = 0x100;
constexpr std::size_t kHashSize = 256;

std::size_t HashAt(const std::uint8_t* p) {
    return (p[0] * 131u + p[1] * 31u + p[2]) % kHashSize;
}

void FlushLiterals(const std::uint8_t* from, std::size_t n, std::vector<std::uint8_t>& out) {
    while (n > 0) {
        const std::size_t k = std::min(n, kMaxLiterals);
        out.push_back(static_cast<std::uint8_t>(k - 1));
        out.insert(out.end(), from, from + k);
        from += k;
        n -= k;
    }
}

void Pack(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    out.clear();
    if (in.empty()) return;
    std::array<int, kHashSize> last;
    last.fill(-1);
    const std::size_t n = in.size();
    std::size_t i = 0, literals = 0;
    while (i + kMinCopy <= n) {
        const std::size_t h = HashAt(&in[i]);
        const int candidate = last[h];
        last[h] = static_cast<int>(i);
        std::size_t length = 0;
        if (candidate >= 0 && i - static_cast<std::size_t>(candidate) <= kMaxDistance) {
            const std::size_t from = static_cast<std::size_t>(candidate);
            while (i + length < n && length < kMaxCopy && in[from + length] == in[i + length])
                ++length;
        }
        if (length < kMinCopy) {
            ++i;
            ++literals;
            continue;
        }
        FlushLiterals(&in[i - literals], literals, out);
        literals = 0;
        out.push_back(static_cast<std::uint8_t>(0x80 | (length - kMinCopy)));
        out.push_back(static_cast<std::uint8_t>(i - static_cast<std::size_t>(candidate) - 1));
        // The copied bytes are found again by later copies.
        for (std::size_t k = 1; k < length && i + k + kMinCopy <= n; ++k)
            last[HashAt(&in[i + k])] = static_cast<int>(i + k);
        i += length;
    }
    literals += n - i;
    FlushLiterals(&in[n - literals], literals, out);
}

// Returns how many bytes of `out` it made; `out` keeps its size from call to call, so that undo,
// decoding a board of tiles, neither shrinks nor clears it each time.
std::size_t Unpack(const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>& out) {
    // Written in place, with room for the longest token ahead.
    std::size_t w = 0;
    if (out.size() < 4 * n + kMaxCopy) out.resize(4 * n + kMaxCopy);
    std::size_t i = 0;
    while (i < n) {
        if (out.size() < w + kMaxCopy + kMaxLiterals) out.resize(2 * out.size());
        std::uint8_t* o = out.data();
        const std::uint8_t c = in[i++];
        if (c < 0x80) {
            std::copy(in + i, in + i + c + 1, o + w);
            i += c + 1u;
            w += c + 1u;
            continue;
        }
        const std::size_t length = (c & 0x7fu) + kMinCopy;
        const std::size_t distance = in[i++] + 1u;
        // Byte by byte: a copy may overlap what it makes.
        for (std::size_t k = 0; k < length; ++k, ++w) o[w] = o[w - distance];
    }
    return w;
}

}  // namespace

void AppendUniform(std::vector<std::uint32_t>& out, std::uint32_t pixel) {
    out.insert(out.end(), {1u << 16 | 1u, 1u, 0u, pixel});
}

TileEncoder::TileEncoder(TileScratch& scratch) : s_(scratch) {
    s_.palette.clear();
    s_.runs.clear();
}

void TileEncoder::Span(std::uint32_t colour, std::size_t count) {
    while (count > 0) {
        Use(colour);
        const std::size_t n = std::min<std::size_t>(count, kMaxRun - length_);
        length_ += static_cast<std::uint32_t>(n);
        count -= n;
        if (length_ == kMaxRun) Flush();
    }
}

void TileEncoder::Pixels(const std::uint32_t* p, std::size_t count) {
    std::size_t x = 0;
    while (x < count) {
        Use(p[x]);
        const std::size_t end =
            RunEnd(p, x + 1, std::min(count, x + (kMaxRun - length_)), s_.palette[index_]);
        length_ += static_cast<std::uint32_t>(end - x);
        x = end;
        if (length_ == kMaxRun) Flush();
    }
}

void TileEncoder::Finish(int width, int height, std::vector<std::uint32_t>& out) {
    Flush();
    const std::vector<std::uint32_t>& palette = s_.palette;
    const std::vector<std::uint32_t>& runs = s_.runs;
    if (palette.size() == 1) {
        AppendUniform(out, palette[0]);
        return;
    }
    const auto size = static_cast<std::uint32_t>(width) << 16 | static_cast<std::uint32_t>(height);
    if (palette.size() > kMaxIndexed) {
        // More colours than an index byte names: the pixels as they are.
        out.insert(out.end(), {size, static_cast<std::uint32_t>(width * height), 0u});
        for (const std::uint32_t r : runs) out.insert(out.end(), r >> 16, palette[r & 0xffff]);
        return;
    }
    // Two colours take turns run by run, unless one run was too long for a run and went on.
    bool alternating = palette.size() == 2;
    for (std::size_t i = 1; alternating && i < runs.size(); ++i)
        alternating = (runs[i] & 0xffff) != (runs[i - 1] & 0xffff);
    std::vector<std::uint8_t>& bytes = s_.bytes;
    bytes.clear();
    if (alternating) bytes.push_back(static_cast<std::uint8_t>(runs[0] & 0xffff));
    for (const std::uint32_t r : runs) {
        if (!alternating) bytes.push_back(static_cast<std::uint8_t>(r & 0xffff));
        PutLength(bytes, r >> 16);
    }
    Pack(bytes, s_.packed);
    const auto m = static_cast<std::uint32_t>(s_.packed.size());
    out.insert(out.end(), {size, static_cast<std::uint32_t>(palette.size()),
                           m | (alternating ? kAlternating : 0u)});
    out.insert(out.end(), palette.begin(), palette.end());
    const std::size_t at = out.size();
    out.resize(at + (m + 3) / 4, 0u);
    for (std::uint32_t k = 0; k < m; ++k)
        out[at + k / 4] |= static_cast<std::uint32_t>(s_.packed[k]) << (8 * (k % 4));
}

void TileEncoder::Use(std::uint32_t colour) {
    if (length_ > 0 && s_.palette[index_] == colour) return;
    Flush();
    const auto known = std::find(s_.palette.begin(), s_.palette.end(), colour);
    index_ = static_cast<std::uint32_t>(known - s_.palette.begin());
    if (known == s_.palette.end()) s_.palette.push_back(colour);
}

void TileEncoder::Flush() {
    if (length_ > 0) s_.runs.push_back(length_ << 16 | index_);
    length_ = 0;
}

void Decode(const std::uint32_t* t, RasterPixels& out, TileScratch& scratch) {
    out.width = static_cast<int>(t[0] >> 16);
    out.height = static_cast<int>(t[0] & 0xffff);
    const std::uint32_t* palette = t + kTileHeader;
    const std::uint32_t m = t[2] & ~kAlternating;
    if (m == 0) {
        out.argb.assign(palette, palette + t[1]);
        return;
    }
    const std::uint32_t* words = palette + t[1];
    std::size_t made = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // The stream's bytes lie in the words in memory order.
        made = Unpack(reinterpret_cast<const std::uint8_t*>(words), m, scratch.bytes);
    } else {
        std::vector<std::uint8_t>& packed = scratch.packed;
        packed.resize(m);
        for (std::uint32_t k = 0; k < m; ++k)
            packed[k] = static_cast<std::uint8_t>(words[k / 4] >> (8 * (k % 4)));
        made = Unpack(packed.data(), m, scratch.bytes);
    }
    const std::size_t pixels = static_cast<std::size_t>(out.width) * out.height;
    // Every pixel is written below: tiles of one size follow each other without a clear between.
    out.argb.resize(pixels);
    std::uint32_t* o = out.argb.data();
    std::size_t w = 0;
    const std::uint8_t* bytes = scratch.bytes.data();
    const bool alternating = (t[2] & kAlternating) != 0;
    std::size_t i = 0;
    std::uint32_t index = alternating ? bytes[i++] : 0u;
    while (i < made) {
        if (!alternating) index = bytes[i++];
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = bytes[i++];
            length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (b < 0x80) break;
        }
        std::fill(o + w, o + w + length, palette[index]);
        w += length;
        if (alternating) index ^= 1u;
    }
}

}  // namespace kadan::undo
