#!/usr/bin/env bash
# The browser tests of build/web/kadan.html (made by scripts/web.sh): the Playwright tests
# (tests/web/*.test.js) in Debian's Chromium, then one list of page tests (tests/web/engines/) in
# each engine: Chromium through playwright-core, Firefox ESR through puppeteer-core over WebDriver
# BiDi, WebKitGTK through WebKitWebDriver under a private Xvfb. The desktop's offscreen pictures
# come from the Release build. Ends with the skipped count, then one line "N passed, N failed" over all of
# them, and exits non-zero when anything failed. KADAN_ENGINES (default "chromium firefox
# webkit") picks the engines of the list.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

# Debian's browsers are the ones the tests drive (no driver downloads one of its own); Qt and the
# desktop's build tools make the desktop's pictures the page is compared with. npm may come with
# a Node.js from elsewhere; only when the command is missing is Debian's asked for.
bash scripts/install-deps.sh chromium firefox-esr webkit2gtk-driver xvfb nodejs
if ! command -v npm >/dev/null 2>&1; then bash scripts/install-deps.sh --only npm; fi
if [[ ! -f build/web/kadan.html ]]; then
    echo "tests/web/run.sh: build/web/kadan.html is missing; run bash scripts/web.sh first" >&2
    exit 1
fi
cmake --preset release >/dev/null
cmake --build --preset release --target kadan_board_pictures kadan_lesson_files kadan_lesson_picture

cd tests/web
npm ci --no-audit --no-fund

tap=$(mktemp -d)
trap 'rm -rf "$tap"' EXIT
passed=0
failed=0
skipped=0
# One run after another: each starts its own browser. Debian 12's Node.js 18 has no
# --test-concurrency. Each run reports in TAP as it goes, kept in a file whose closing counts are summed.
run() {
    local name=$1 file=$2
    echo "=== tests/web/run.sh: $name"
    local status=0
    node --test --test-reporter=tap "$file" | tee "$tap/$name.tap" || status=$?
    local p f c s
    touch "$tap/$name.tap"
    p=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$tap/$name.tap" | tail -1)
    f=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$tap/$name.tap" | tail -1)
    c=$(sed -n 's/^# cancelled \([0-9]*\)$/\1/p' "$tap/$name.tap" | tail -1)
    s=$(sed -n 's/^# skipped \([0-9]*\)$/\1/p' "$tap/$name.tap" | tail -1)
    f=$((${f:-0} + ${c:-0}))
    # A run that stopped before it could count is one failure, not none.
    if ((status != 0 && f == 0)); then f=1; fi
    passed=$((passed + ${p:-0}))
    failed=$((failed + f))
    skipped=$((skipped + ${s:-0}))
}

# Every test file here is Chromium's through Playwright; the list in engines/ runs in each engine.
for tests in *.test.js; do
    run "chromium-${tests%.test.js}" "$tests"
done
for engine in ${KADAN_ENGINES:-chromium firefox webkit}; do
    KADAN_ENGINE=$engine run "$engine" engines/cross.test.js
done

# The skipped tests are those an engine's driver cannot send the input for (docs/browsers.md).
echo "$skipped skipped"
echo "$passed passed, $failed failed"
((failed == 0))
