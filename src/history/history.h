// Undo and redo, and the one door every input of a front end goes through.
//
// A front end (the Qt window, the browser page) forwards each input to the History of its form
// instead of calling the handlers itself:
//
//   board press    -> Press(button, x, y)            the button that went down: 1 left, 2 right,
//                                                    4 middle; x, y in whole board pixels
//   board move     -> Move(buttons, x, y)            the buttons held, or-ed (0 for none)
//   board release  -> Release(button, x, y)          the button that came up
//   control click  -> Click(control)                as ClickControl: a disabled one does nothing
//   Ctrl+Z         -> Undo()                         false when there was nothing to undo or a
//   Ctrl+Shift+Z,                                    button is held; then nothing changed
//   Ctrl+Y         -> Redo()
//
// Each call runs the window's handlers exactly as a direct call would and returns; afterwards the
// front end repaints what changed in the records and the raster layer and mirrors the controls,
// just as after any other input. The front end never decides what is a step. The history makes
// one step of:
//   - a stroke, from press to release in memo mode, when it changed a pixel of the board;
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
#include <vector>

#include "ui/form.h"

namespace kadan {

namespace undo {
struct Snapshot;
struct Step;
class TileStore;
}  // namespace undo

inline constexpr std::size_t kHistoryByteLimit = std::size_t{64} << 20;

class History {
  public:
    // The form as start-up left it, with its raster layer in place.
    explicit History(Form1& form, std::size_t byteLimit = kHistoryByteLimit);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    void Press(int button, float x, float y);
    void Move(int buttons, float x, float y);
    void Release(int button, float x, float y);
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

  private:
    class Recorder;

    // Runs `handler` with the raster layer watched, opening a step first when none is open.
    template <class Handler>
    void Record(Handler&& handler);
    void Open();
    void CloseWhenIdle();
    void Close();
    void Push(std::unique_ptr<undo::Step> step);
    void DropOldest();
    void Forget(undo::Step& step);
    void Restore(undo::Step& step, bool toBefore);

    Form1& f_;
    std::size_t byteLimit_;
    // What a press and a release look at, kept from the start: the board's controls never change.
    std::vector<Control*> controls_;
    std::deque<std::unique_ptr<undo::Step>> undo_;
    std::vector<std::unique_ptr<undo::Step>> redo_;
    std::size_t bytes_ = 0;
    std::uint64_t recorded_ = 0, dropped_ = 0;

    int held_ = 0;  // buttons down on the board
    bool open_ = false;
    bool stepClicked_ = false;
    std::shared_ptr<const undo::Snapshot> openBefore_;
    std::unique_ptr<undo::TileStore> tiles_;
};

}  // namespace kadan
