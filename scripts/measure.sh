#!/usr/bin/env bash
# Measures Kadan against the floor program (tools/floor: the same window, bed and one draggable road
# in the least Qt Widgets code) in one run on a private Xvfb, the two taking turns, and prints the
# medians of three figures with the ratio kadan/floor:
#   start-up  time from exec to the first visible window with the program's caption
#   RSS       VmRSS once the window is up and the process has gone idle
#   drag CPU  utime+stime spent following 2,000 pointer moves while the left button holds a road
#
# Usage: scripts/measure.sh [ROUNDS] [KADAN]       (in either order; ROUNDS defaults to 10)
#   KADAN  the Kadan binary; default $KADAN, else build/release/kadan
#   FLOOR  (environment) the floor binary; default build/release/tools/floor/kadan_floor
#   MEASURE_MOVE_GAP_MS  (environment) xdotool's pause between two drag moves,
#                        default 2 (0: a flood)
# Needs Xvfb, xdotool and python3. Build both with: cmake --preset release && cmake --build --preset release
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

rounds=10
kadan="${KADAN:-$root/build/release/kadan}"
for arg in "$@"; do
    case "$arg" in
        -h | --help)
            awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
            exit 0
            ;;
        *[!0-9]* | '') kadan="$arg" ;;
        *) rounds="$arg" ;;
    esac
done
floor="${FLOOR:-$root/build/release/tools/floor/kadan_floor}"

for tool in Xvfb xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "measure: $tool not found (scripts/install-deps.sh installs Xvfb and xdotool)" >&2
        exit 1
    fi
done
for bin in "$kadan" "$floor"; do
    if [[ ! -x "$bin" ]]; then
        echo "measure: no program at $bin; build it first (or pass KADAN / FLOOR)" >&2
        exit 1
    fi
done
if ((rounds < 1)); then
    echo "measure: ROUNDS must be at least 1" >&2
    exit 1
fi

work="$(mktemp -d)"
chmod 700 "$work"
xvfb_pid=""
py_pid=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    # The measuring script first, so that it ends the program it has running.
    if [[ -n "$py_pid" ]]; then
        kill "$py_pid" 2>/dev/null || true
        wait "$py_pid" 2>/dev/null || true
    fi
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display of our own: the first free one from :93 up. A display taken between the lock check and
# Xvfb's start makes that Xvfb exit, and the next number is tried.
display=""
for n in $(seq 93 160); do
    [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    deadline=$((SECONDS + 30))
    while kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS < deadline)); do
        if DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1; then
            display=":$n"
            break
        fi
    done
    [[ -n "$display" ]] && break
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
if [[ -z "$display" ]]; then
    echo "measure: could not start Xvfb on any display from :93 to :160" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

echo "measure: $rounds rounds on Xvfb $display (1280x1024x24), $(nproc) CPUs," \
    "drag moves ${MEASURE_MOVE_GAP_MS:-2} ms apart"
echo "  kadan: $kadan"
echo "  floor: $floor"

env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
    python3 - "$rounds" "$kadan" "$floor" <<'PY' &
import os
import re
import signal
import statistics
import subprocess
import sys
import time

# Stopped by the shell's clean-up: leave through the finally blocks, which end the program.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

ROUNDS = int(sys.argv[1])
PROGRAMS = {
    # name: (binary, caption pattern for xdotool --name)
    "kadan": (sys.argv[2], "Zevrandt"),
    "floor": (sys.argv[3], "^floor$"),
}
# Window-relative press point: the board sits at (8, 8) and (600, 300) on the board is inside the
# body of the first vertical road (570..630 wide, 100..580 high) in both programs.
PRESS = (8 + 600, 8 + 300)
MOVES = 2000
# Back and forth by up to 4 px; no two neighbours are equal, so every step is a real motion.
WIGGLE = [1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3, -2, -1, 0]
# The moves come at a mouse's pace, not as a flood: Qt's xcb plugin merges motion events that queue
# up faster than the program takes them, so a flood would measure how many moves each program gets
# to skip (the floor handles about 220 of 2,000) instead of the cost of following them. At 2 ms
# apart both programs take every move on a 15-CPU machine under Xvfb.
GAP_S = float(os.environ.get("MEASURE_MOVE_GAP_MS", "2")) / 1000.0
TICK_MS = 1000.0 / os.sysconf("SC_CLK_TCK")
QUIET_S = 0.3   # no CPU used for this long counts as idle
POLL_S = 0.005  # sampling interval of the idle test (not a synchronisation point)
BOUND_S = 60.0  # upper bound of every wait


def fail(message):
    print(f"measure: {message}", file=sys.stderr)
    sys.exit(1)


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime, all threads


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    fail(f"no VmRSS for {pid}")


def xdotool(*args, check=True):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    if check and r.returncode != 0:
        fail(f"xdotool {' '.join(args[:3])} ...: {r.stderr.strip()}")
    return r


def visible_windows(pattern):
    r = xdotool("search", "--onlyvisible", "--name", pattern, check=False)
    return r.stdout.split()


def wait_idle(proc, what):
    """Waits until the process has used no CPU for QUIET_S, within BOUND_S."""
    deadline = time.monotonic() + BOUND_S
    last = cpu_ticks(proc.pid)
    changed = time.monotonic()
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            fail(f"{what}: the program exited with {proc.returncode}")
        time.sleep(POLL_S)
        now_ticks = cpu_ticks(proc.pid)
        now = time.monotonic()
        if now_ticks != last:
            last, changed = now_ticks, now
        elif now - changed >= QUIET_S:
            return last
    fail(f"{what}: still busy after {BOUND_S:.0f} s")


def stop(proc, pattern):
    proc.terminate()
    try:
        proc.wait(timeout=BOUND_S)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    # The next launch must not see this one's window.
    deadline = time.monotonic() + BOUND_S
    while visible_windows(pattern):
        if time.monotonic() > deadline:
            fail(f"the window {pattern!r} stayed after its program ended")


def run_once(name):
    binary, pattern = PROGRAMS[name]
    t0 = time.monotonic()
    proc = subprocess.Popen([binary], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        # (a) exec to first visible window, polled without pause.
        deadline = t0 + BOUND_S
        while True:
            windows = visible_windows(pattern)
            if windows:
                startup_ms = (time.monotonic() - t0) * 1000.0
                break
            if proc.poll() is not None:
                fail(f"{name} exited with {proc.returncode} before showing its window")
            if time.monotonic() > deadline:
                fail(f"{name}: no visible window {pattern!r} after {BOUND_S:.0f} s")
        wid = windows[0]

        # (b) resident memory once settled.
        wait_idle(proc, f"{name} after start-up")
        rss = rss_kib(proc.pid)

        # (c) CPU for a drag of MOVES moves. The pointer goes to the press point first and the
        # program settles, so the hover there is not counted.
        geometry = xdotool("getwindowgeometry", "--shell", wid).stdout
        pos = dict(re.findall(r"^(\w+)=(\d+)$", geometry, re.M))
        x0, y0 = int(pos["X"]) + PRESS[0], int(pos["Y"]) + PRESS[1]
        xdotool("mousemove", str(x0), str(y0))
        before = wait_idle(proc, f"{name} before the drag")
        chain = ["mousedown", "1"]
        for i in range(MOVES):
            chain += ["mousemove", str(x0 + WIGGLE[i % len(WIGGLE)]), str(y0)]
            if GAP_S > 0:
                chain += ["sleep", f"{GAP_S:g}"]
        chain += ["mouseup", "1"]
        xdotool(*chain)
        after = wait_idle(proc, f"{name} after the drag")
        drag_ms = (after - before) * TICK_MS
    finally:
        if proc.poll() is None:
            stop(proc, pattern)
    return {"startup": startup_ms, "rss": rss / 1024.0, "drag": drag_ms}


FIGURES = [
    # key, label, decimals
    ("startup", "start-up to visible window (ms)", 1),
    ("rss", "RSS when idle (MiB)", 1),
    ("drag", f"CPU for {MOVES} drag moves (ms)", 0),
]

# One launch of each first, not counted: it fills the page and font caches for both.
for name in PROGRAMS:
    run_once(name)

results = {name: [] for name in PROGRAMS}
for r in range(ROUNDS):
    order = ["kadan", "floor"] if r % 2 == 0 else ["floor", "kadan"]
    line = []
    for name in order:
        m = run_once(name)
        results[name].append(m)
        line.append(f"{name} {m['startup']:6.1f} ms {m['rss']:6.1f} MiB {m['drag']:5.0f} ms")
    print(f"round {r + 1:2}: " + "  |  ".join(line), flush=True)

print()
print(f"{f'medians of {ROUNDS} rounds':<32} {'kadan':>9} {'floor':>9} {'kadan/floor':>12}"
      f"   (kadan min..max; floor min..max)")
for key, label, d in FIGURES:
    k = [m[key] for m in results["kadan"]]
    f = [m[key] for m in results["floor"]]
    mk, mf = statistics.median(k), statistics.median(f)
    ratio = f"{mk / mf:12.2f}" if mf > 0 else f"{'-':>12}"
    spread = f"({min(k):.{d}f}..{max(k):.{d}f}; {min(f):.{d}f}..{max(f):.{d}f})"
    print(f"{label:<32} {mk:9.{d}f} {mf:9.{d}f} {ratio}   {spread}")
print(f"(CPU time is counted in {TICK_MS:.0f} ms ticks; start-up is polled with xdotool search, "
      f"a few ms per look)")
PY
py_pid=$!
status=0
wait "$py_pid" || status=$?
py_pid=""
exit "$status"
