// The record of what an input changed, flattened for the page: 32-bit words the script reads
// straight from the module's memory after the one call that made the input, with the texts the
// record carries in a UTF-8 pool beside them, and the canvas operations that draw what changed
// (ui/web/draw_list.h). Every number of the layout is written here alone; the page's copy of it
// is generated from these constants.
//
// Addresses are byte addresses in the module's memory; a text is a start (bytes from the pool's
// address) and a length in bytes. A flag is 0 or 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/front_session.h"
#include "ui/web/draw_list.h"
#include "ui/web/page_raster.h"

namespace kadan::web {

namespace change_words {
// The record's own words, from its first; the lists it holds follow them.
enum ChangeWord : int {
    // The picture's areas that changed: how many, and the word of the first, kAreaWords words
    // each (left, top, width, height), in device pixels. The operations draw them.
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
    // The operations that draw the changed areas and the memo layer's changed pixels, or the
    // whole board: the word their list starts at (draw_words::DrawWord). Their runs' texts are
    // in the record's pool.
    kDrawAt,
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
// The words of one changed area.
inline constexpr int kAreaWords = 4;

// A byte address in the module's memory, as the page reads it.
inline int32_t Address(const void* p) {
    return static_cast<int32_t>(reinterpret_cast<std::uintptr_t>(p));
}

class ChangeBuffer {
  public:
    // An empty record: nothing changed, nothing to draw.
    ChangeBuffer();

    // The record, as `session` gave it, with the operations that draw it from the session's
    // picture and the layer shown: the whole board when `whole` (the canvas was sized anew),
    // else the areas that changed. `controlJson` and `panelJson` give the JSON of a control and
    // of the panel.
    template <class ControlJson, class PanelJson>
    const int32_t* Write(const ChangeRecord& record, FrontSession& session,
                         const PageRaster& raster, ControlJson controlJson, PanelJson panelJson,
                         bool stepped, bool whole = false);

    // The last record again, its operations written anew from tables forgotten, so that it
    // draws on a page that may not have read every list since (a fault on the way).
    const int32_t* Again(const FrontSession& session, const PageRaster& raster);

    const int32_t* words() const { return words_.data(); }
    // The record's texts, at the address the record gives.
    const std::string& pool() const { return pool_; }
    // The colours and runs the page was given; the board taken out of the page shares them.
    DrawList& draw() { return draw_; }

  private:
    void Text(int startWord, const std::string& text);
    void Draw(const FrontSession& session, const PageRaster& raster);

    std::vector<int32_t> words_ = std::vector<int32_t>(change_words::kHeaderWords, 0);
    std::string pool_;
    DrawList draw_;
    // What the operations draw, and where they start in the words and in the pool.
    std::vector<PxRect> changed_;
    std::vector<PxRect> areas_;
    std::size_t drawWord_ = 0;
    std::size_t drawPool_ = 0;
};

template <class ControlJson, class PanelJson>
const int32_t* ChangeBuffer::Write(const ChangeRecord& record, FrontSession& session,
                                   const PageRaster& raster, ControlJson controlJson,
                                   PanelJson panelJson, bool stepped, bool whole) {
    namespace w = change_words;
    words_.assign(w::kHeaderWords, 0);
    pool_.clear();

    words_[w::kAreaCount] = static_cast<int32_t>(record.areas.size());
    words_[w::kAreasAt] = static_cast<int32_t>(words_.size());
    for (const PxRect& a : record.areas)
        words_.insert(words_.end(), {a.left, a.top, a.width, a.height});

    const bool rasterChanged = !record.raster.Empty();
    words_[w::kRasterLeft] = record.raster.left;
    words_[w::kRasterTop] = record.raster.top;
    words_[w::kRasterWidth] = rasterChanged ? record.raster.width : 0;
    words_[w::kRasterHeight] = rasterChanged ? record.raster.height : 0;
    words_[w::kRasterPixels] = Address(raster.shown());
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
    words_[w::kStepped] = stepped ? 1 : 0;

    // The memo layer's changed pixels first, as the areas were gathered before they were merged.
    changed_.clear();
    if (whole) {
        changed_.push_back(session.picture().board);
    } else {
        if (rasterChanged) changed_.push_back(record.raster);
        changed_.insert(changed_.end(), record.areas.begin(), record.areas.end());
    }
    MergeAreas(changed_, areas_);
    drawWord_ = words_.size();
    drawPool_ = pool_.size();
    Draw(session, raster);
    return words_.data();
}

}  // namespace kadan::web
