#!/usr/bin/env bash
# Builds the program in Release and starts it. Only the program is built: the tests and benchmarks
# are scripts/test.sh's.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target kadan

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display; to try it headless: xvfb-run -s '-screen 0 1280x800x24' ./build/release/kadan" >&2
fi
exec ./build/release/kadan "$@"
