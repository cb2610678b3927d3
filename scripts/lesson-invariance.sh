#!/usr/bin/env bash
# Plays the same short lesson (tools/lesson_shots) on this tree's build and on a build of REV, and
# compares the screenshots of its seven states pixel for pixel. Prints the number of differing
# pixels of each; exits 1 if any differ. The screenshots stay in OUT for a look.
#   bash scripts/lesson-invariance.sh [REV] [SCALE] [OUT]      (defaults: main, 1, a new temporary folder)
# Needs this tree built with the release preset (kadan_lesson_shots) and ImageMagick's compare.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rev="${1:-main}"
scale="${2:-1}"
out="${3:-$(mktemp -d)}"
mine="$root/build/release/tools/lesson_shots/kadan_lesson_shots"
if [[ ! -x "$mine" ]]; then
    echo "lesson-invariance: build first: cmake --preset release && cmake --build --preset release" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$out/before" "$out/after"
git -C "$root" archive "$rev" | tar -x -C "$work/src"
# A revision from before the lesson tool gets this tree's copy of it.
if [[ ! -d "$work/src/tools/lesson_shots" ]]; then
    cp -r "$root/tools/lesson_shots" "$work/src/tools/"
    sed -i 's|^\( *\)add_subdirectory(tools/floor)|&\n\1add_subdirectory(tools/lesson_shots)|' \
        "$work/src/CMakeLists.txt"
fi
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKADAN_BUILD_TESTS=OFF \
    -DKADAN_BUILD_BENCH=ON >/dev/null
cmake --build "$work/build" --target kadan_lesson_shots -j 6 >/dev/null

"$work/build/tools/lesson_shots/kadan_lesson_shots" "$out/before" "$scale" 2>/dev/null
"$mine" "$out/after" "$scale" 2>/dev/null
echo "lesson at scale $scale, $rev against this tree (screenshots in $out):"
status=0
for f in "$out/before"/*.png; do
    name="$(basename "$f")"
    diff="$(compare -metric AE "$f" "$out/after/$name" null: 2>&1 || true)"
    echo "  $name: $diff differing pixels"
    [[ "$diff" == "0" ]] || status=1
done
exit "$status"
