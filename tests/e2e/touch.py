#!/usr/bin/env python3
"""The strip of touch buttons through a real X server: --touch puts it below an untouched layout,
式 opens the panel with the cursor in the field, この幅にする widens the roads, 元に戻す and やり直す
take it back and set it again, and F9 hides the strip."""

from equation import dark_pixels, size
from worked import BED, BOARD, ROAD
from xsession import XSession, check, check_comes, run_checks

LAYOUT = (1014, 700)
WITH_STRIP = (1014, 768)  # the strip: 68 px below the layout
WITH_BOTH = (1014, 924)  # and the panel below the strip: 156 more
GREEN = (128, 255, 128)
# The middle of each strip button, 96 x 60 at the top 704, in window pixels.
UNDO = (56, 734)
REDO = (160, 734)
EQUATION = (288, 734)
# この幅にする: 226, 50 inside the panel, which starts at (8, 768) below the strip.
APPLY = (8 + 226 + 90, 768 + 50 + 17)
STEPS = (520, 774, 470, 130)


def board_px(s, x, y, shot=None):
    return s.window_pixel(BOARD[0] + x, BOARD[1] + y, shot)


def layout_pixels(s):
    return s.shot().region(s.origin[0], s.origin[1], *LAYOUT)


def click(s, at):
    s.input([("move", *at), ("click", 1)])


def main(exe):
    plain = XSession()
    try:
        plain.start(exe, "Zevrandt")
        plain.wait_idle()
        check(size(plain) == LAYOUT, "without --touch the window keeps its own 1014 x 700")
        before = layout_pixels(plain)
    finally:
        plain.close()

    s = XSession()
    try:
        s.start(exe, "Zevrandt", ("--touch",))
        s.xdotool("windowfocus", "--sync", s.window)
        s.wait_idle()
        check(size(s) == WITH_STRIP, "--touch grows the window by the strip")
        check(layout_pixels(s) == before, "the layout above the strip keeps every pixel")
        shot = s.shot()
        check(s.window_pixel(*UNDO, shot) != GREEN and s.window_pixel(4, 734, shot) == GREEN,
              "a button stands on the strip, the window's green beside it")

        click(s, EQUATION)
        check_comes(lambda: size(s) == WITH_BOTH, "式 opens the panel below the strip")
        s.wait_idle()
        # No click in the field: 式 put the cursor there.
        s.xdotool("type", "48")
        s.xdotool("key", "Return")
        check_comes(lambda: dark_pixels(s, STEPS) > 50, "the steps for S = 48")

        click(s, APPLY)
        check_comes(lambda: board_px(s, 670, 250) == ROAD, "この幅にする widens V0 to 570..690")
        click(s, UNDO)
        check_comes(lambda: board_px(s, 670, 250) == BED, "元に戻す takes the width back")
        click(s, REDO)
        check_comes(lambda: board_px(s, 670, 250) == ROAD, "やり直す sets it again")

        # The panel has grown with its steps; the strip's 68 px go, the rest stays.
        width, height = size(s)
        s.xdotool("key", "F9")
        check_comes(lambda: size(s) == (width, height - 68), "F9 hides the strip; the panel stays")
        check(s.running(), "the program is still running")
    finally:
        s.close()


if __name__ == "__main__":
    run_checks(main, "touch strip checks")
