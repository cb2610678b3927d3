#!/usr/bin/env bash
# Runs the end-to-end checks of the real program under a private Xvfb.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe="${KADAN_EXE:-$here/../../build/release/kadan}"
work="$(mktemp -d)"
# A failing check may leave a screenshot in the folder, kept for a look; a clean run leaves nothing.
cleanup() {
    local status=$?
    if ((status == 0)); then
        rm -rf "$work"
    else
        echo "e2e: failed; what the checks left is in $work" >&2
    fi
}
trap cleanup EXIT
cd "$work"
python3 "$here/smoke.py" "$exe"
python3 "$here/worked.py" "$exe"
python3 "$here/scaled.py" "$exe"
python3 "$here/equation.py" "$exe"
python3 "$here/undo.py" "$exe"
python3 "$here/lesson.py" "$exe"
