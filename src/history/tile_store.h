// The raster tiles the steps changed: what each step saved before and after it, and which tiles
// the layer itself still holds for a step.
//
// A tile's after is read from the layer only when it is about to change again (by a later step,
// or by undoing its step): until then the layer itself holds it, and a stroke costs no reading at
// all when it ends.
//
// Where a step draws on a tile beside an earlier step's ink without reaching it, on what was one
// colour, it keeps only the area it drew on (`areaOnly`): its before there is that colour, and the
// earlier step's after stays in the layer, unread, until something reaches it. Handwriting in
// lines shares tiles with the line above at every stroke.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "history/snapshot.h"
#include "history/tile_codec.h"
#include "ui/form.h"

namespace kadan::undo {

// Tiles of the raster layer are squares of this many board pixels.
inline constexpr int kRasterTileSize = 16;
inline constexpr std::uint32_t kPending = 0xffffffffu;

struct TileRef {
    std::uint16_t col = 0, row = 0;
    std::uint32_t before = 0, after = kPending;  // offsets into Step::data
    // Where the step drew on the tile (board pixels, right and bottom excluded); outside it a
    // tile that was all `outside` before still is.
    std::uint16_t left = 0, top = 0, right = 0, bottom = 0;
    bool uniformBefore = false;
    bool areaOnly = false;  // before and after cover left..right, top..bottom, not the tile
    std::uint32_t outside = 0;
};

// One step: the records before and after it, and the tiles it changed, coded one after the other
// in one buffer (a stroke changes dozens of tiles; one allocation holds them).
struct Step {
    std::shared_ptr<const Snapshot> before, after;
    std::vector<std::uint32_t> data;
    std::vector<TileRef> tiles;
    std::size_t bytes = 0;
};

class TileStore {
  public:
    // `bytes` is the history's count of what its steps hold: reading an after later adds to it.
    TileStore(Form1& form, std::size_t& bytes);

    // The layer the handlers draw on while a step records; reads go to it.
    void Watch(RasterLayer* real) { watched_ = real; }

    // Before a segment reaches the layer: the tiles under its box, in board pixels.
    void SaveTilesUnder(double left, double top, double right, double bottom);
    // A segment is drawn from (x, y) in `colour`: the pixel there takes that colour.
    void NoteInk(float x, float y, std::uint32_t colour);
    // Before a clear: the tiles that hold ink.
    void SaveInkedTiles();

    bool HasOpenTiles() const { return !openTiles_.empty(); }
    // Whether the layer now differs from what the open step saved, anywhere.
    bool OpenTilesChanged();
    // Gives the open step's tiles to `step`; Discard forgets them instead, for a step that changed
    // nothing.
    void CloseInto(Step& step);
    void Discard();

    // A step joins the history, or leaves it for good.
    void Adopt(Step& step);
    void Forget(Step& step);
    // Writes the step's tiles back into the layer, as they were before it or after it.
    void Restore(Step& step, bool toBefore);

  private:
    struct OpenTile {
        TileRef ref;           // its before in openData_
        bool cleared = false;  // wiped after it was last drawn on: its after is background
    };
    // Board pixels, right and bottom excluded.
    struct Area {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // Saves the tile's before. Given the area about to be drawn on, it may keep that area only.
    OpenTile& SaveTile(int col, int row, const Area* drawn);
    // An area-only tile of the open step about to grow over more: from now on it keeps its tile.
    void SaveWholeTile(OpenTile& t);
    bool ReachesPending(std::size_t tile, const Area& a) const;
    Place TileArea(int col, int row) const;
    Place AreaOf(const TileRef& t) const;
    std::size_t TileIndex(const TileRef& t) const {
        return static_cast<std::size_t>(t.row) * static_cast<std::size_t>(cols_) + t.col;
    }
    void ExtendToWholeTile(TileRef& t) const;
    // Appends the tile (or its area) as the layer holds it now to `out`, `paint` taken as
    // `paintColour` all over; returns its offset.
    std::uint32_t ReadTile(const TileRef& t, std::vector<std::uint32_t>& out,
                           const Area* paint = nullptr, std::uint32_t paintColour = 0);
    // Reads the after of a tile whose after the layer still holds.
    void Materialize(Step& step, TileRef& t);
    void MaterializeAll(std::size_t tile);
    void AddPending(std::size_t tile, Step& step, std::uint32_t at);
    void RemovePending(std::size_t tile, const Step& step);
    void WriteTile(const TileRef& t, const std::uint32_t* tile);
    bool IsBlank(const std::uint32_t* tile) const;
    const RasterLayer& Layer() const { return watched_ ? *watched_ : *f_.kokuban.raster; }

    Form1& f_;
    std::size_t& bytes_;
    int boardWidth_ = 0, boardHeight_ = 0;
    int cols_ = 0, rows_ = 0;
    std::vector<OpenTile> openTiles_;  // the befores saved so far, in openData_
    std::vector<std::uint32_t> openData_;
    // Per tile: where in openTiles_, or -1; the steps whose after the layer holds there and not
    // yet read, with the tile's place in each (their areas never overlap); and, when known, the
    // one colour of the whole tile outside those steps' areas.
    static constexpr int kPendingPerTile = 4;
    struct PendingRef {
        Step* step = nullptr;
        std::uint32_t at = 0;
    };
    std::vector<int> openIndex_;
    std::vector<PendingRef> pending_;  // kPendingPerTile per tile, oldest first
    std::vector<std::uint8_t> pendingCount_;
    std::vector<std::uint8_t> baseKnown_;
    std::vector<std::uint32_t> base_;
    RasterLayer* watched_ = nullptr;  // the real layer while a handler runs under the Recorder
    // The open step's first ink: where, and in what colour.
    bool inked_ = false;
    std::size_t inkTile_ = 0;
    std::uint32_t inkColour_ = 0;
    RasterPixels pixels_;
    TileScratch codec_;
};

}  // namespace kadan::undo
