#!/usr/bin/env python3
"""End-to-end check of the real program under Xvfb: the window, the figure's pixels, a drag, the
grid button, a road switched on, then a seeded storm of real X input, after which "初期画面" must
bring back the very same figure, memory must not have grown, and "終了" must end the program."""

import random

from xsession import XSession, check, run_checks, wait_for

CAPTION = "３.２次方程式   by Zevrandt"
BOARD = (8, 8, 901, 681)  # left, top, width, height in window pixels

WINDOW_GREEN = (128, 255, 128)
BED = (192, 255, 192)
ROAD = (255, 255, 192)
BLACK = (0, 0, 0)
GRID = (192, 192, 192)

# Control centres in window pixels.
INITIAL_SCREEN = (964, 40)
GRID_BUTTON = (972, 108)
AREA_BOX = (964, 228)
V1_BOX = (960, 320)
MEMO = (964, 424)
END = (976, 668)
END_RECT = (944, 648, 65, 41)


def board(x, y):
    return BOARD[0] + x, BOARD[1] + y


def pixel_is(s, xy, colour):
    return lambda: s.window_pixel(*xy) == colour


def storm_commands(rng, count):
    commands = []
    held = set()
    for _ in range(count):
        r = rng.random()
        if r < 0.70:
            x, y = rng.uniform(-10, 915), rng.uniform(-10, 695)
        elif r < 0.85:
            while True:
                x, y = rng.uniform(915, 1010), rng.uniform(0, 700)
                ex, ey, ew, eh = END_RECT
                if not (ex - 4 <= x <= ex + ew + 4 and ey - 4 <= y <= ey + eh + 4):
                    break
        else:
            x, y = rng.uniform(1014, 1270), rng.uniform(0, 1010)
        commands.append(("move", x, y))
        a = rng.random()
        button = 1 if rng.random() < 0.8 else rng.choice((2, 3))
        if a < 0.10 and button not in held:
            commands.append(("down", button))
            held.add(button)
        elif a < 0.20 and held:
            b = rng.choice(sorted(held))
            commands.append(("up", b))
            held.discard(b)
        elif a < 0.26 and not held and x > 915:
            commands.append(("click", 1))
    for b in sorted(held):
        commands.append(("up", b))
    return commands


def main(exe):
    s = XSession()
    try:
        s.start(exe, "Zevrandt")
        check(s.title() == CAPTION, f"caption is exactly {CAPTION!r} (got {s.title()!r})")
        check(s.size == (1014, 700), f"client area 1014 x 700 (got {s.size})")

        s.input([("move", *board(300, 200))])
        s.wait_idle()
        initial = s.shot()

        def at(x, y):
            return s.window_pixel(x, y, initial)
        check(at(1005, 5) == WINDOW_GREEN, "window background")
        check(at(*board(300, 200)) == BED, "bed fill")
        check(at(*board(600, 300)) == ROAD, "V0 body")
        check(at(*board(600, 430)) == ROAD, "crossing of V0 and H0 paved")
        check(at(*board(600, 400)) == ROAD, "mask over H0's top border inside V0")
        check(at(*board(300, 400)) == BLACK, "H0's top border outside V0")
        check(at(*board(628, 300)) == BLACK and at(*board(628, 400)) == BLACK,
              "V0's right border, also where it meets H0")
        check(at(*board(209, 200)) == GRID, "grid line across the bed")

        # Drag V0 by its body 100 px to the left: it moves to 470..530.
        s.input([("move", *board(600, 300)), ("down", 1)] +
                [("move", *board(600 - 10 * k, 300)) for k in range(1, 11)] + [("up", 1)])
        wait_for(pixel_is(s, board(600, 300), BED), "V0 to leave x 600", bound=15)
        check(s.window_pixel(*board(500, 300)) == ROAD, "V0 dragged to 470..530")

        # "方眼" hides the grid, a second click shows it again.
        s.input([("move", *GRID_BUTTON), ("click", 1)])
        wait_for(pixel_is(s, board(209, 200), BED), "the grid to hide", bound=15)
        s.input([("click", 1)])
        wait_for(pixel_is(s, board(209, 200), GRID), "the grid to show", bound=15)
        check(True, "grid toggles")

        # V1 goes 30 px left of V0: 380..440.
        s.input([("move", *V1_BOX), ("click", 1)])
        wait_for(pixel_is(s, board(410, 300), ROAD), "V1 to appear", bound=15)
        check(True, "V1 switched on beside V0")

        s.wait_idle()
        rss_before = s.rss_kib()

        rng = random.Random(20261222)
        for chunk in range(12):
            s.input(storm_commands(rng, 150))
            check(s.running(), f"still running after storm chunk {chunk + 1}")
            if not s.running():
                return
        s.wait_idle(bound=120)

        # Bring the figure back; memo mode and the grid are left as the storm left them.
        s.input([("move", *INITIAL_SCREEN), ("click", 1), ("move", *board(300, 200))])
        s.wait_idle()
        if s.window_pixel(*board(300, 200)) != BED:  # see-through bed: memo mode is on
            s.input([("move", *MEMO), ("click", 1), ("move", *board(300, 200))])
            s.wait_idle()
        if s.window_pixel(*board(209, 200)) != GRID:
            s.input([("move", *GRID_BUTTON), ("click", 1), ("move", *board(300, 200))])
            s.wait_idle()
        after = s.shot()
        ox, oy = s.origin
        same = initial.region(ox + BOARD[0], oy + BOARD[1], BOARD[2], BOARD[3]) == \
            after.region(ox + BOARD[0], oy + BOARD[1], BOARD[2], BOARD[3])
        check(same, "初期画面 restores the initial figure pixel for pixel")
        if not same:
            with open("e2e-after.ppm", "wb") as f:
                f.write(b"P6 %d %d 255\n" % (after.width, after.height) + after.data)

        rss_after = s.rss_kib()
        grown = rss_after - rss_before
        check(grown < 30 * 1024, f"resident memory grew by {grown} KiB (bound 30 MiB)")

        s.input([("move", *END), ("click", 1)])
        code = wait_for(lambda: s.app.poll() is not None and (s.app.returncode,), "the program to end",
                        bound=15)
        check(code == (0,), f"終了 ends the program (exit {code[0]})")
    finally:
        s.close()


if __name__ == "__main__":
    run_checks(main, "e2e")
