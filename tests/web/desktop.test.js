// The page's board against the desktop's: the same states reached by the same steps, and at scale
// 1 every pixel equal on the rows and columns that cross no text (text is rasterised by each
// toolkit its own way).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

const TOOL = process.env.KADAN_BOARD_PICTURES ||
  path.join(S.ROOT, 'build/release/tools/board_pictures/kadan_board_pictures');
const STATES = path.join(__dirname, 'states.json');
const [W, H] = [901, 681];
// Both draw text in the same face; its advances may round differently, by a pixel or two.
const TEXT_MARGIN = 4;

let desktop;
before(() => {
  desktop = fs.mkdtempSync(path.join(os.tmpdir(), 'kadan-desktop-'));
  execFileSync(TOOL, [STATES, desktop], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'inherit' });
});
after(() => {
  fs.rmSync(desktop, { recursive: true, force: true });
});
const B = S.browserForFile();

async function play(page, steps) {
  const at = (x, y) => [S.BOARD[0] + x, S.BOARD[1] + y];
  for (const step of steps) {
    if (step[0] === 'click') {
      await page.locator(`[data-name="${step[1]}"][data-index="${step[2]}"]`).click();
    } else if (step[0] === 'drag') {
      const [, x, y, dx, dy] = step;
      await page.mouse.move(...at(x, y));
      await page.mouse.down();
      for (let k = 1; k <= 10; ++k) await page.mouse.move(...at(x + (dx * k) / 10, y + (dy * k) / 10));
      await page.mouse.up();
    } else {
      await page.mouse.move(...at(step[1], step[2]));
    }
  }
}

// Rows and columns some text crosses, by either toolkit's measure.
function textLines(rects) {
  const rows = new Uint8Array(H);
  const cols = new Uint8Array(W);
  for (const [l, t, w, h] of rects) {
    for (let y = Math.max(0, t - TEXT_MARGIN); y < Math.min(H, t + h + TEXT_MARGIN); ++y) rows[y] = 1;
    for (let x = Math.max(0, l - TEXT_MARGIN); x < Math.min(W, l + w + TEXT_MARGIN); ++x) cols[x] = 1;
  }
  return { rows, cols };
}

const states = JSON.parse(fs.readFileSync(STATES, 'utf8')).states;
for (const [name, steps] of Object.entries(states)) {
  test(`the board in state "${name}" matches the desktop's`, async () => {
    const { page, context, problems } = await S.openKadan(B.browser);
    try {
      await play(page, steps);
      const ours = S.decodePng(await page.screenshot({ clip: { x: S.BOARD[0], y: S.BOARD[1], width: W, height: H } }));
      const theirs = S.decodePng(fs.readFileSync(path.join(desktop, name + '.png')));
      assert.deepEqual([theirs.width, theirs.height], [W, H]);
      const { rows, cols } = textLines(JSON.parse(fs.readFileSync(path.join(desktop, name + '.json'), 'utf8')));
      const wrong = [];
      let compared = 0;
      for (let y = 0; y < H; ++y) {
        for (let x = 0; x < W; ++x) {
          if (rows[y] && cols[x]) continue;
          ++compared;
          const a = S.pixel(ours, x, y);
          const b = S.pixel(theirs, x, y);
          if (!S.same(a, b) && wrong.length < 10) wrong.push({ x, y, page: a, desktop: b });
        }
      }
      assert.ok(compared > W * H * 0.6, 'most of the board is compared');
      assert.deepEqual(wrong, [], 'pixels that differ');
      S.assertClean(problems);
    } finally {
      await context.close();
    }
  });
}
