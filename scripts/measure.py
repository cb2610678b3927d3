"""Kadan against the floor program, taking turns on one private X server (see scripts/measure.sh).

Start-up is the time from exec to the first complete frame: the window's pixels on the screen equal
those of the settled window, read straight from the X server. Resident memory is read once that
frame is up and the program has gone idle. The drag is 2,000 paced pointer moves holding the road.
The X server, the window and the idle waits are those of the end-to-end tests."""

import ctypes
import os
import re
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from xsession import XSession, wait_for  # noqa: E402

# Stopped by the shell: leave through the finally blocks, which end the program and the server.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

BOUND_S = 60.0
# Window-relative press point: the board sits at (8, 8) and (600, 300) on the board is inside the
# body of the first vertical road (570..630 wide, 100..580 high) in both programs.
PRESS = (8 + 600, 8 + 300)
MOVES = 2000
# Back and forth by up to 4 px; no two neighbours are equal, so every step is a real motion.
WIGGLE = [1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3, -2, -1, 0]
# The moves come at a mouse's pace, not as a flood: Qt's xcb plugin merges motion events that queue
# up faster than the program takes them, so a flood would measure how many moves each program gets
# to skip instead of the cost of following them.
GAP_S = float(os.environ.get("MEASURE_MOVE_GAP_MS", "2")) / 1000.0
TICK_MS = 1000.0 / os.sysconf("SC_CLK_TCK")
# Between two reads of the screen while waiting for the first frame; a read itself takes a few ms.
FRAME_POLL_S = 0.0005


class XImage(ctypes.Structure):
    pass


_DESTROY = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))
XImage._fields_ = [
    ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
    ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
    ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
    ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
    ("create_image", ctypes.c_void_p), ("destroy_image", _DESTROY)]


class Screen:
    """Reads rectangles of the screen straight from the X server, fast enough to poll."""

    def __init__(self, display):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise AssertionError(f"cannot open display {display}")
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def grab(self, left, top, width, height):
        z_pixmap, all_planes = 2, (1 << 64) - 1
        image = self.x.XGetImage(self.dpy, self.root, left, top, width, height, all_planes,
                                 z_pixmap)
        if not image:
            raise AssertionError("XGetImage failed")
        try:
            return ctypes.string_at(image.contents.data,
                                    image.contents.bytes_per_line * image.contents.height)
        finally:
            image.contents.destroy_image(image)

    def close(self):
        self.x.XCloseDisplay(self.dpy)


def fail(message):
    print(f"measure: {message}", file=sys.stderr)
    sys.exit(1)


class Program:
    def __init__(self, name, binary, pattern):
        self.name, self.binary, self.pattern = name, binary, pattern
        self.origin = self.size = self.frame = None


def visible(session, pattern):
    return session.xdotool("search", "--onlyvisible", "--name", pattern) != ""


def stop(session, prog):
    app = session.app
    if app is None or app.poll() is not None:
        return
    app.terminate()
    try:
        app.wait(timeout=BOUND_S)
    except subprocess.TimeoutExpired:
        app.kill()
        app.wait()
    # The next launch must not see this one's window.
    wait_for(lambda: not visible(session, prog.pattern), f"{prog.name}'s window to go",
             bound=BOUND_S)


def learn_frame(session, screen, prog):
    """A first launch, not counted: the settled window is the frame later launches wait for. It
    also fills the page and font caches."""
    session.start(prog.binary, prog.pattern)
    try:
        prog.origin, prog.size = session.origin, session.size
        session.wait_idle(bound=BOUND_S)
        prog.frame = screen.grab(*prog.origin, *prog.size)
        if screen.grab(*prog.origin, *prog.size) != prog.frame:
            fail(f"{prog.name}: the settled window still changes")
    finally:
        stop(session, prog)


def run_once(session, screen, prog):
    t0 = time.monotonic()
    session.app = subprocess.Popen([prog.binary], env=session.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def first_frame():
            if session.app.poll() is not None:
                fail(f"{prog.name} exited with {session.app.returncode} before its first frame")
            return screen.grab(*prog.origin, *prog.size) == prog.frame
        wait_for(first_frame, f"{prog.name}'s first complete frame", bound=BOUND_S,
                 step=FRAME_POLL_S)
        startup_ms = (time.monotonic() - t0) * 1000.0

        session.wait_idle(bound=BOUND_S)
        rss = session.rss_kib()

        # The pointer goes to the press point first and the program settles, so the hover there
        # is not counted.
        x0, y0 = prog.origin[0] + PRESS[0], prog.origin[1] + PRESS[1]
        session.xdotool("mousemove", x0, y0)
        session.wait_idle(bound=BOUND_S)
        before = session.cpu_ticks()
        chain = ["mousedown", "1"]
        for i in range(MOVES):
            chain += ["mousemove", x0 + WIGGLE[i % len(WIGGLE)], y0]
            if GAP_S > 0:
                chain += ["sleep", f"{GAP_S:g}"]
        chain += ["mouseup", "1"]
        session.xdotool(*chain)
        session.wait_idle(bound=BOUND_S)
        drag_ms = (session.cpu_ticks() - before) * TICK_MS
    finally:
        stop(session, prog)
    return {"startup": startup_ms, "rss": rss / 1024.0, "drag": drag_ms}


def main():
    rounds, kadan, floor = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    programs = {"kadan": Program("kadan", kadan, "Zevrandt"),
                "floor": Program("floor", floor, "^floor$")}
    session = XSession()
    screen = None
    try:
        screen = Screen(session.display)
        print(f"measure: {rounds} rounds on Xvfb {session.display} "
              f"({session.screen[0]}x{session.screen[1]}), {os.cpu_count()} CPUs, "
              f"drag moves {GAP_S * 1000:g} ms apart")
        for prog in programs.values():
            print(f"  {prog.name}: {prog.binary}")
            learn_frame(session, screen, prog)

        results = {name: [] for name in programs}
        for r in range(rounds):
            order = ["kadan", "floor"] if r % 2 == 0 else ["floor", "kadan"]
            line = []
            for name in order:
                m = run_once(session, screen, programs[name])
                results[name].append(m)
                line.append(f"{name} {m['startup']:6.1f} ms {m['rss']:6.1f} MiB "
                            f"{m['drag']:5.0f} ms")
            print(f"round {r + 1:2}: " + "  |  ".join(line), flush=True)
    finally:
        if screen:
            screen.close()
        session.close()

    print()
    print(f"{f'medians of {rounds} rounds':<36} {'kadan':>9} {'floor':>9} {'kadan/floor':>12}"
          f"   (kadan min..max; floor min..max)")
    for key, label, d in [("startup", "start-up to first full frame (ms)", 1),
                          ("rss", "RSS when idle (MiB)", 1),
                          ("drag", f"CPU for {MOVES} drag moves (ms)", 0)]:
        k = [m[key] for m in results["kadan"]]
        f = [m[key] for m in results["floor"]]
        mk, mf = statistics.median(k), statistics.median(f)
        ratio = f"{mk / mf:12.2f}" if mf > 0 else f"{'-':>12}"
        spread = f"({min(k):.{d}f}..{max(k):.{d}f}; {min(f):.{d}f}..{max(f):.{d}f})"
        print(f"{label:<36} {mk:9.{d}f} {mf:9.{d}f} {ratio}   {spread}")
    print(f"(CPU time is counted in {TICK_MS:.0f} ms ticks)")


if __name__ == "__main__":
    main()
