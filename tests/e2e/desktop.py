#!/usr/bin/env python3
"""End-to-end check of what the desktop sees of the real program under Xvfb: the window's icon
(_NET_WM_ICON, drawn from the program's SVG), and the options that only print text, which answer
with a display as without one."""

import re
import subprocess

from xsession import XSession, check, run_checks

# The SVG's corner and its bed, as the icon shows them.
ICON_GREEN = 0x80ff80
BED = 0xc0ffc0


def icons(prop):
    """The images of a _NET_WM_ICON value: width, height, then width x height ARGB cardinals."""
    values = [int(v) for v in re.findall(r"\d+", prop.split("=", 1)[1])] if "=" in prop else []
    out = {}
    while len(values) >= 2:
        w, h = values[0], values[1]
        out[(w, h)] = values[2:2 + w * h]
        values = values[2 + w * h:]
    return out


def main(exe):
    s = XSession()
    try:
        for option in ("--help", "--help-all", "--version"):
            answer = subprocess.run([exe, option], env=s.env, capture_output=True, text=True,
                                    timeout=30)
            check(answer.returncode == 0 and answer.stdout.strip() != "",
                  f"{option} prints and exits 0 with a display (exit {answer.returncode})")
        s.start(exe, "Zevrandt")
        prop = subprocess.run(["xprop", "-id", s.window, "-notype", "32c", "_NET_WM_ICON"], env=s.env,
                              capture_output=True, text=True).stdout
        images = icons(prop)
        check((32, 32) in images and (128, 128) in images,
              f"the window has an icon at 32 and 128 px (has {sorted(images)})")
        big = images.get((128, 128), [])
        if big:
            # On the ground at (100, 10), right of the blue title bar, and on the bed at (40, 50)
            # of the 128 px SVG.
            check(big[10 * 128 + 100] & 0xffffff == ICON_GREEN,
                  "the icon's ground is the SVG's green")
            check(big[50 * 128 + 40] & 0xffffff == BED, "the icon's bed is the SVG's bed colour")
    finally:
        s.close()


if __name__ == "__main__":
    run_checks(main, "desktop checks")
