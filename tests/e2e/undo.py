#!/usr/bin/env python3
"""Undo and redo through a real X server, real pointer input and real keys: a stroke wiped by
"ﾒﾓｸﾘｱ" comes back with Ctrl+Z and goes with a second one; a drag, a road switched on, "均等" and
"初期画面" are undone and redone with the window's pixels equal to those before and after; a lesson
of 300 strokes and 30 clears stays within the history's memory bound and its last clear can still
be undone."""

from worked import BOARD, BOX, EVEN, INITIAL_SCREEN, MEMO, MEMO_CLEAR, RED, WHITE, Lesson, board
from xsession import XSession, check, check_comes, run_checks, wait_for

# Where the pointer rests while the window is photographed: on the board, clear of every road.
REST = board(60, 660)
READOUT_WIDTH = (964, 176)  # "道の幅"
HISTORY_BOUND_KIB = 64 * 1024

class Keys:
    def __init__(self, s):
        self.s = s
        s.xdotool("windowfocus", "--sync", s.window)

    def press(self, combo):
        self.s.xdotool("key", "--clearmodifiers", combo)


def window_pixels(s):
    """The whole window as it is shown, once the program has gone quiet."""
    s.input([("move", *REST)])
    s.wait_idle(quiet=0.2)
    return s.shot().region(s.origin[0], s.origin[1], *s.size)


def becomes(s, want, what, bound=15):
    def same():
        return s.shot().region(s.origin[0], s.origin[1], *s.size) == want
    try:
        wait_for(same, what, bound=bound)
        return True
    except AssertionError:
        return False


def stroke_comes_back(lesson, keys):
    s = lesson.s
    lesson.reset()
    lesson.click(MEMO)
    # Below the bed, clear of the letters and of the grid rows 579 and 639.
    lesson.drag((300, 610), (100, 0))
    wait_for(lambda: lesson.px(350, 610) == RED, "the stroke", bound=15)
    lesson.click(MEMO_CLEAR)
    wait_for(lambda: lesson.px(350, 610) == WHITE, "ﾒﾓｸﾘｱ to wipe the stroke", bound=15)
    s.input([("move", *REST)])
    keys.press("ctrl+z")
    check_comes(lambda: lesson.px(350, 610) == RED, "a stroke wiped by ﾒﾓｸﾘｱ comes back with Ctrl+Z")
    keys.press("ctrl+z")
    check_comes(lambda: lesson.px(350, 610) == WHITE, "a second Ctrl+Z removes the stroke itself")
    keys.press("ctrl+shift+z")
    check_comes(lambda: lesson.px(350, 610) == RED, "Ctrl+Shift+Z brings the stroke back")
    lesson.click(MEMO)


def steps_undone_and_redone(lesson, keys):
    s = lesson.s
    steps = [
        ("a drag of V0", None, lambda: lesson.drag((600, 300), (100, 0))),
        ("a road switched on", None, lambda: lesson.click(BOX[1])),
        ("均等", lambda: lesson.click(BOX[1]), lambda: lesson.click(EVEN)),
        ("初期画面",
         lambda: (lesson.click(BOX[3]), lesson.drag((600, 300), (-80, 0)),
                  lesson.click(READOUT_WIDTH)),
         lambda: lesson.click(INITIAL_SCREEN)),
    ]
    for name, setup, step in steps:
        lesson.reset()
        if setup:
            setup()
        before = window_pixels(s)
        step()
        after = window_pixels(s)
        check(after != before, f"{name} changes the window")
        keys.press("ctrl+z")
        check(becomes(s, before, f"Ctrl+Z to undo {name}"), f"{name} undone: pixels as before")
        keys.press("ctrl+y")
        check(becomes(s, after, f"Ctrl+Y to redo {name}"), f"{name} redone with Ctrl+Y: pixels as after")
        keys.press("ctrl+z")
        keys.press("ctrl+shift+z")
        check(becomes(s, after, f"Ctrl+Shift+Z to redo {name}"),
              f"{name} undone and redone with Ctrl+Shift+Z: pixels as after")


def long_lesson(lesson, keys):
    """300 strokes in rows across the board's left and bottom margins and the bed, a clear after
    every ten."""
    s = lesson.s
    lesson.reset()
    lesson.click(MEMO)
    s.input([("move", *REST)])
    s.wait_idle(quiet=0.2)
    rss_before = s.rss_kib()
    for clear in range(30):
        for k in range(10):
            x, y = 20 + 85 * k, 600 + 2 * clear
            lesson.drag((x, y), (60, 50 if k % 2 else -50), steps=6)
        lesson.click(MEMO_CLEAR)
    s.input([("move", *REST)])
    s.wait_idle(quiet=0.3, bound=120)
    rss_after = s.rss_kib()
    grown = rss_after - rss_before
    print(f"     resident memory {rss_before} KiB before, {rss_after} KiB after 300 strokes and "
          f"30 clears (+{grown} KiB)")
    check(grown < HISTORY_BOUND_KIB, "memory stays within the history's bound")
    # The last row's first stroke runs from (20, 658) up to (80, 608).
    check(lesson.px(50, 633) == WHITE, "the last clear wiped the last strokes")
    keys.press("ctrl+z")
    check_comes(lambda: lesson.px(50, 633) == RED, "the last clear can still be undone", bound=30)
    lesson.click(MEMO)


def main(exe):
    s = XSession()
    try:
        s.start(exe, "Zevrandt")
        lesson = Lesson(s)
        keys = Keys(s)
        stroke_comes_back(lesson, keys)
        steps_undone_and_redone(lesson, keys)
        long_lesson(lesson, keys)
        check(s.running(), "the program is still running")
    finally:
        s.close()


if __name__ == "__main__":
    run_checks(main, "undo checks")
