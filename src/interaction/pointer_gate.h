// Which of several pointers drives the board. A mouse, fingers and a pen may all be over the
// board at once (a palm resting on a tablet while the pen writes); the board follows one of them
// from its press to its last release, and the others are ignored until then:
//   - the first pointer to go down drives;
//   - a pen going down takes over from a finger: the finger's press ends where it last was, so
//     its drag or stroke is closed before the pen's begins;
//   - a finger that lands while a pen drives, or while a pen hovers over the board, is ignored:
//     it is the hand holding the pen;
//   - a pointer whose press was ignored stays ignored until it lifts, even when the driver lifts
//     first.
// Moves with no button held (a mouse or a pen hovering) reach the board only while nothing drives.
//
// Both front ends give every pointer event here and forward what comes out to the history.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace kadan {

enum class PointerKind { Mouse = 0, Touch = 1, Pen = 2 };
enum class PointerAction { Down = 0, Move = 1, Up = 2, Cancel = 3, Leave = 4 };

struct PointerEvent {
    PointerAction action = PointerAction::Move;
    int id = 0;
    PointerKind kind = PointerKind::Mouse;
    // Down and Up: the button that went down or came up (1 left, 2 right, 4 middle). Move: the
    // buttons held, or-ed. A finger or a pen tip is the left button.
    int button = 0;
    float x = 0, y = 0;  // whole board pixels
};

// One input for the board, as the history takes it.
struct BoardInput {
    enum class Kind { Press, Move, Release } kind = Kind::Move;
    int button = 0;  // Press and Release: the button; Move: the buttons held
    float x = 0, y = 0;
    friend bool operator==(const BoardInput&, const BoardInput&) = default;
};

class PointerGate {
  public:
    // The inputs the event makes for the board, in order: none when it is ignored, two when a pen
    // takes over (the finger's release, then the pen's press), one release per button held when
    // the driver is cancelled.
    struct Inputs {
        std::array<BoardInput, 3> items{};
        std::size_t count = 0;
        const BoardInput* begin() const { return items.data(); }
        const BoardInput* end() const { return items.data() + count; }
    };
    Inputs Feed(const PointerEvent& e);

    // A pointer drives the board now.
    bool Driving() const { return driving_; }
    int Driver() const { return driver_; }
    PointerKind DriverKind() const { return driverKind_; }

  private:
    void Ignore(int id);
    bool Ignored(int id) const;
    void Forget(int id);

    bool driving_ = false;
    int driver_ = 0;
    PointerKind driverKind_ = PointerKind::Mouse;
    int held_ = 0;  // the driver's buttons down
    float lastX_ = 0, lastY_ = 0;
    // A pen in reach of the board, down or hovering, until it leaves.
    bool penHovers_ = false;
    int hoveringPen_ = 0;
    std::vector<int> ignored_;  // pressed pointers that do not drive, until they lift
};

}  // namespace kadan
