// Undo and redo, and the one door every input of a front end goes through.
//
// A front end (the Qt window, the browser page) forwards each input to the History of its form
// instead of calling the handlers itself:
//
//   board press    -> Press(button, shift, x, y)     the button that went down: 1 left, 2 right,
//                                                    4 middle; x, y in whole board pixels
//   board move     -> Move(buttons, shift, x, y)     the buttons held, or-ed (0 for none)
//   board release  -> Release(button, shift, x, y)   the button that came up
//   control click  -> Click(control)                as ClickControl: a disabled one does nothing
//   Ctrl+Z         -> Undo()                         false when there was nothing to undo or a
//   Ctrl+Shift+Z,                                    button is held; then nothing changed
//   Ctrl+Y         -> Redo()
//
// Each call runs the window's handlers exactly as a direct call would and returns; afterwards the
// front end repaints what changed in the records and the raster layer and mirrors the controls,
// just as after any other input. The front end never decides what is a step. The history makes
// one step of:
//   - a stroke, from press to release in memo mode (when it drew on the board);
//   - "ﾒﾓｸﾘｱ" and "初期画面";
//   - a drag, from press to release, when it moved a road;
//   - a road switched on or off;
//   - "均等";
// and of whatever Perform() is given: an action that is not one click on one control (applying a
// road width typed in, say) becomes one step as `history.Perform([&](Form1& f) { ... })`.
//
// The grid, the readouts' visibility, memo mode and the pen are view and tool settings: no step of
// their own, and undo leaves them as they are unless the step itself changed them (undoing
// "初期画面" brings back the readouts and ticks it cleared).
//
// A step is the state before and after it and the raster tiles it changed. Undo and redo set the
// saved records directly: no handler is replayed and no click behaviour runs. While a button is
// held on the board, Undo and Redo do nothing. A press and its release belong together: a release
// the front end never delivers keeps the keys waiting until the next press and release.
//
// The history's memory is bounded (kHistoryByteLimit); past it the oldest steps are dropped.
// Everything that changes the raster layer must come through here: the history keeps track of
// which tiles hold ink, so that a stroke on a clean part of the board saves nothing before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

namespace kadan {

inline constexpr std::size_t kHistoryByteLimit = std::size_t{64} << 20;
// Tiles of the raster layer are squares of this many board pixels.
inline constexpr int kRasterTileSize = 16;

class History {
  public:
    // The form as start-up left it, with its raster layer in place.
    explicit History(Form1& form, std::size_t byteLimit = kHistoryByteLimit);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    void Press(int button, int shift, float x, float y);
    void Move(int buttons, int shift, float x, float y);
    void Release(int button, int shift, float x, float y);
    void Click(Control& c);
    // Runs `change` on the form as one step of its own (when it changes anything), for actions that
    // are not a click on one control. Inside a press-to-release it joins that step.
    void Perform(const std::function<void(Form1&)>& change);

    bool Undo();
    bool Redo();

    // Forgets every step, as a history just made: for a form whose records and layer were set
    // anew from outside (a lesson opened), whose earlier steps no longer apply.
    void Restart();

    // A button is held on the board, or a drag or a stroke is in progress.
    bool Busy() const;
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // What the steps hold, as counted against the limit.
    std::size_t Bytes() const { return bytes_; }
    // Steps recorded and steps dropped by the limit since the history began.
    std::uint64_t Recorded() const { return recorded_; }
    std::uint64_t Dropped() const { return dropped_; }

    // ----- What a step keeps -----

    // The saved part of a control: what a step can change.
    struct ControlState {
        std::string caption;
        int value = 0;
        bool enabled = true;
        bool bold = false;
        friend bool operator==(const ControlState&, const ControlState&) = default;
    };
    // The records of the form, as a step saves them.
    struct Snapshot {
        Figure fig;
        BoardState state;
        int penWidth = 0;
        PointerShape pointer = PointerShape::Default;
        std::vector<ControlState> controls;  // in the order of Form1::Controls()
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    // The raster tiles a step changed, each run-length encoded over a small palette and kept one
    // after the other in one buffer (a stroke changes dozens of tiles; one allocation holds them):
    //   width << 16 | height, palette size n, run count m, n colours, m runs (length << 16 | index)
    // A uniform tile is 1 x 1; a tile of more colours than a run can name keeps its pixels as
    // the palette, with no runs.
    //
    // A tile's after is read from the layer only when it is about to change again (by a later
    // step, or by undoing this one): until then the layer itself holds it, and a stroke costs no
    // reading at all when it ends.
    //
    // Where a step draws on a tile beside an earlier step's ink without reaching it, on what was
    // one colour, it keeps only the area it drew on (`areaOnly`): its before there is that
    // colour, and the earlier step's after stays in the layer, unread, until something reaches
    // it. Handwriting in lines shares tiles with the line above at every stroke.
    static constexpr std::uint32_t kPending = 0xffffffffu;
    struct TileRef {
        std::uint16_t col = 0, row = 0;
        std::uint32_t before = 0, after = kPending;  // offsets into Step::data
        // Where the step drew on the tile (board pixels, right and bottom excluded); outside it
        // a tile that was all `outside` before still is.
        std::uint16_t left = 0, top = 0, right = 0, bottom = 0;
        bool uniformBefore = false;
        bool areaOnly = false;  // before and after cover left..right, top..bottom, not the tile
        std::uint32_t outside = 0;
    };
    struct Step {
        std::shared_ptr<const Snapshot> before, after;
        std::vector<std::uint32_t> data;
        std::vector<TileRef> tiles;
        std::size_t bytes = 0;
    };

  private:
    class Recorder;

    // Runs `handler` with the raster layer watched, opening a step first when none is open.
    template <class Handler>
    void Record(Handler&& handler);
    void Open();
    void CloseWhenIdle();
    void Close();
    void Push(std::unique_ptr<Step> step);
    void DropOldest();
    void Forget(Step& step);
    void Restore(Step& step, bool toBefore);

    // Tiles, for the Recorder.
    void SaveTilesUnder(double left, double top, double right, double bottom);
    void SaveInkedTiles();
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

    Form1& f_;
    std::size_t byteLimit_;
    // What a press and a release look at, kept from the start: the board's size and controls
    // never change.
    std::vector<Control*> controls_;
    int boardWidth_ = 0, boardHeight_ = 0;
    std::deque<std::unique_ptr<Step>> undo_;
    std::vector<std::unique_ptr<Step>> redo_;
    std::size_t bytes_ = 0;
    std::uint64_t recorded_ = 0, dropped_ = 0;

    int held_ = 0;  // buttons down on the board
    bool open_ = false;
    bool stepClicked_ = false;
    std::shared_ptr<const Snapshot> openBefore_;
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
    int cols_ = 0, rows_ = 0;
    RasterLayer* watched_ = nullptr;  // the real layer while a handler runs under the Recorder
    RasterPixels scratch_;
    std::vector<std::uint32_t> palette_, runs_;  // a tile being encoded
};

}  // namespace kadan
