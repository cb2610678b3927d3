// A canvas as the page keeps one, for the tests of the canvas operations: the colours and runs
// that lists name, kept as the page keeps them, and for every pixel a digest of what was drawn on
// it since it was last painted over whole (a fill, or the memo layer's pixels put: both a colour),
// with every text drawn on it since in order, as a browser blends its glyphs over what lies below.
// A picture painted item by item gives the digests the operations must leave.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/picture.h"
#include "board/pixel_spans.h"
#include "ui/board_vocabulary.h"
#include "ui/web/draw_list.h"

namespace figures {

class ReplayCanvas {
  public:
    ReplayCanvas(int width, int height)
        : width(width), height(height), pixels(static_cast<std::size_t>(width * height), 0) {}

    // The list at `list`, its runs' texts at their starts in `pool`; `memo` the memo layer's
    // shown pixels, `memoWidth` to a row. Fails the test on a colour or run never named.
    void Draw(const int32_t* list, const std::string& pool, const std::uint32_t* memo = nullptr,
              int memoWidth = 0) {
        namespace d = kadan::web::draw_words;
        if (list[d::kGeneration] != generation) {
            generation = list[d::kGeneration];
            colours.clear();
            runs.clear();
        }
        for (int i = 0; i < list[d::kColourCount]; ++i) {
            const int32_t* c = list + list[d::kColoursAt] + i * d::kColourWords;
            colours[c[d::kColourId]] = static_cast<std::uint32_t>(c[d::kColourRgb]);
        }
        for (int i = 0; i < list[d::kRunCount]; ++i) {
            const int32_t* r = list + list[d::kRunsAt] + i * d::kRunWords;
            runs[r[d::kRunId]] = {pool.substr(static_cast<std::size_t>(r[d::kRunTextStart]),
                                              static_cast<std::size_t>(r[d::kRunTextLength])),
                                  r[d::kRunPixelSize], r[d::kRunBold] != 0};
        }
        for (const int32_t* o = list + list[d::kOperationsAt];
             o < list + list[d::kOperationsEnd];) {
            switch (static_cast<d::Operation>(o[0])) {
                case d::Operation::Fill:
                    ++fills;
                    Fill({o[d::kFillLeft], o[d::kFillTop], o[d::kFillWidth], o[d::kFillHeight]},
                         Colour(o[d::kFillColour]));
                    o += d::kFillWords;
                    break;
                case d::Operation::Text: {
                    ++texts;
                    const auto run = runs.find(o[d::kTextRun]);
                    if (run == runs.end()) {
                        ADD_FAILURE() << "run " << o[d::kTextRun] << " never named";
                        return;
                    }
                    const int l = o[d::kTextClipLeft], t = o[d::kTextClipTop];
                    Text({l, t, o[d::kTextClipRight] - l, o[d::kTextClipBottom] - t},
                         Token(run->second, Colour(o[d::kTextColour]), o[d::kTextX],
                               o[d::kTextBaseline]));
                    o += d::kTextWords;
                    break;
                }
                case d::Operation::Memo:
                    ++memos;
                    Memo({o[d::kMemoLeft], o[d::kMemoTop], o[d::kMemoWidth], o[d::kMemoHeight]},
                         memo, memoWidth);
                    o += d::kMemoWords;
                    break;
                default:
                    ADD_FAILURE() << "operation " << o[0];
                    return;
            }
        }
    }

    // The picture painted whole, item by item, as the operations must leave the canvas.
    void Paint(const kadan::Picture& picture, const std::uint32_t* memo = nullptr,
               int memoWidth = 0) {
        for (const kadan::PaintItem& item : picture.items) {
            const std::uint32_t colour = kadan::PackedRgb(item.color);
            switch (item.kind) {
                case kadan::PaintKind::Circle: {
                    std::vector<kadan::PixelSpan> spans;
                    kadan::CircleSpans(item.rect, item.stroke, spans);
                    for (const kadan::PixelSpan& s : spans)
                        Fill({s.x0, s.row, s.x1 - s.x0, 1}, colour);
                    break;
                }
                case kadan::PaintKind::Text:
                    Text(
                        item.text.clip,
                        Token({item.text.text, item.text.pixelSize, item.text.bold}, colour,
                              static_cast<int>(std::lround(item.text.x * 64)), item.text.baseline));
                    break;
                case kadan::PaintKind::Raster:
                    if (memo)
                        Memo(item.rect, memo, memoWidth);
                    else
                        Fill(item.rect, colour);
                    break;
                default:
                    Fill(item.rect, colour);
                    break;
            }
        }
    }

    // The first pixel whose digest differs from `other`'s, as "x,y"; empty when none does.
    std::string FirstDifference(const ReplayCanvas& other) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[At(x, y)] != other.pixels[At(x, y)])
                    return std::to_string(x) + "," + std::to_string(y);
        return "";
    }

    int width, height;
    std::vector<std::uint64_t> pixels;
    int fills = 0, texts = 0, memos = 0;

  private:
    struct Run {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
    };

    std::size_t At(int x, int y) const { return static_cast<std::size_t>(y * width + x); }

    std::uint32_t Colour(int32_t id) {
        const auto c = colours.find(id);
        if (c != colours.end()) return c->second;
        ADD_FAILURE() << "colour " << id << " never named";
        return 0;
    }

    static std::uint64_t Token(const Run& run, std::uint32_t colour, int x64, int baseline) {
        return std::hash<std::string>{}(run.text + '|' + std::to_string(run.pixelSize) +
                                        (run.bold ? "b|" : "r|") + std::to_string(colour) + '|' +
                                        std::to_string(x64) + '|' + std::to_string(baseline));
    }

    template <class Each>
    void Over(const kadan::PxRect& r, Each each) {
        for (int y = std::max(0, r.top); y < std::min(height, r.YEnd()); ++y)
            for (int x = std::max(0, r.left); x < std::min(width, r.XEnd()); ++x)
                each(x, y, pixels[At(x, y)]);
    }
    void Fill(const kadan::PxRect& r, std::uint32_t colour) {
        Over(r, [&](int, int, std::uint64_t& p) { p = (std::uint64_t{1} << 40) | colour; });
    }
    // The layer's pixels are bytes R, G, B, A, and opaque: where it holds no stroke it shows
    // the board's colour, the same pixels as the fill it replaces until it has any.
    void Memo(const kadan::PxRect& r, const std::uint32_t* memo, int memoWidth) {
        Over(r, [&](int x, int y, std::uint64_t& p) {
            const std::uint8_t* rgba = reinterpret_cast<const std::uint8_t*>(
                memo + static_cast<std::size_t>(y * memoWidth + x));
            p = (std::uint64_t{1} << 40) | (std::uint32_t{rgba[0]} << 16) |
                (std::uint32_t{rgba[1]} << 8) | rgba[2];
        });
    }
    void Text(const kadan::PxRect& clip, std::uint64_t token) {
        Over(clip, [&](int, int, std::uint64_t& p) { p = (p ^ token) * 0x100000001b3ull; });
    }

    int32_t generation = -1;
    std::map<int32_t, std::uint32_t> colours;
    std::map<int32_t, Run> runs;
};

}  // namespace figures
