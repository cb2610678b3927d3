#!/usr/bin/env bash
# Measures Kadan against the floor program (tools/floor: the same window, bed, one draggable road
# and the same texts in the same face, in the least Qt Widgets code) in one run on a private Xvfb,
# the two taking turns, and prints the medians of three figures with the ratio kadan/floor:
#   start-up  time from exec to the first complete frame: the window's pixels on the screen equal
#             those of the settled window
#   RSS       VmRSS once that frame is up and the process has gone idle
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

# The X server, the window and the waits are the end-to-end tests' own (tests/e2e/xsession.py).
exec env -u WAYLAND_DISPLAY python3 "$root/scripts/measure.py" "$rounds" "$kadan" "$floor"
