#!/usr/bin/env python3
"""The window enlarged by half, as on a projector: roads wiggled back and forth by real pointer
input come back exactly to where they were grabbed, and a tiny area still reads as tiny."""

import sys

from xsession import XSession, check, run_checks, wait_for

SCALE = 1.5
BOARD = (8, 8)
BED = (192, 255, 192)
ROAD = (255, 255, 192)

def window(x, y):
    """Window pixel at the middle of board pixel (x, y)."""
    return int((BOARD[0] + x + 0.5) * SCALE), int((BOARD[1] + y + 0.5) * SCALE)


def main(exe, shot_path):
    s = XSession(screen="1920x1200x24")
    try:
        s.start(exe, "Zevrandt")
        s.xdotool("windowsize", s.window, 1521, 1050)
        wait_for(lambda: "1521x1050" in s.xdotool("getwindowgeometry", s.window),
                 "the window at 1521 x 1050")
        wait_for(lambda: s.window_pixel(*window(300, 420)) == ROAD, "the figure at scale 1.5")
        px = lambda x, y, shot=None: s.window_pixel(*window(x, y), shot)

        # H0 by its body, 8 window pixels down and back up, 25 times, released where it began.
        press = window(300, 420)
        moves = []
        for _ in range(25):
            moves += [("move", press[0], press[1] + 8), ("move", *press)]
        s.input([("move", *press), ("down", 1)] + moves + [("up", 1)])
        s.wait_idle(quiet=0.15)
        shot = s.shot()
        check(px(300, 395, shot) == BED and px(300, 404, shot) == ROAD
              and px(300, 455, shot) == ROAD and px(300, 465, shot) == BED,
              "H0 is back at 400..460 after 25 vertical wiggles")

        press = window(600, 300)
        moves = []
        for _ in range(25):
            moves += [("move", press[0] + 8, press[1]), ("move", *press)]
        s.input([("move", *press), ("down", 1)] + moves + [("up", 1)])
        s.wait_idle(quiet=0.15)
        shot = s.shot()
        check(px(565, 300, shot) == BED and px(574, 300, shot) == ROAD
              and px(625, 300, shot) == ROAD and px(635, 300, shot) == BED,
              "V0 is back at 570..630 after 25 sideways wiggles")

        # The crossing into corner A, the area readout shown, V0's right edge out to 628.
        s.input([("move", *window(600, 430)), ("down", 1), ("move", *window(100, 0)),
                 ("move", *window(0, 0)), ("up", 1)])
        wait_for(lambda: px(170, 300) == ROAD and px(300, 120) == ROAD, "the crossing in corner A")
        s.input([("move", *[int(v * SCALE) for v in (964, 228)]), ("click", 1)])
        s.input([("move", *window(205, 300)), ("down", 1), ("move", *window(400, 300)),
                 ("move", *window(623, 300)), ("up", 1), ("move", *window(820, 640))])
        wait_for(lambda: px(620, 300) == ROAD, "the width at 478")
        s.wait_idle(quiet=0.15)
        shot = s.shot()
        with open(shot_path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (shot.width, shot.height) + shot.data)
        check(s.running(), "the program is still running")
    finally:
        s.close()


if __name__ == "__main__":
    shot = sys.argv[2] if len(sys.argv) > 2 else "scaled.ppm"
    run_checks(lambda exe: main(exe, shot), "scaled window checks")
