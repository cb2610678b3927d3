// The record of what an input changed, flattened for the page: 32-bit words the script reads
// straight from the module's memory after the one call that made the input, with the texts the
// record carries in a UTF-8 pool beside them. Every number of the layout is written here alone;
// the page's copy of it is generated from these constants.
//
// Addresses are byte addresses in the module's memory; a text is a start (bytes from the pool's
// address) and a length in bytes. A flag is 0 or 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/front_session.h"
#include "ui/web/page_raster.h"
#include "ui/web/picture_buffer.h"

namespace kadan::web {

namespace change_words {
// The record's own words, from its first; the lists it holds follow them.
enum ChangeWord : int {
    // The picture's areas to draw again: how many, and the word of the first, kAreaWords words
    // each (left, top, width, height), in device pixels.
    kAreaCount,
    kAreasAt,
    // The memo layer's shown pixels that changed, drawn again with the areas.
    kRasterLeft,
    kRasterTop,
    kRasterWidth,
    kRasterHeight,
    // The shown layer: the address of its pixels (bytes R, G, B, A; 0 while it was never drawn
    // on) and its size in pixels.
    kRasterPixels,
    kRasterPixelWidth,
    kRasterPixelHeight,
    // The controls to mirror again: how many, and the word of the first, kControlWords each.
    kControlCount,
    kControlsAt,
    // Whether the board's pointer shape changed, and the shape (PointerShape).
    kPointerChanged,
    kPointer,
    // The readouts: whether either changed, then each as shown flag, text start, text length.
    kReadoutsChanged,
    kWidthReadoutShown,
    kWidthReadoutText,
    kWidthReadoutLength,
    kAreaReadoutShown,
    kAreaReadoutText,
    kAreaReadoutLength,
    // The panel 「式」 when it changed: its record and layout as JSON.
    kPanelChanged,
    kPanelText,
    kPanelLength,
    // The lesson changed since the page last kept it; "終了" was clicked.
    kLessonChanged,
    kQuit,
    // The picture the areas are drawn from: the address of its item words (PictureBuffer) and
    // of their text pool.
    kPictureItems,
    kPictureText,
    // The address of this record's own text pool.
    kPool,
    // Undo and redo: whether there was a step.
    kStepped,
    kHeaderWords,  // the record's own words
};
// A control to mirror again: its index in the layout, whether it is to be placed again, and its
// record as JSON.
enum ControlWord : int {
    kControlIndex,
    kControlPlaced,
    kControlText,
    kControlLength,
    kControlWords,  // the words of one control
};
}  // namespace change_words

class ChangeBuffer {
  public:
    // The record, as `session` gave it, with the picture it is drawn from and the layer shown.
    // `controlJson` and `panelJson` give the JSON of a control and of the panel.
    template <class ControlJson, class PanelJson>
    const int32_t* Write(const ChangeRecord& record, FrontSession& session,
                         const PageRaster& raster, ControlJson controlJson, PanelJson panelJson,
                         bool stepped);

    const int32_t* words() const { return words_.data(); }
    // The record's texts, at the address the record gives.
    const std::string& pool() const { return pool_; }

  private:
    void Text(int startWord, const std::string& text);

    std::vector<int32_t> words_ = std::vector<int32_t>(change_words::kHeaderWords, 0);
    std::string pool_;
    PictureBuffer picture_;
    std::uint64_t flattened_ = ~std::uint64_t{0};
};

template <class ControlJson, class PanelJson>
const int32_t* ChangeBuffer::Write(const ChangeRecord& record, FrontSession& session,
                                   const PageRaster& raster, ControlJson controlJson,
                                   PanelJson panelJson, bool stepped) {
    namespace w = change_words;
    const auto address = [](const void* p) {
        return static_cast<int32_t>(reinterpret_cast<std::uintptr_t>(p));
    };
    words_.assign(w::kHeaderWords, 0);
    pool_.clear();
    // A picture made anew is flattened anew; most moves keep the one the page has.
    if (session.PictureGeneration() != flattened_) {
        picture_.Flatten(session.picture());
        flattened_ = session.PictureGeneration();
    }

    words_[w::kAreaCount] = static_cast<int32_t>(record.areas.size());
    words_[w::kAreasAt] = static_cast<int32_t>(words_.size());
    for (const PxRect& a : record.areas)
        words_.insert(words_.end(), {a.left, a.top, a.width, a.height});

    const bool rasterChanged = !record.raster.Empty();
    words_[w::kRasterLeft] = record.raster.left;
    words_[w::kRasterTop] = record.raster.top;
    words_[w::kRasterWidth] = rasterChanged ? record.raster.width : 0;
    words_[w::kRasterHeight] = rasterChanged ? record.raster.height : 0;
    words_[w::kRasterPixels] = address(raster.shown());
    words_[w::kRasterPixelWidth] = raster.shownWidth();
    words_[w::kRasterPixelHeight] = raster.shownHeight();

    words_[w::kControlCount] = static_cast<int32_t>(record.controls.size());
    words_[w::kControlsAt] = static_cast<int32_t>(words_.size());
    for (const ControlChange& c : record.controls) {
        const std::size_t at = words_.size();
        words_.resize(at + w::kControlWords, 0);
        words_[at + w::kControlIndex] = c.index;
        words_[at + w::kControlPlaced] = c.placed ? 1 : 0;
        Text(static_cast<int>(at) + w::kControlText,
             controlJson(*session.controls()[static_cast<std::size_t>(c.index)]));
    }

    words_[w::kPointerChanged] = record.pointerChanged ? 1 : 0;
    words_[w::kPointer] = static_cast<int32_t>(record.pointer);
    words_[w::kReadoutsChanged] = record.readoutsChanged ? 1 : 0;
    words_[w::kWidthReadoutShown] = record.readouts[0].shown ? 1 : 0;
    Text(w::kWidthReadoutText, record.readouts[0].text);
    words_[w::kAreaReadoutShown] = record.readouts[1].shown ? 1 : 0;
    Text(w::kAreaReadoutText, record.readouts[1].text);
    words_[w::kPanelChanged] = record.panelChanged ? 1 : 0;
    if (record.panelChanged) Text(w::kPanelText, panelJson(record.panel));
    words_[w::kLessonChanged] = record.lessonChanged ? 1 : 0;
    words_[w::kQuit] = record.quit ? 1 : 0;
    words_[w::kPictureItems] = address(picture_.items());
    words_[w::kPictureText] = address(picture_.text());
    words_[w::kStepped] = stepped ? 1 : 0;
    // The pool is complete: its address holds until the next record.
    words_[w::kPool] = address(pool_.data());
    return words_.data();
}

}  // namespace kadan::web
