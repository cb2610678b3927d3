#!/usr/bin/env python3
"""Takes the picture that the software-centre listing shows: the real program under its own Xvfb,
with the area readout and a second vertical road switched on, saved as a PNG of the window alone.

    python3 scripts/screenshot.py build/release/kadan data/screenshot.png"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xsession import XSession, wait_for  # noqa: E402

# Control centres and an idle pointer spot, in window pixels.
AREA_BOX = (964, 228)
V1_BOX = (960, 320)
# The readouts follow the pointer over the board; X screenshots leave the pointer out.
ON_BOARD = (308, 208)
ROAD = (255, 255, 192)


def main(exe, out):
    s = XSession()
    try:
        s.start(exe, "Zevrandt")
        s.input([("move", *ON_BOARD)])
        s.wait_idle()
        for box in (AREA_BOX, V1_BOX):
            s.input([("move", *box), ("click", 1)])
            s.wait_idle()
        s.input([("move", *ON_BOARD)])
        # V1 lands 30 px left of V0, at board x 480..540 (the board starts at window x 8).
        wait_for(lambda: s.window_pixel(8 + 510, 8 + 300) == ROAD, "the second road", bound=15)
        s.wait_idle()
        subprocess.run(["import", "-display", s.display, "-window", s.window, "-depth", "8",
                        "-strip", out], env=s.env, check=True)
    finally:
        s.close()


if __name__ == "__main__":
    main(*sys.argv[1:3])
