#!/usr/bin/env bash
# Runs the end-to-end checks of the real program under a private Xvfb, every script even when one
# fails, and ends with one line of totals: "N passed, N failed".
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe="${KADAN_EXE:-$here/../../build/release/kadan}"
work="$(mktemp -d)"
passed=0
failed=0
# A failing check may leave a screenshot in the folder, kept for a look; a clean run leaves nothing.
cleanup() {
    if ((failed == 0)); then
        rm -rf "$work"
    else
        echo "e2e: what the failed checks left is in $work" >&2
    fi
}
trap cleanup EXIT
cd "$work" || exit 1
for script in smoke worked scaled equation undo desktop lesson touch; do
    python3 "$here/$script.py" "$exe" 2>&1 | tee "$work/$script.log"
    status=${PIPESTATUS[0]}
    ok=$(grep -c '^ok ' "$work/$script.log")
    bad=$(grep -c '^FAIL ' "$work/$script.log")
    # A script that ended without saying what failed (an exception, a timeout) counts once.
    if ((status != 0 && bad == 0)); then bad=1; fi
    passed=$((passed + ok))
    failed=$((failed + bad))
done
echo "$passed passed, $failed failed"
((failed == 0))
