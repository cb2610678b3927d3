#!/usr/bin/env bash
# Fails when a folder of src/ includes a folder above it. The folders stand in one order, each
# including only itself and those before it: the records (ui), the area equation's algebra
# (equation), layout, memo, interaction, board, the history (undo, and the door every input of a
# front end goes through), lesson files (lesson) beside the hand-out's page (handout), the front
# ends (ui/qt, ui/web), the program (main.cpp).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../src"

rank() {
    case "$1" in
        ui/qt/*) echo 9 ;;
        ui/web/*) echo 9 ;;
        ui/front_session.* | ui/picture_tracker.* | ui/control_mirror.* | ui/text_cache.* | \
            ui/shown_raster.*) echo 8 ;;
        ui/*) echo 0 ;;
        equation/*) echo 1 ;;
        layout/*) echo 2 ;;
        memo/*) echo 3 ;;
        interaction/*) echo 4 ;;
        board/*) echo 5 ;;
        history/*) echo 6 ;;
        lesson/*) echo 7 ;;
        handout/*) echo 7 ;;
        *) echo 10 ;;
    esac
}

broken=0
while IFS= read -r file; do
    from=$(rank "$file")
    while IFS= read -r included; do
        [[ -f "$included" ]] || continue  # a system or toolkit header
        to=$(rank "$included")
        if ((to > from)); then
            echo "check-includes: $file includes $included, a folder above its own" >&2
            broken=1
        fi
    done < <(sed -n 's/^#include "\(.*\)"/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
if ((broken)); then exit 1; fi
echo "check-includes: every folder includes only itself and those before it"
