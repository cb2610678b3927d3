#!/usr/bin/env bash
# Builds the core with clang's libFuzzer (and ASan/UBSan) and feeds it random event sequences for
# a fixed number of runs from a fixed seed, so a run is repeatable: scripts/fuzz.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
out=build/fuzz
rm -rf "$out/corpus"
mkdir -p "$out/corpus"
core_sources=$(ls src/ui/form.cpp src/board/*.cpp src/layout/*.cpp src/interaction/*.cpp src/memo/*.cpp src/equation/*.cpp)
"$cxx" -std=c++20 -O1 -g -ffp-contract=off -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -Isrc -Itests/core $core_sources tests/fuzz/event_fuzz.cpp \
  -o "$out/event_fuzz"
"$out/event_fuzz" -seed=1 -runs="$runs" -max_len=4096 -print_final_stats=1 \
  "$out/corpus" 2>&1 | tail -n 12
