#!/usr/bin/env bash
# Runs the fuzz target that the fuzz preset builds: random event sequences fed to the rules for a
# fixed number of runs from a fixed seed, so a run is repeatable: scripts/fuzz.sh [runs]
# Build it first: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-200000}
fuzzer=build/fuzz/tests/fuzz/event_fuzz
if [[ ! -x "$fuzzer" ]]; then
    echo "fuzz: no fuzz target at $fuzzer; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
# The whole report when it fails (the input that broke an invariant and its stack); the final
# statistics otherwise.
if "$fuzzer" -seed=1 -runs="$runs" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$PWD/build/fuzz/" "$work/corpus" >"$work/log" 2>&1; then
    tail -n 6 "$work/log"
else
    status=$?
    cat "$work/log" >&2
    exit "$status"
fi
