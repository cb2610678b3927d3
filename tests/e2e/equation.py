#!/usr/bin/env python3
"""The panel 「式」 through a real X server and real keys: F2 grows the window below an untouched
layout, Enter shows the steps and the panel takes the height they need, Ctrl+Enter widens the
roads to the root that fits as one undo step, a width with no room where the roads stand is
offered with even spacing, and at a size the user chose the window keeps its size."""

import re

from worked import BED, BLACK, BOARD, BOX, INITIAL_SCREEN, ROAD
from xsession import XSession, check, check_comes, run_checks

LAYOUT = (1014, 700)
GROWN = (1014, 856)  # the layout and the panel with its margin
# Seven steps of 30 px from 6 px down, and 6 px below them: a panel of 222 and its margin of 8.
WITH_STEPS = (1014, 930)
# Parts of the panel, in window pixels at the window's own size.
STEPS = (520, 706, 470, 130)
MESSAGE = (20, 792, 480, 40)
LAST_STEP = (520, 886, 200, 28)  # "答 2 m"
# "均等にしてこの幅にする" below a message of two lines: 92 + 2·24 + 6 = 146 into the panel.
APPLY_EVEN = (8 + 12 + 100, 700 + 146 + 17)
FIELD = (8 + 64 + 70, 700 + 50 + 17)


def size(s):
    geometry = s.xdotool("getwindowgeometry", s.window)
    m = re.search(r"Geometry: (\d+)x(\d+)", geometry)
    return int(m.group(1)), int(m.group(2))


def dark_pixels(s, rect, shot=None):
    shot = shot or s.shot()
    left, top, width, height = rect
    count = 0
    for y in range(top, top + height, 2):
        for x in range(left, left + width, 2):
            if sum(s.window_pixel(x, y, shot)) < 200:
                count += 1
    return count


def layout_pixels(s, shot=None):
    shot = shot or s.shot()
    return shot.region(s.origin[0], s.origin[1], *LAYOUT)


def board_px(s, x, y, shot=None):
    return s.window_pixel(BOARD[0] + x, BOARD[1] + y, shot)



def main(exe):
    s = XSession()
    try:
        s.start(exe, "Zevrandt")
        # No window manager: the keyboard goes to the window that holds the focus.
        s.xdotool("windowfocus", "--sync", s.window)
        s.wait_idle()
        before = layout_pixels(s)

        s.xdotool("key", "F2")
        check_comes(lambda: size(s) == GROWN, "F2 grows the window by the panel's height")
        s.wait_idle()
        check(layout_pixels(s) == before, "the layout's pixels stay as they were")

        s.xdotool("type", "48")
        s.xdotool("key", "Return")
        check_comes(lambda: dark_pixels(s, STEPS) > 50, "Enter shows the steps")
        check_comes(lambda: size(s) == WITH_STEPS, "the panel takes the height of its seven lines")
        check(dark_pixels(s, LAST_STEP) > 10, "the last line, the answer, shows whole")
        check(layout_pixels(s) == before, "the layout above the panel stays as it was")
        check(board_px(s, 670, 250) == BED, "Enter alone leaves the roads as they are")

        s.xdotool("key", "ctrl+Return")
        check_comes(lambda: board_px(s, 670, 250) == ROAD and board_px(s, 300, 500) == ROAD,
               "Ctrl+Enter widens V0 to 570..690 and H0 to 400..520")
        shot = s.shot()
        check(board_px(s, 689, 250, shot) == BLACK and board_px(s, 693, 250, shot) == BED,
              "V0's right border lies at 690")
        check(board_px(s, 300, 519, shot) == BLACK and board_px(s, 300, 523, shot) == BED,
              "H0's bottom border lies at 520")

        # The field has the focus; undo and redo still belong to the board.
        s.xdotool("key", "ctrl+z")
        check_comes(lambda: board_px(s, 670, 250) == BED and board_px(s, 300, 500) == BED,
               "Ctrl+Z takes the whole width back in one step")
        s.xdotool("key", "ctrl+shift+z")
        check_comes(lambda: board_px(s, 670, 250) == ROAD and board_px(s, 300, 500) == ROAD,
               "Ctrl+Shift+Z sets it again")

        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "abc")
        s.xdotool("key", "Return")
        check_comes(lambda: dark_pixels(s, MESSAGE) > 20, "bad input is named in the panel")
        check(board_px(s, 670, 250) == ROAD, "bad input changes no road")

        # Three roads each way at their selection places: 7/3 m has no room where they stand.
        s.input([("move", *INITIAL_SCREEN), ("click", 1)])
        for k in (1, 2, 3, 4):
            s.input([("move", *BOX[k]), ("click", 1)])
        s.input([("move", *FIELD), ("click", 1)])  # the boxes took the focus
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "3")
        s.xdotool("key", "ctrl+Return")
        s.wait_idle()
        check(board_px(s, 700, 260) == BED, "7/3 m is refused with V1 against V0")
        s.input([("move", *APPLY_EVEN), ("click", 1)])
        check_comes(lambda: board_px(s, 700, 260) == ROAD and board_px(s, 740, 260) == BED,
                    "均等にしてこの幅にする spaces the roads: V0 at 580..720")
        s.xdotool("key", "ctrl+z")
        check_comes(lambda: board_px(s, 700, 260) == BED and board_px(s, 600, 260) == ROAD,
                    "one Ctrl+Z takes spacing and width back together")

        s.xdotool("key", "F2")
        check_comes(lambda: size(s) == LAYOUT, "F2 again shrinks the window back")

        s.xdotool("windowsize", s.window, 1200, 1000)
        check_comes(lambda: size(s) == (1200, 1000), "the user sets another size")
        s.xdotool("key", "F2")
        check_comes(lambda: dark_pixels(s, (0, 870, 1200, 120)) > 20, "the panel shows at that size")
        s.wait_idle()
        check(size(s) == (1200, 1000), "at a chosen size the window keeps its size")
        check(s.running(), "the program is still running")
    finally:
        s.close()


if __name__ == "__main__":
    run_checks(main, "equation panel checks")
