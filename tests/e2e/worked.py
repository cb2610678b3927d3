#!/usr/bin/env python3
"""The lesson's worked examples through a real X server and real pointer input: drags of roads,
edges and crossings, road selection, even spacing and the memo pen, each checked on screenshots."""


from xsession import XSession, check, run_checks, wait_for

BOARD = (8, 8)
BED = (192, 255, 192)
ROAD = (255, 255, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED, BLUE = (255, 0, 0), (0, 0, 255)

INITIAL_SCREEN = (964, 40)
EVEN = (964, 360)
MEMO = (964, 424)
MEMO_CLEAR = (964, 576)
PEN = {"red": (972, 460), "blue": (972, 484), "black": (972, 508), "eraser": (972, 540)}
BOX = {1: (960, 320), 2: (928, 320), 3: (992, 296), 4: (992, 272)}


def board(x, y):
    return BOARD[0] + x, BOARD[1] + y


class Lesson:
    def __init__(self, s):
        self.s = s

    def px(self, x, y, shot=None):
        return self.s.window_pixel(*board(x, y), shot)

    def click(self, xy):
        self.s.input([("move", *xy), ("click", 1)])

    def drag(self, start, delta, steps=10, button=1):
        x, y = start
        dx, dy = delta
        moves = [("move", *board(x + dx * k / steps, y + dy * k / steps)) for k in range(1, steps + 1)]
        self.s.input([("move", *board(x, y)), ("down", button)] + moves + [("up", button)])

    def settle(self):
        self.s.wait_idle(quiet=0.15)
        return self.s.shot()

    def reset(self):
        self.click(INITIAL_SCREEN)
        self.s.input([("move", *board(300, 250))])
        wait_for(lambda: self.px(600, 300) == ROAD and self.px(300, 420) == ROAD,
                 "the initial figure", bound=15)


def vertical_road(shot, lesson, left, width=60, border=4, y=250):
    """A vertical road from `left` for `width` columns: its border bands and its fill."""
    half = border // 2
    near = (lesson.px(left, y, shot) == BLACK and lesson.px(left - half - 1, y, shot) != BLACK
            and lesson.px(left - half + border, y, shot) == ROAD)
    if width is None:  # the far side touches another road
        return near
    return (near and lesson.px(left + width - 1, y, shot) == BLACK
            and lesson.px(left + width - 1 - half + border, y, shot) != BLACK)


def horizontal_road(shot, lesson, top, height=60, border=4, x=300):
    half = border // 2
    return (lesson.px(x, top, shot) == BLACK and lesson.px(x, top - half - 1, shot) != BLACK
            and lesson.px(x, top - half + border, shot) == ROAD
            and lesson.px(x, top + height - 1, shot) == BLACK
            and lesson.px(x, top + height - 1 - half + border, shot) != BLACK)


def expect(lesson, name, roads, bound=15):
    """roads: list of ('v'|'h', position, width, border[, probe])."""
    def holds():
        shot = lesson.s.shot()
        for r in roads:
            kind, pos, size, border = r[:4]
            probe = r[4] if len(r) > 4 else None
            ok = (vertical_road(shot, lesson, pos, size, border, **({"y": probe} if probe else {}))
                  if kind == "v" else
                  horizontal_road(shot, lesson, pos, size, border, **({"x": probe} if probe else {})))
            if not ok:
                return False
        return True
    try:
        wait_for(holds, name, bound=bound)
        check(True, name)
    except AssertionError:
        check(False, name)


def drags(lesson):
    cases = [
        ("V0 alone, -500: stops at the bed's left edge 150", (600, 300), (-500, 0), [("v", 150, 60, 4)]),
        ("V0 alone, +300: stops at 690", (600, 300), (300, 0), [("v", 690, 60, 4)]),
        ("H0 alone, +300: stops at 520", (300, 420), (0, 300), [("h", 520, 60, 4)]),
        ("crossing (+300, +300): 690 and 520", (600, 430), (300, 300),
         [("v", 690, 60, 4), ("h", 520, 60, 4)]),
        ("crossing (-500, -500): 150 and 100", (600, 430), (-500, -500),
         [("v", 150, 60, 4, 300), ("h", 100, 60, 4, 400)]),
        ("crossing (+30, 0): 600, H0 stays", (600, 430), (30, 0), [("v", 600, 60, 4), ("h", 400, 60, 4)]),
        ("left edge of V0, -20: V0 550..630, H0 380..460", (575, 300), (-20, 0),
         [("v", 550, 80, 4), ("h", 380, 80, 4)]),
        ("top edge of H0, -20: the same", (300, 405), (0, -20), [("v", 550, 80, 4), ("h", 380, 80, 4)]),
        ("right edge of V0, +20: V0 570..650, H0 400..480", (625, 300), (20, 0),
         [("v", 570, 80, 4), ("h", 400, 80, 4)]),
        ("bottom edge of H0, +20: the same", (300, 455), (0, 20), [("v", 570, 80, 4), ("h", 400, 80, 4)]),
        ("a press between V0's body and its right edge grabs nothing", (618, 300), (-100, 0),
         [("v", 570, 60, 4), ("h", 400, 60, 4)]),
    ]
    for name, start, delta, roads in cases:
        lesson.reset()
        lesson.drag(start, delta)
        expect(lesson, name, roads)


def selection(lesson):
    lesson.reset()
    lesson.click(BOX[1])
    expect(lesson, "V1 switched on at 480", [("v", 480, 60, 2), ("v", 570, 60, 4)])
    lesson.drag((600, 300), (-100, 0))
    expect(lesson, "V0 onto V1 stops at 539", [("v", 539, 60, 4)])
    lesson.reset()
    lesson.click(BOX[1])
    lesson.drag((500, 300), (50, 0))
    expect(lesson, "V1 +50 stops touching V0 at 510", [("v", 510, None, 2, 250), ("v", 570, 60, 4)])
    lesson.click(EVEN)
    expect(lesson, "均等 with V1 on: V0 570, V1 270, H0 310",
           [("v", 570, 60, 4), ("v", 270, 60, 2), ("h", 310, 60, 4, 200)])
    lesson.reset()
    for k in (2, 3, 4):
        lesson.click(BOX[k])
    expect(lesson, "V2 at 180, H1 at 310, H2 at 130",
           [("v", 180, 60, 2, 270), ("h", 310, 60, 2, 300), ("h", 130, 60, 2, 300)])
    lesson.click(BOX[1])
    lesson.click(EVEN)
    expect(lesson, "均等 with all roads: V 620, 420, 220; H 470, 310, 150",
           [("v", 620, 60, 4, 250), ("v", 420, 60, 2, 250), ("v", 220, 60, 2, 250),
            ("h", 470, 60, 4, 350), ("h", 310, 60, 2, 350), ("h", 150, 60, 2, 350)])
    lesson.click(BOX[2])
    wait_for(lambda: lesson.px(250, 250) == BED, "V2 to be hidden", bound=15)
    check(True, "clearing V2's box hides it")


def memo(lesson):
    lesson.reset()
    lesson.click(MEMO)
    # Below the bed, clear of the letters and of the grid rows 579 and 639.
    lesson.drag((300, 610), (100, 0))
    lesson.click(PEN["blue"])
    lesson.drag((300, 625), (100, 0))
    lesson.click(PEN["black"])
    lesson.drag((300, 655), (100, 0))
    wait_for(lambda: lesson.px(350, 655) == BLACK, "the black stroke", bound=15)
    shot = lesson.settle()
    check([lesson.px(350, y, shot) for y in range(607, 614)] ==
          [WHITE] + [RED] * 5 + [WHITE], "a red stroke 5 px wide")
    check(lesson.px(350, 625, shot) == BLUE, "a blue stroke")
    # Across the bed the stroke shows while memo mode is on.
    lesson.click(PEN["red"])
    lesson.drag((250, 200), (60, 0))
    wait_for(lambda: lesson.px(280, 200) == RED, "a stroke across the see-through bed", bound=15)
    check(True, "a stroke across the bed shows in memo mode")
    lesson.drag((600, 300), (-100, 0))
    shot = lesson.settle()
    check(vertical_road(shot, lesson, 570), "no road moves in memo mode")
    lesson.click(PEN["eraser"])
    lesson.drag((290, 625), (120, 0))
    wait_for(lambda: lesson.px(350, 625) == WHITE, "the eraser to wipe the blue stroke", bound=15)
    shot = lesson.settle()
    check(lesson.px(350, 610, shot) == WHITE and lesson.px(350, 655, shot) == BLACK,
          "the eraser wipes what it passes and nothing else")
    lesson.click(MEMO)
    shot = lesson.settle()
    check(lesson.px(350, 655, shot) == BLACK, "strokes stay when memo mode goes off")
    check(lesson.px(280, 200, shot) == BED, "the opaque bed covers the stroke under it again")
    lesson.drag((600, 300), (-100, 0))
    expect(lesson, "roads drag again after memo mode", [("v", 470, 60, 4)])
    lesson.click(MEMO)
    lesson.click(MEMO_CLEAR)
    wait_for(lambda: lesson.px(350, 655) == WHITE, "ﾒﾓｸﾘｱ to wipe the strokes", bound=15)
    check(True, "ﾒﾓｸﾘｱ wipes every stroke")
    lesson.click(MEMO)


def main(exe):
    s = XSession()
    try:
        s.start(exe, "Zevrandt")
        lesson = Lesson(s)
        drags(lesson)
        selection(lesson)
        memo(lesson)
        check(s.running(), "the program is still running")
    finally:
        s.close()


if __name__ == "__main__":
    run_checks(main, "worked examples")
