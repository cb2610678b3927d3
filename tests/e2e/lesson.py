#!/usr/bin/env python3
"""Lesson files through a real X server: a lesson saved with Ctrl+S through the file dialog, the
program ended with 終了, and `kadan FILE` shows the board pixel for pixel; 終了 keeps the lesson as
前回の授業.kadan; a lesson killed with kill -9 comes back at the next start with a note."""

import os
import signal

from worked import BOARD, BOX, MEMO, RED, ROAD, Lesson, board
from xsession import XSession, check, check_comes, run_checks, wait_for

REST = board(860, 20)  # on the board, clear of the figure and of the grid's lines
# The rows of the board compared between runs; the note of a lesson brought back sits below.
COMPARED = (901, 630)


def board_pixels(s):
    s.input([("move", *REST)])
    s.wait_idle(quiet=0.2)
    return s.shot().region(s.origin[0] + BOARD[0], s.origin[1] + BOARD[1], *COMPARED)


def mark(lesson):
    lesson.drag((600, 300), (-120, 0))
    lesson.click(BOX[3])
    lesson.click(MEMO)
    lesson.drag((200, 600), (150, 10))
    lesson.click(MEMO)
    wait_for(lambda: lesson.px(275, 605) == RED, "the stroke", bound=15)
    wait_for(lambda: lesson.px(500, 300) == ROAD, "V0 moved", bound=15)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main(exe):
    data = os.path.abspath("data")
    path = os.path.abspath("lesson.kadan")
    previous = os.path.join(data, "kadan", "前回の授業.kadan")
    recovery = os.path.join(data, "kadan", "recovery.kadan")

    s = XSession()
    s.env["XDG_DATA_HOME"] = data
    try:
        s.start(exe, "Zevrandt")
        lesson = Lesson(s)
        s.xdotool("windowfocus", "--sync", s.window)
        mark(lesson)
        saved = board_pixels(s)

        s.xdotool("key", "--clearmodifiers", "ctrl+s")
        dialog = wait_for(lambda: s.xdotool("search", "--onlyvisible", "--name", "授業を保存"),
                          "the save dialog")
        s.xdotool("windowfocus", "--sync", dialog.split("\n")[0])
        s.xdotool("key", "ctrl+a")
        s.xdotool("type", "--delay", "10", path)
        s.xdotool("key", "Return")
        check_comes(lambda: os.path.exists(path), "Ctrl+S writes the file chosen in the dialog")
        check_comes(lambda: s.title().startswith("lesson.kadan - "), "the title names the file")
        check_comes(lambda: os.path.exists(recovery), "a recovery copy is kept during the lesson")

        lesson.click((964, 664))  # 終了
        check_comes(lambda: not s.running(), "終了 ends the program")
        check(os.path.exists(previous), "終了 keeps the lesson as 前回の授業.kadan")
        check(not os.path.exists(recovery), "a clean end leaves no recovery copy")

        s.start(exe, "Zevrandt", [path])
        s.xdotool("windowfocus", "--sync", s.window)
        check_comes(lambda: board_pixels(s) == saved, "kadan FILE shows the saved board pixel for pixel")
        check(s.title().startswith("lesson.kadan - "), "the title names the opened file")

        # The lesson goes on (V0 from 450 to 390, V1 switched on at 300), and the program is
        # killed mid-lesson.
        lesson.drag((480, 300), (-60, 0))
        lesson.click(BOX[1])
        wait_for(lambda: '"left": 300.0' in read(recovery), "the recovery copy of the last step",
                 bound=15)
        killed = board_pixels(s)
        check(killed != saved, "the lesson changed after the open")
        s.app.send_signal(signal.SIGKILL)
        s.app.wait()

        s.start(exe, "Zevrandt")
        check_comes(lambda: board_pixels(s) == killed, "after kill -9 the next start brings the lesson back")
        # The note's pale yellow in the board's bottom-left corner, where the board is white.
        shot = s.shot()
        check((255, 255, 192) in {lesson.px(x, 665, shot) for x in range(10, 200, 10)},
              "a note on the board says the lesson was brought back")
        check(s.running(), "the program is still running")
    finally:
        s.close()


if __name__ == "__main__":
    run_checks(main, "lesson file checks")
