#!/usr/bin/env bash
# The browser tests of build/web/kadan.html (made by scripts/web.sh) in Debian's Chromium, driven
# by playwright-core from package-lock.json; the desktop's offscreen pictures come from the Release
# build. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

# Debian's Chromium is the browser the tests drive (Playwright downloads none of its own); Qt and
# the desktop's build tools make the desktop's pictures the page is compared with. npm may come
# with a Node.js from elsewhere; only when the command is missing is Debian's asked for.
bash scripts/install-deps.sh chromium nodejs
if ! command -v npm >/dev/null 2>&1; then bash scripts/install-deps.sh --only npm; fi
if [[ ! -f build/web/kadan.html ]]; then
    echo "tests/web/run.sh: build/web/kadan.html is missing; run bash scripts/web.sh first" >&2
    exit 1
fi
cmake --preset release >/dev/null
cmake --build --preset release --target kadan_board_pictures kadan_lesson_files

cd tests/web
npm ci --no-audit --no-fund
# One file after another: each starts its own browser. Debian 12's Node.js 18 has no
# --test-concurrency, so the files are run one by one here.
failed=0
for tests in page.test.js panel.test.js storm.test.js desktop.test.js ink.test.js faults.test.js lesson.test.js handout.test.js; do
    node --test "$tests" || failed=1
done
exit "$failed"
