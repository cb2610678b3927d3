#!/usr/bin/env bash
# Runs the fuzz targets that the fuzz preset builds, each for a fixed number of runs from a fixed
# seed, so a run is repeatable: scripts/fuzz.sh [runs]
#   event_fuzz   random event sequences fed to the rules
#   lesson_fuzz  random bytes opened as a lesson file, from a few real files and the format's words
# Build them first: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${1:-200000}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# fuzz NAME MAX_LEN [SEEDS [libFuzzer options...]]: new inputs go to the scratch corpus, the first
# folder named; the seeds' folder is only read.
fuzz() {
    local name=$1 max_len=$2 seeds=${3:-}
    shift 2
    if (($# > 0)); then shift; fi
    local fuzzer=build/fuzz/tests/fuzz/$name
    if [[ ! -x "$fuzzer" ]]; then
        echo "fuzz: no fuzz target at $fuzzer; build it with: cmake --preset fuzz && cmake --build --preset fuzz" >&2
        exit 1
    fi
    mkdir -p "$work/$name"
    echo "fuzz: $name, $runs runs"
    # The whole report when it fails (the input that broke an invariant and its stack); the final
    # statistics otherwise.
    if "$fuzzer" -seed=1 -runs="$runs" -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix="$PWD/build/fuzz/$name-" "$@" "$work/$name" ${seeds:+"$seeds"} \
        >"$work/$name.log" 2>&1; then
        tail -n 6 "$work/$name.log"
    else
        status=$?
        cat "$work/$name.log" >&2
        exit "$status"
    fi
}

fuzz event_fuzz 4096
# The seeds are lessons saved by the program for the fuzz target's small board; the corpus grows
# in the scratch folder, the seeds stay as they are.
fuzz lesson_fuzz 8192 "$PWD/tests/fuzz/lesson_seeds" -dict=tests/fuzz/lesson.dict
