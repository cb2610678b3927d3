#!/usr/bin/env python3
"""Takes the picture that the software-centre listing shows: the real program under its own Xvfb,
driven as a teacher would, saved as a PNG of the window alone. The roads are dragged to 2 m, both
readouts are on over the 1 m grid, a red note is written on the board, and the panel 「式」 shows
the steps for an area of 48.

    python3 scripts/screenshot.py build/release/kadan data/screenshot.png"""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xsession import XSession, wait_for  # noqa: E402

BOARD = (8, 8)  # the board's top-left corner in window pixels
# Control centres in window pixels.
WIDTH_BOX = (964, 176)  # 道の幅
AREA_BOX = (964, 228)   # 面　積
MEMO = (964, 424)
ROAD = (255, 255, 192)
RED = (255, 0, 0)
# The panel's steps, in window pixels.
STEPS = (520, 706, 470, 130)
WITH_PANEL = (1014, 856)  # the panel before it grows to its steps


def board(x, y):
    return BOARD[0] + x, BOARD[1] + y


def dark_pixels(s, area):
    shot = s.shot()
    left, top, width, height = area
    return sum(1 for y in range(top, top + height, 2) for x in range(left, left + width, 2)
               if sum(s.window_pixel(x, y, shot)) < 200)


def drag(s, points):
    # One move at a time: a chain of moves reaches the program merged into its last.
    s.input([("move", *board(*points[0])), ("down", 1)])
    for x, y in points[1:]:
        s.input([("move", *board(x, y))])
    s.input([("up", 1)])
    s.wait_idle()


def main(exe, out):
    s = XSession()
    try:
        s.start(exe, "Zevrandt")
        s.xdotool("windowfocus", "--sync", s.window)
        s.wait_idle()
        for box in (WIDTH_BOX, AREA_BOX):
            s.input([("move", *box), ("click", 1)])
            s.wait_idle()
        # V0's right edge, at board x 630, pulled 60 px right: every road 120 px, 2 m, wide.
        drag(s, [(626, 250)] + [(626 + 5 * k, 250) for k in range(1, 13)])
        wait_for(lambda: s.window_pixel(*board(680, 250)) == ROAD, "roads 2 m wide", bound=15)
        # A red note: the area readout ringed, in the pen's first colour.
        s.input([("move", *MEMO), ("click", 1)])
        s.wait_idle()
        ring = [(round(74 + 58 * math.cos(2 * math.pi * k / 32)),
                 round(121 + 30 * math.sin(2 * math.pi * k / 32))) for k in range(35)]
        drag(s, ring)
        wait_for(lambda: s.window_pixel(*board(132, 121)) == RED, "the red note", bound=15)
        s.input([("move", *MEMO), ("click", 1)])
        s.wait_idle()
        s.xdotool("key", "F2")
        wait_for(lambda: s.xdotool("getwindowgeometry", s.window).find(
            "Geometry: %dx%d" % WITH_PANEL) >= 0, "the panel", bound=15)
        s.wait_idle()
        s.xdotool("type", "48")
        s.xdotool("key", "Return")
        wait_for(lambda: dark_pixels(s, STEPS) > 50, "the steps for 48", bound=15)
        # The readouts follow the pointer over the board; X screenshots leave the pointer out.
        s.input([("move", *board(300, 200))])
        s.wait_idle()
        subprocess.run(["import", "-display", s.display, "-window", s.window, "-depth", "8",
                        "-strip", out], env=s.env, check=True)
    finally:
        s.close()


if __name__ == "__main__":
    main(*sys.argv[1:3])
