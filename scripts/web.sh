#!/usr/bin/env bash
# Builds the browser edition: the rules compiled to WebAssembly with Debian's Emscripten, wrapped
# with the page's script (its modules in src/ui/web bundled by Debian's esbuild) and a cut of the
# Japanese face into one file, build/web/kadan.html, that opens from disk with no server.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh --only cmake ninja-build nodejs \
    emscripten node-acorn esbuild zopfli \
    python3-fonttools python3-brotli fonts-ipafont-gothic

# Debian's Emscripten finds acorn and its other helpers among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Optimised for speed at -O2: a move's rules run once a frame, with their code cold, and at -Os
# they took twice as long (docs/benchmarks.md). The file still fits its 300 KB because the rules
# travel deflated by zopfli and the scripts without their blanks.
mkdir -p build
if ! emcmake cmake -S . -B build/web-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DKADAN_BUILD_TESTS=OFF -DKADAN_BUILD_BENCH=OFF >build/web-wasm.log 2>&1; then
    cat build/web-wasm.log >&2
    exit 1
fi
cmake --build build/web-wasm --parallel 6

# The page's modules gathered with boundary.js, the numbers they share with the rules, which the
# rules' own headers give: tools/boundary prints it, built for Node beside the rules.
modules=build/web-page/modules
rm -rf "$modules"
mkdir -p "$modules"
cp src/ui/web/*.js "$modules"/
node build/web-wasm/tools/boundary/kadan_boundary.js >"$modules/boundary.js"

# The modules joined into the one script the page inlines, from boot.js down its imports. Nothing
# is lowered or renamed, only the blanks and comments go: a fault's stack still names its
# functions. The rules' loader is a script of its own, minified whole: nothing outside it reads
# its inner names. (Emscripten's loader, kadan_web.js, is not on the page: see rules_loader.js.)
esbuild "$modules/boot.js" --bundle --format=iife --charset=utf8 --log-level=warning \
    --minify-whitespace '--banner:js="use strict";' --outfile=build/web-page/kadan_page.js
esbuild src/ui/web/rules_loader.js --minify --charset=utf8 --log-level=warning \
    --outfile=build/web-page/kadan_rules.js

# fontTools and brotli are Debian's, installed for Debian's own Python.
/usr/bin/python3 scripts/web_bundle.py \
    --root . \
    --rules build/web-page/kadan_rules.js \
    --wasm build/web-wasm/kadan_web.wasm \
    --page build/web-page/kadan_page.js \
    --font /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf \
    --licence /usr/share/doc/fonts-ipafont-gothic/copyright \
    --out build/web/kadan.html

# The floor page that tests/web/bench.js measures the page against: Kadan's window without the
# rules, its controls at the places the rules lay out, in the face just embedded.
node tools/floor_page/bundle.js src/ui/web/rules_loader.js build/web-wasm/kadan_web.wasm \
    build/web/kadan.html build/web/floor.html
