#!/usr/bin/env bash
# Runs the end-to-end checks of the real program under a private Xvfb.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe="${KADAN_EXE:-$here/../../build/release/kadan}"
cd "$(mktemp -d)"
python3 "$here/smoke.py" "$exe"
python3 "$here/worked.py" "$exe"
python3 "$here/scaled.py" "$exe"
