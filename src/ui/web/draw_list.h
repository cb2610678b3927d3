// What the page draws on its canvas, worked out here: for the areas to draw again, every picture
// item that meets one, already cut to it, as canvas operations in 32-bit words the page's one
// drawing loop reads straight from the module's memory. The page keeps nothing of the picture
// and decides nothing about it: it fills the rectangles, sets the texts and puts the memo layer's
// pixels where the operations say.
//
// Colours and text runs go by small ids. The page keeps a CSS colour for each colour id and a
// decoded text with its font for each run id, made once; a list names the colours and runs it
// is the first to use. When the tables fill up they are forgotten and numbered anew, and the
// list says so with a new generation.
//
// A list starts with DrawWord's words; offsets in it are words from its first, and a run's text
// is a start (bytes from the address kRunText gives) and a length in bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/picture.h"
#include "board/pixel_spans.h"

namespace kadan::web {

namespace draw_words {
// The head of a list.
enum DrawWord : int {
    // The tables' generation: the page forgets its own colours and runs when it differs.
    kGeneration,
    // The colours first used here: how many, and the word of the first, kColourWords each.
    kColourCount,
    kColoursAt,
    // The runs first used here: how many, and the word of the first, kRunWords each.
    kRunCount,
    kRunsAt,
    // The operations in drawing order: the word of the first, and the word after the last.
    kOperationsAt,
    kOperationsEnd,
    // The address of the new runs' texts.
    kRunText,
    kDrawWords,  // the head's words
};
// A colour first used: its id and its value, packed 0xRRGGBB.
enum ColourWord : int {
    kColourId,
    kColourRgb,
    kColourWords,
};
// A text run first used: its id, its font (pixel size, bold 1 or 0) and its UTF-8 text.
enum RunWord : int {
    kRunId,
    kRunPixelSize,
    kRunBold,
    kRunTextStart,
    kRunTextLength,
    kRunWords,
};
// The first word of every operation.
enum class Operation : int {
    Fill,  // a rectangle filled with a colour
    Text,  // a run set on its baseline, clipped
    Memo,  // the memo layer's pixels put
};
enum FillWord : int {
    kFillOperation,
    kFillColour,
    kFillLeft,
    kFillTop,
    kFillWidth,
    kFillHeight,
    kFillWords,
};
// The line starts at kTextX (in 64ths of a pixel) on the row kTextBaseline; nothing is drawn
// outside the clip, the run's own met with the area, from its left and top column and row to
// its right and bottom ones, exclusive.
enum TextWord : int {
    kTextOperation,
    kTextRun,
    kTextColour,
    kTextX,
    kTextBaseline,
    kTextClipLeft,
    kTextClipTop,
    kTextClipRight,
    kTextClipBottom,
    kTextWords,
};
enum MemoWord : int {
    kMemoOperation,
    kMemoLeft,
    kMemoTop,
    kMemoWidth,
    kMemoHeight,
    kMemoWords,
};
}  // namespace draw_words

// Areas that overlap become one, their bounding box, so no pixel is drawn twice; empty ones are
// left out. The areas come out in the order in which their last parts came in.
void MergeAreas(const std::vector<PxRect>& areas, std::vector<PxRect>& out);

class DrawList {
  public:
    // The most colours and runs the tables hold before they are forgotten.
    static constexpr std::size_t kKeptColours = 256;
    static constexpr std::size_t kKeptRuns = 256;

    DrawList();

    // Appends to `words` the list that draws `areas` (merged already) of `picture`, the new
    // runs' texts to `pool`, and returns the word the list starts at. The caller writes kRunText
    // once the pool is complete. `memoShown`: the memo layer has pixels to put; until it has,
    // where it shows is filled with its item's colour, the board's.
    std::size_t Write(const Picture& picture, const std::vector<PxRect>& areas, bool memoShown,
                      std::vector<int32_t>& words, std::string& pool);
    // Appends a list that draws nothing, as Write gives for no areas, without Write's own code:
    // an empty record is made on the page's way to its first frame, where each function the
    // rules run for the first time is compiled first.
    std::size_t WriteEmpty(std::vector<int32_t>& words);

    // The tables forgotten: the next list names every colour and run it uses.
    void Forget();
    int32_t generation() const { return generation_; }

  private:
    // The list's head at `at`, its operations to follow; and its tables after them.
    void Begin(std::size_t at, std::vector<int32_t>& words);
    void End(std::size_t at, std::vector<int32_t>& words, std::string& pool);

    struct Run {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
    };

    // An operation's pixels as it holds them: left, top, right, bottom, exclusive.
    struct Edges {
        int32_t left, top, right, bottom;
    };

    void Operations(const Picture& picture, const std::vector<PxRect>& areas, bool memoShown,
                    std::vector<int32_t>& words);
    // Leaves out of the operations from word `first` on those a later fill paints over whole.
    void LeaveOutCovered(std::vector<int32_t>& words, std::size_t first);
    int32_t ColourId(Rgb colour);
    int32_t RunId(const TextRun& text);

    // By id. A board has a few dozen colours, and a move's fills come in runs of one.
    std::vector<std::uint32_t> colours_;
    std::size_t lastColour_ = 0;
    std::vector<Run> runs_;
    int32_t generation_ = 0;
    // This list's new colours and runs, by id.
    std::vector<int32_t> newColours_;
    std::vector<int32_t> newRuns_;
    std::vector<PixelSpan> spans_;  // a circle's, kept for their storage
    // LeaveOutCovered's, kept for their storage: where each operation starts, the fills that
    // cover what lies before them, and which operations stay.
    std::vector<std::size_t> starts_;
    std::vector<Edges> covers_;
    std::vector<bool> kept_;
};

}  // namespace kadan::web
