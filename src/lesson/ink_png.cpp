/*
 * Turns a layer of ink pixels into PNG bytes and back, and bytes into base64 text and back.
 * Encoding first packs the pixels as two-bit palette indices, has stb deflate them and builds the
 * PNG chunks by hand; the first pixel outside the palette sends the whole image down the plain RGB
 * path instead. Decoding checks the signature, the length and the header before stb reads any
 * pixels. The STBI macros must stand before the stb includes, because the library's code is
 * compiled here with them.
 */
#include "lesson/ink_png.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/board_vocabulary.h"

namespace {

// Decoding never takes more than the largest layer needs (4 x 4 image pixels per board pixel,
// four bytes each, with the rows' filter bytes), however the file's compressed data inflates: a
// few kilobytes of deflate can ask for gigabytes.
constexpr std::size_t kDecodeAllocationLimit = std::size_t{80} << 20;

// The limit holds for a single request, not for the sum of them. A null return makes stb give up
// on the image, which DecodeInkPng then reports as Corrupt.
void* InkMalloc(std::size_t size) {
    return size > kDecodeAllocationLimit ? nullptr : std::malloc(size);
}
// The buffer for inflated data grows through here. As with a failed std::realloc, a refusal leaves
// the old block allocated and still owned by the caller.
void* InkRealloc(void* p, std::size_t size) {
    return size > kDecodeAllocationLimit ? nullptr : std::realloc(p, size);
}

}  // namespace

// The one home of stb's PNG code: only PNG, from memory, no files.
#define STBI_MALLOC(size) InkMalloc(size)
#define STBI_REALLOC(p, size) InkRealloc(p, size)
// stb wants its malloc, realloc and free replaced together or not at all; std::free matches
// because both functions above hand out blocks of the standard heap.
#define STBI_FREE(p) std::free(p)
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// The largest layer is 4 image pixels per board pixel; anything far larger is refused before its
// pixels are decoded.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace kadan {
namespace {

constexpr int kRgb = 3;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void AppendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// The length is compared first, so memcmp never reads beyond a view shorter than the signature.
bool HasPngSignature(std::string_view png) {
    return png.size() >= sizeof kPngSignature &&
           std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) == 0;
}

const stbi_uc* Bytes(std::string_view s) {
    return reinterpret_cast<const stbi_uc*>(s.data());
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, built from it at compile time so that the two directions cannot
// disagree: 'A' gives 0, '/' gives 63, and every other byte, '=' included, gives -1.
constexpr std::array<signed char, 256> kValueOf = [] {
    std::array<signed char, 256> v{};
    v.fill(-1);
    for (int i = 0; i < 64; ++i)
        v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return v;
}();

}  // namespace

namespace {

// The pen's four colours, white (the board and the eraser) first: the ink as a PNG of two bits a
// pixel with this palette is a sixth of the bytes to deflate that RGB would be, and opens in any
// viewer in its true colours.
constexpr std::array<Rgb, 4> kInkPalette{kPalette[kPenEraser], kPalette[kPenRed],
                                         kPalette[kPenBlue], kPalette[kPenBlack]};
constexpr int kBitsPerIndex = 2;
constexpr int kIndicesPerByte = 8 / kBitsPerIndex;
constexpr unsigned char kColourTypePalette = 3;

// Compares the whole pixel word; -1 is how PackIndices learns that the ink needs the RGB path.
int PaletteIndex(std::uint32_t p) {
    for (std::size_t i = 0; i < kInkPalette.size(); ++i)
        if (p == PixelOf(kInkPalette[i])) return static_cast<int>(i);
    return -1;
}

// Most significant byte first, as PNG stores its integers: 300 becomes 00 00 01 2C.
void Put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift & 0xff);
}

// The length field counts the data alone, while the checksum covers type and data, so those two
// are joined in `body` first. `type` must have four characters.
void Chunk(std::string& out, const char* type, const unsigned char* data, std::size_t size) {
    std::string body(type, 4);
    body.append(reinterpret_cast<const char*>(data), size);
    Put32(out, static_cast<std::uint32_t>(size));
    out += body;
    Put32(out, stbiw__crc32(reinterpret_cast<unsigned char*>(body.data()),
                            static_cast<int>(body.size())));
}

// The scanlines, each after its filter byte (none), as two-bit palette indices; false when a
// pixel has a colour no pen has.
bool PackIndices(const RasterView& ink, std::vector<unsigned char>& raw) {
    // Rounded up to whole bytes: a row of 5 pixels takes (5 + 3) / 4 = 2 bytes.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(ink.width) + kIndicesPerByte - 1) / kIndicesPerByte;
    // The zero fill matters twice: it supplies each row's filter byte, and the indices below are
    // OR-ed into bytes that must start out clear.
    raw.assign((rowBytes + 1) * static_cast<std::size_t>(ink.height), 0);
    unsigned char* to = raw.data();
    for (int y = 0; y < ink.height; ++y) {
        const std::uint32_t* row = ink.first + y * ink.stride;
        ++to;  // filter byte: none
        // `last` and `lastIndex` must stay a matching pair; the palette is searched only where the
        // colour changes along the row.
        std::uint32_t last = PixelOf(kInkPalette[0]);
        int lastIndex = 0;
        for (int x = 0; x < ink.width; ++x) {
            if (row[x] != last) {
                last = row[x];
                lastIndex = PaletteIndex(last);
                if (lastIndex < 0) return false;
            }
            // The leftmost pixel takes the highest bits. For x = 5 the shift is 8 - 2 * (1 + 1) =
            // 4, so index 3 puts 0x30 into the row's byte 1.
            const int shift = 8 - kBitsPerIndex * (x % kIndicesPerByte + 1);
            to[x / kIndicesPerByte] |= static_cast<unsigned char>(lastIndex << shift);
        }
        to += rowBytes;
    }
    return true;
}

// Three bytes a pixel, the top byte of each word dropped. If stb cannot encode, AppendTo is not
// called and the result stays empty.
std::string EncodeRgbPng(const RasterView& ink) {
    std::string png;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(ink.width) * ink.height * kRgb);
    unsigned char* to = rgb.data();
    for (int y = 0; y < ink.height; ++y) {
        const std::uint32_t* row = ink.first + y * ink.stride;
        for (int x = 0; x < ink.width; ++x) {
            const std::uint32_t p = row[x];
            *to++ = static_cast<unsigned char>(p >> 16);
            *to++ = static_cast<unsigned char>(p >> 8);
            *to++ = static_cast<unsigned char>(p);
        }
    }
    stbi_write_png_to_func(&AppendTo, &png, ink.width, ink.height, kRgb, rgb.data(),
                           ink.width * kRgb);
    return png;
}

}  // namespace

// An empty string means there was nothing to encode or the compression failed.
std::string EncodeInkPng(const RasterView& ink) {
    if (!ink.first || ink.width <= 0 || ink.height <= 0) return {};
    std::vector<unsigned char> raw;
    // Ink from somewhere else than a pen (no layer of the program makes any) keeps its colours.
    if (!PackIndices(ink, raw)) return EncodeRgbPng(ink);
    int deflatedSize = 0;
    unsigned char* deflated = stbi_zlib_compress(raw.data(), static_cast<int>(raw.size()),
                                                 &deflatedSize, stbi_write_png_compression_level);
    if (!deflated) return {};
    std::string png(reinterpret_cast<const char*>(kPngSignature), sizeof kPngSignature);
    unsigned char header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(ink.width) >> (24 - 8 * i));
        header[4 + i] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(ink.height) >> (24 - 8 * i));
    }
    // Bytes 10 to 12 stay zero: deflate, the standard filter method, no interlacing.
    header[8] = kBitsPerIndex;
    header[9] = kColourTypePalette;
    Chunk(png, "IHDR", header, sizeof header);
    // Entry i must be the colour PaletteIndex numbers i, hence the same array; the chunk has to
    // come before IDAT.
    unsigned char palette[kInkPalette.size() * 3];
    for (std::size_t i = 0; i < kInkPalette.size(); ++i) {
        palette[3 * i] = kInkPalette[i].r;
        palette[3 * i + 1] = kInkPalette[i].g;
        palette[3 * i + 2] = kInkPalette[i].b;
    }
    Chunk(png, "PLTE", palette, sizeof palette);
    Chunk(png, "IDAT", deflated, static_cast<std::size_t>(deflatedSize));
    STBIW_FREE(deflated);
    constexpr unsigned char kNoData[1] = {};
    Chunk(png, "IEND", kNoData, 0);
    return png;
}

// Anything but NotPng means the bytes begin as a PNG, even a broken one; DecodeLesson relies on
// that to recognise a picture given as a lesson.
InkPngResult PeekInkPng(std::string_view png, int& width, int& height) {
    if (!HasPngSignature(png)) return InkPngResult::NotPng;
    // stb takes the length as an int, so a longer input must be turned away before the casts.
    if (png.size() > static_cast<std::size_t>(INT32_MAX)) return InkPngResult::TooLarge;
    int channels = 0;
    if (!stbi_info_from_memory(Bytes(png), static_cast<int>(png.size()), &width, &height,
                               &channels))
        return InkPngResult::Corrupt;
    if (width > STBI_MAX_DIMENSIONS || height > STBI_MAX_DIMENSIONS) return InkPngResult::TooLarge;
    return InkPngResult::Ok;
}

// `out` is written only after stb has decoded the whole image; on any refusal it keeps what it
// held.
InkPngResult DecodeInkPng(std::string_view png, RasterPixels& out) {
    int width = 0, height = 0;
    if (const InkPngResult peek = PeekInkPng(png, width, height); peek != InkPngResult::Ok)
        return peek;
    // Four channels: stb expands the palette straight into them, and each pixel is then one word
    // to reorder.
    constexpr int kRgba = 4;
    int channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(Bytes(png), static_cast<int>(png.size()), &width, &height,
                                          &channels, kRgba);
    if (!rgba) return InkPngResult::Corrupt;
    out.width = width;
    out.height = height;
    out.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const stbi_uc* from = rgba;
    for (std::uint32_t& p : out.argb) {
        p = PixelOf({from[0], from[1], from[2]});
        from += kRgba;
    }
    stbi_image_free(rgba);
    return InkPngResult::Ok;
}

// Three bytes make four letters, and a rest of one or two bytes is filled up with '='. "Ma" is
// 0x4D6100 as a 24-bit word, giving 19, 22, 4 and so "TWE=".
std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto at = [&](std::size_t k) {
        // Without the step through unsigned char, a byte from 0x80 up could be sign-extended and
        // spill into its neighbours' bits.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    if (const std::size_t left = bytes.size() - i; left > 0) {
        const std::uint32_t v = at(i) << 16 | (left == 2 ? at(i + 1) << 8 : 0);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += left == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// `out` is cleared first, so `text` must not be a view of it, and after false it may hold the
// groups decoded so far. Empty text succeeds with empty output.
bool DecodeBase64(std::string_view text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the last two places of the last group; a '=' elsewhere falls
            // through and is refused.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return false;  // a letter after padding
            v[k] = kValueOf[static_cast<unsigned char>(c)];
            if (v[k] < 0) return false;
        }
        const std::uint32_t word =
            static_cast<std::uint32_t>(v[0]) << 18 | static_cast<std::uint32_t>(v[1]) << 12 |
            static_cast<std::uint32_t>(v[2]) << 6 | static_cast<std::uint32_t>(v[3]);
        out += static_cast<char>(word >> 16 & 0xff);
        // Each '=' takes one byte off the group: "TWE=" yields two bytes, "TQ==" one.
        if (padding < 2) out += static_cast<char>(word >> 8 & 0xff);
        if (padding < 1) out += static_cast<char>(word & 0xff);
    }
    return true;
}

}  // namespace kadan
