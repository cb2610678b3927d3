// One pointer at a time: sequences of pointer events from a mouse, fingers and a pen, and the
// inputs the board receives from them.
#include "interaction/pointer_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kadan {
namespace {

using A = PointerAction;
using K = PointerKind;
using In = BoardInput::Kind;

struct Event {
    A action;
    int id;
    K kind;
    int button;
    float x, y;
};

struct Case {
    std::string name;
    std::vector<Event> events;
    std::vector<BoardInput> expected;
};

BoardInput B(In kind, int button, float x, float y) {
    return {kind, button, x, y};
}

class PointerSequence : public testing::TestWithParam<Case> {};

TEST_P(PointerSequence, ReachesTheBoardAsExpected) {
    PointerGate gate;
    std::vector<BoardInput> got;
    for (const Event& e : GetParam().events)
        for (const BoardInput& input : gate.Feed({e.action, e.id, e.kind, e.button, e.x, e.y}))
            got.push_back(input);
    EXPECT_EQ(got, GetParam().expected);
    EXPECT_FALSE(gate.Driving()) << "every sequence ends with all pointers up";
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, PointerSequence,
    testing::Values(
        Case{"MouseHoverPressDragRelease",
             {{A::Move, 1, K::Mouse, 0, 5, 5},
              {A::Down, 1, K::Mouse, 1, 10, 10},
              {A::Move, 1, K::Mouse, 1, 12, 11},
              {A::Up, 1, K::Mouse, 1, 12, 11}},
             {B(In::Move, 0, 5, 5), B(In::Press, 1, 10, 10), B(In::Move, 1, 12, 11),
              B(In::Release, 1, 12, 11)}},
        // A second finger while the first drives: nothing of it reaches the board, also after
        // the first one lifts while it stays down.
        Case{"SecondFingerIgnoredUntilItLifts",
             {{A::Down, 7, K::Touch, 1, 10, 10},
              {A::Down, 8, K::Touch, 1, 300, 300},
              {A::Move, 8, K::Touch, 1, 310, 300},
              {A::Move, 7, K::Touch, 1, 20, 10},
              {A::Up, 7, K::Touch, 1, 20, 10},
              {A::Move, 8, K::Touch, 1, 320, 300},
              {A::Up, 8, K::Touch, 1, 320, 300},
              {A::Down, 8, K::Touch, 1, 50, 50},
              {A::Up, 8, K::Touch, 1, 50, 50}},
             {B(In::Press, 1, 10, 10), B(In::Move, 1, 20, 10), B(In::Release, 1, 20, 10),
              B(In::Press, 1, 50, 50), B(In::Release, 1, 50, 50)}},
        // The pen lands while a finger (the palm) drives: the finger lets go where it last was,
        // and the pen drives from then on; the palm's later moves are ignored.
        Case{"PenTakesOverFromFinger",
             {{A::Down, 3, K::Touch, 1, 100, 100},
              {A::Move, 3, K::Touch, 1, 104, 102},
              {A::Down, 9, K::Pen, 1, 40, 60},
              {A::Move, 3, K::Touch, 1, 108, 104},
              {A::Move, 9, K::Pen, 1, 45, 62},
              {A::Up, 3, K::Touch, 1, 108, 104},
              {A::Up, 9, K::Pen, 1, 45, 62},
              {A::Leave, 9, K::Pen, 0, 45, 62}},
             {B(In::Press, 1, 100, 100), B(In::Move, 1, 104, 102), B(In::Release, 1, 104, 102),
              B(In::Press, 1, 40, 60), B(In::Move, 1, 45, 62), B(In::Release, 1, 45, 62)}},
        // Palm rejection: a finger landing while the pen hovers or writes does nothing.
        Case{"FingerIgnoredWhilePenHoversOrDrives",
             {{A::Move, 9, K::Pen, 0, 30, 30},
              {A::Down, 4, K::Touch, 1, 200, 200},
              {A::Move, 4, K::Touch, 1, 205, 200},
              {A::Up, 4, K::Touch, 1, 205, 200},
              {A::Down, 9, K::Pen, 1, 31, 30},
              {A::Down, 5, K::Touch, 1, 220, 220},
              {A::Move, 9, K::Pen, 1, 35, 30},
              {A::Up, 5, K::Touch, 1, 220, 220},
              {A::Up, 9, K::Pen, 1, 35, 30}},
             {B(In::Move, 0, 30, 30), B(In::Press, 1, 31, 30), B(In::Move, 1, 35, 30),
              B(In::Release, 1, 35, 30)}},
        // Once the pen has left, a finger drives again.
        Case{"FingerDrivesAfterPenLeaves",
             {{A::Move, 9, K::Pen, 0, 30, 30},
              {A::Leave, 9, K::Pen, 0, 30, 30},
              {A::Down, 4, K::Touch, 1, 200, 200},
              {A::Up, 4, K::Touch, 1, 200, 200}},
             {B(In::Move, 0, 30, 30), B(In::Press, 1, 200, 200), B(In::Release, 1, 200, 200)}},
        // A pen does not take over from the mouse, nor a finger from the pen or the mouse; the
        // mouse's hover moves wait while another pointer drives.
        Case{"FirstDownDrives",
             {{A::Down, 1, K::Mouse, 1, 10, 10},
              {A::Down, 9, K::Pen, 1, 80, 80},
              {A::Move, 9, K::Pen, 1, 85, 80},
              {A::Up, 1, K::Mouse, 1, 11, 10},
              {A::Move, 9, K::Pen, 1, 90, 80},
              {A::Up, 9, K::Pen, 1, 90, 80},
              {A::Leave, 9, K::Pen, 0, 90, 80},
              {A::Down, 4, K::Touch, 1, 60, 60},
              {A::Move, 1, K::Mouse, 0, 12, 12},
              {A::Up, 4, K::Touch, 1, 60, 60}},
             {B(In::Press, 1, 10, 10), B(In::Release, 1, 11, 10), B(In::Press, 1, 60, 60),
              B(In::Release, 1, 60, 60)}},
        // The mouse that drives may press and let go of its other buttons.
        Case{"MouseChordStaysWithTheDriver",
             {{A::Down, 1, K::Mouse, 1, 10, 10},
              {A::Down, 1, K::Mouse, 2, 10, 10},
              {A::Move, 1, K::Mouse, 3, 15, 10},
              {A::Up, 1, K::Mouse, 1, 15, 10},
              {A::Up, 1, K::Mouse, 2, 15, 10}},
             {B(In::Press, 1, 10, 10), B(In::Press, 2, 10, 10), B(In::Move, 3, 15, 10),
              B(In::Release, 1, 15, 10), B(In::Release, 2, 15, 10)}},
        // A pointer taken away by the browser or the system lets go of what it held where it
        // last was.
        Case{"CancelReleasesWhereItLastWas",
             {{A::Down, 1, K::Mouse, 1, 10, 10},
              {A::Down, 1, K::Mouse, 4, 10, 10},
              {A::Move, 1, K::Mouse, 5, 30, 40},
              {A::Cancel, 1, K::Mouse, 0, 0, 0},
              {A::Down, 6, K::Touch, 1, 70, 70},
              {A::Cancel, 6, K::Touch, 0, 0, 0}},
             {B(In::Press, 1, 10, 10), B(In::Press, 4, 10, 10), B(In::Move, 5, 30, 40),
              B(In::Release, 1, 30, 40), B(In::Release, 4, 30, 40), B(In::Press, 1, 70, 70),
              B(In::Release, 1, 70, 70)}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace kadan
