#!/usr/bin/env bash
# Builds the Debug preset (warnings are errors there) with the tests and runs them all.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug --parallel "$(nproc)"
