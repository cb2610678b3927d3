/*
 * Turns the events of several pointers into one stream of presses, moves and releases for the
 * board. Feed takes one event at a time, and the driver, its held buttons, its last place, the pen
 * in reach and the ignored ids carry over between calls, so events must come in the order they
 * happened. A press picks the driver or puts its pointer on the ignored list, and later events are
 * judged by that choice.
 */
#include "interaction/pointer_gate.h"

#include <algorithm>

#include "ui/board_vocabulary.h"

namespace kadan {
namespace {

BoardInput Input(BoardInput::Kind kind, int button, float x, float y) {
    return {kind, button, x, y};
}

}  // namespace

void PointerGate::Ignore(int id) {
    if (!Ignored(id)) ignored_.push_back(id);
}

bool PointerGate::Ignored(int id) const {
    return std::find(ignored_.begin(), ignored_.end(), id) != ignored_.end();
}

void PointerGate::Forget(int id) {
    ignored_.erase(std::remove(ignored_.begin(), ignored_.end(), id), ignored_.end());
}

PointerGate::Inputs PointerGate::Feed(const PointerEvent& e) {
    Inputs out;
    const auto add = [&out](const BoardInput& input) { out.items[out.count++] = input; };
    // driver_ keeps its old id after the last release, so the id counts only while driving_ is
    // set.
    const bool isDriver = driving_ && e.id == driver_;
    // A pen's Up counts as well: a lifted pen is still in reach, and new fingers stay ignored
    // until it leaves or is cancelled.
    if (e.kind == PointerKind::Pen && e.action != PointerAction::Leave &&
        e.action != PointerAction::Cancel) {
        penHovers_ = true;
        hoveringPen_ = e.id;
    }

    switch (e.action) {
        case PointerAction::Down:
            if (isDriver) {
                // Another button of the mouse that drives.
                held_ |= e.button;
                add(Input(BoardInput::Kind::Press, e.button, e.x, e.y));
                break;
            }
            if (driving_) {
                if (!(e.kind == PointerKind::Pen && driverKind_ == PointerKind::Touch)) {
                    Ignore(e.id);
                    break;
                }
                // The pen takes over: the finger lets go where it last was.
                for (int b : {kLeftButton, kRightButton, kMiddleButton})
                    if (held_ & b) add(Input(BoardInput::Kind::Release, b, lastX_, lastY_));
                // The finger is still down, so its later moves must yield nothing and its Up must
                // not release a second time.
                Ignore(driver_);
                driving_ = false;
            } else if (Ignored(e.id) || (e.kind == PointerKind::Touch && penHovers_)) {
                Ignore(e.id);
                break;
            }
            driving_ = true;
            driver_ = e.id;
            driverKind_ = e.kind;
            held_ = e.button;
            lastX_ = e.x;
            lastY_ = e.y;
            add(Input(BoardInput::Kind::Press, e.button, e.x, e.y));
            break;

        case PointerAction::Move:
            if (isDriver) {
                lastX_ = e.x;
                lastY_ = e.y;
                add(Input(BoardInput::Kind::Move, e.button, e.x, e.y));
            } else if (e.button == 0) {
                // Everything let go: a pointer ignored before may drive at its next press.
                Forget(e.id);
                if (!driving_ && e.kind != PointerKind::Touch)
                    add(Input(BoardInput::Kind::Move, 0, e.x, e.y));
            }
            break;

        case PointerAction::Up:
            if (!isDriver) {
                Forget(e.id);
                break;
            }
            // With left and right down held_ is 3; releasing left leaves 2 and the mouse still
            // drives, releasing right leaves 0 and ends it.
            held_ &= ~e.button;
            add(Input(BoardInput::Kind::Release, e.button, e.x, e.y));
            if (held_ == 0) driving_ = false;
            break;

        case PointerAction::Cancel:
        case PointerAction::Leave:
            // Only the pen heard from last clears the flag.
            if (e.kind == PointerKind::Pen && hoveringPen_ == e.id) penHovers_ = false;
            // A driver that merely leaves goes on driving, with its buttons still held.
            if (isDriver && e.action == PointerAction::Cancel) {
                // Taken away from the board (by the system, or the browser's own gesture): it
                // lets go of every button where it last was.
                for (int b : {kLeftButton, kRightButton, kMiddleButton})
                    if (held_ & b) add(Input(BoardInput::Kind::Release, b, lastX_, lastY_));
                driving_ = false;
                held_ = 0;
            }
            // After a Leave an ignored pointer may still be pressed, so its id stays listed.
            if (e.action == PointerAction::Cancel) Forget(e.id);
            break;
    }
    return out;
}

}  // namespace kadan
