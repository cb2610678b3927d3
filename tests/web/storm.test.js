// A seeded storm of pointer and control input on the page: afterwards there is still no console
// error, and "初期画面" gives back the initial screen pixel for pixel.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const EVENTS = 3000;
const SEED = 20261222;

const random = S.random;

const B = S.browserForFile();

test('3,000 random events, then 初期画面 restores the initial screen', async () => {
  const { page, context, problems } = await S.openKadan(B.browser);
  try {
    await page.mouse.move(1010, 696);
    const board = [S.BOARD[0], S.BOARD[1], 901, 681];
    const initial = S.crop(await S.shot(page), ...board);
    const rnd = random(SEED);
    const pick = (n) => Math.floor(rnd() * n);
    // Every control but 終了, at its place; positions anywhere on and around the board.
    const controls = await page.evaluate(() => [...document.querySelectorAll('#kadan button, #kadan label')]
      .filter((e) => e.textContent !== '終了' && e.getClientRects().length > 0)
      .map((e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; }));
    const buttons = ['left', 'left', 'left', 'right', 'middle'];
    const held = new Set();
    for (let i = 0; i < EVENTS; ++i) {
      const r = rnd();
      const x = -20 + rnd() * 960;
      const y = -20 + rnd() * 720;
      if (r < 0.55) {
        await page.mouse.move(x, y);
      } else if (r < 0.7) {
        const b = buttons[pick(buttons.length)];
        if (held.has(b)) continue;
        await page.mouse.move(x, y);
        await page.mouse.down({ button: b });
        held.add(b);
      } else if (r < 0.85) {
        for (const b of held) await page.mouse.up({ button: b });
        held.clear();
      } else {
        for (const b of held) await page.mouse.up({ button: b });
        held.clear();
        const [cx, cy] = controls[pick(controls.length)];
        await page.mouse.click(cx, cy);
      }
    }
    for (const b of held) await page.mouse.up({ button: b });
    assert.deepEqual(problems.errors, [], 'console errors during the storm');

    // 初期画面 leaves the grid and memo mode as they are: bring both back first.
    const weight = (name) => page.getByRole('button', { name, exact: true })
      .evaluate((e) => getComputedStyle(e).fontWeight);
    if ((await weight('メモ')) === '700') await page.getByRole('button', { name: 'メモ' }).click();
    // A grid row left of the bed, clear of every label.
    const gridShows = async () => S.same(S.boardPixel(await S.shot(page), 50, 159), S.COLOURS.grid);
    await page.getByRole('button', { name: '初期画面' }).click();
    if (!(await gridShows())) await page.getByRole('button', { name: '方眼' }).click();
    await page.getByRole('button', { name: '初期画面' }).click();
    await page.mouse.move(1010, 696);
    // The grid's caption weight may differ from the start; the board and the selector must not.
    await S.waitFor(async () => S.crop(await S.shot(page), ...board).equals(initial), 'the initial board');
    S.assertClean(problems);
  } finally {
    await context.close();
  }
});
