"""A private X server with the real program in it, driven by xdotool and read back by screenshots.

Every wait is on a condition (the window mapped, a pixel changed, the process idle) with a generous
bound; nothing sleeps for a fixed time to synchronise."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


class Timeout(AssertionError):
    pass


def wait_for(condition, what, bound=30.0, step=0.02):
    deadline = time.monotonic() + bound
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"timed out after {bound:.0f} s waiting for {what}")
        time.sleep(step)


# The checks of one script: each printed as it runs, the failed ones kept for the exit status.
failures = []


def check(condition, name):
    print(("ok   " if condition else "FAIL ") + name)
    if not condition:
        failures.append(name)


def check_comes(condition, name, bound=15):
    """Checks that `condition` comes true within `bound` seconds."""
    try:
        wait_for(condition, name, bound=bound)
        check(True, name)
    except AssertionError:
        check(False, name)


def run_checks(main, what):
    """Runs `main` on the program named on the command line, then reports the time and fails the
    script when a check failed."""
    start = time.monotonic()
    main(sys.argv[1])
    print(f"{what} finished in {time.monotonic() - start:.1f} s")
    if failures:
        print(f"{len(failures)} checks failed")
        sys.exit(1)


class Screenshot:
    def __init__(self, ppm: bytes):
        # P6 header: magic, width, height, maxval, then raw RGB bytes.
        parts = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        self.width, self.height = int(parts.group(1)), int(parts.group(2))
        self.data = ppm[parts.end():]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def region(self, left, top, width, height):
        rows = []
        for y in range(top, top + height):
            i = 3 * (y * self.width + left)
            rows.append(self.data[i:i + 3 * width])
        return b"".join(rows)


class XSession:
    def __init__(self, screen="1280x1024x24"):
        # Xvfb picks a display that no other server holds and writes its number to the pipe, so
        # two runs side by side never drive each other's server.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                                      "-nolisten", "tcp"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise AssertionError(f"Xvfb did not start (exit {self.xvfb.wait()})")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.screen = tuple(int(v) for v in screen.split("x")[:2])
        self.env = dict(os.environ, DISPLAY=self.display)
        # A data folder of its own: the program keeps a recovery copy of the lesson there, and a
        # session that kills it must not hand its lesson to the next, nor touch the user's own.
        self.data_home = tempfile.mkdtemp(prefix="kadan-data-")
        self.env["XDG_DATA_HOME"] = self.data_home
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("QT_QPA_PLATFORM", None)
        # The program keeps the teacher's choices (the strip of touch buttons) in the user's
        # settings; a run of the checks starts from none and leaves the developer's own alone.
        self.config = tempfile.mkdtemp(prefix="kadan-e2e-config-")
        self.env["XDG_CONFIG_HOME"] = self.config
        self.app = None

        def answers():
            # A server that died after naming its display is ours no longer; never wait on it.
            if self.xvfb.poll() is not None:
                raise AssertionError(f"Xvfb exited ({self.xvfb.returncode}) before it answered")
            return self.run_ok(["xdotool", "getdisplaygeometry"])
        try:
            wait_for(answers, "the X server")
        except BaseException:
            self.close()
            raise

    def run_ok(self, cmd):
        return subprocess.run(cmd, env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def xdotool(self, *args):
        out = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                             text=True)
        return out.stdout.strip()

    def start(self, exe, title_regex, args=()):
        self.app = subprocess.Popen([exe, *args], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE)
        self.window = wait_for(
            lambda: self.xdotool("search", "--onlyvisible", "--name", title_regex).split("\n")[0],
            "the window to be mapped")
        geometry = self.xdotool("getwindowgeometry", self.window)
        pos = re.search(r"Position: (\d+),(\d+)", geometry)
        size = re.search(r"Geometry: (\d+)x(\d+)", geometry)
        self.origin = (int(pos.group(1)), int(pos.group(2)))
        self.size = (int(size.group(1)), int(size.group(2)))

    def title(self):
        return self.xdotool("getwindowname", self.window)

    def shot(self):
        ppm = subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "ppm:-"],
                             env=self.env, capture_output=True).stdout
        return Screenshot(ppm)

    def window_pixel(self, x, y, shot=None):
        shot = shot or self.shot()
        return shot.pixel(self.origin[0] + x, self.origin[1] + y)

    def to_screen(self, x, y):
        # The pointer cannot leave the screen; positions beyond it land on its edge.
        return (min(max(self.origin[0] + int(x), 0), self.screen[0] - 1),
                min(max(self.origin[1] + int(y), 0), self.screen[1] - 1))

    def input(self, commands):
        """Runs one xdotool invocation with a chain of commands (positions in window pixels)."""
        args = []
        for c in commands:
            if c[0] == "move":
                args += ["mousemove", *self.to_screen(c[1], c[2])]
            elif c[0] in ("down", "up", "click"):
                args += ["mouse" + c[0] if c[0] != "click" else "click", c[1]]
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def running(self):
        return self.app.poll() is None

    def cpu_ticks(self):
        with open(f"/proc/{self.app.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])

    def rss_kib(self):
        with open(f"/proc/{self.app.pid}/status") as f:
            return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))

    def wait_idle(self, quiet=0.3, bound=30.0):
        """Waits until the program has used no CPU for `quiet` seconds."""
        last = [self.cpu_ticks(), time.monotonic()]

        def idle():
            now = self.cpu_ticks()
            if now != last[0]:
                last[0], last[1] = now, time.monotonic()
                return False
            return time.monotonic() - last[1] >= quiet
        wait_for(idle, "the program to be idle", bound=bound)

    def close(self):
        if self.app and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        if self.xvfb.poll() is None:
            self.xvfb.kill()
        self.xvfb.wait()
        shutil.rmtree(self.config, ignore_errors=True)
        shutil.rmtree(self.data_home, ignore_errors=True)
