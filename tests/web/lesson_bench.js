// Lessons in the one-file page, in headless Chromium opened from disk:
//   the size of the kept copy after a lesson of 20 strokes, and with the board full of ink;
//   how long keeping it takes (the rules write the file, the page stores its text), and how long
//   opening it takes (the rules check and apply it, the page draws the board), median of ROUNDS.
//
//   node tests/web/lesson_bench.js [ROUNDS]
'use strict';

const S = require('./support');

const ROUNDS = Number(process.argv[2] || 10);

// `strokes` strokes from the left edge to the right in rows `gap` board pixels apart, the pens
// taken in turn: with a gap of the pen's width the whole board is ink.
async function inkedPage(browser, strokes, gap, deviceScaleFactor) {
  const opened = await S.openKadan(browser, { deviceScaleFactor });
  const { page } = opened;
  await page.getByRole('button', { name: 'メモ' }).click();
  const pens = ['red', 'blue', 'black'];
  for (let i = 0; i < strokes; ++i) {
    await S.click(page, S.AT.pen[pens[i % 3]]);
    const y = S.BOARD[1] + 2 + i * gap;
    await page.mouse.move(S.BOARD[0] + 1, y);
    await page.mouse.down();
    for (let k = 1; k <= 10; ++k) await page.mouse.move(S.BOARD[0] + 1 + k * 90, y + (k % 2) * 3);
    await page.mouse.up();
  }
  return opened;
}

async function measure(browser, name, strokes, gap, deviceScaleFactor) {
  const { page, context } = await inkedPage(browser, strokes, gap, deviceScaleFactor);
  const keep = [];
  for (let i = 0; i < ROUNDS; ++i) keep.push(await page.evaluate(() => window.kadanKeepLesson()));
  const text = await page.evaluate(() => localStorage.getItem('kadan.lesson'));
  const open = [];
  for (let i = 0; i < ROUNDS; ++i) open.push(await page.evaluate((t) => window.kadanOpenLesson(t), text));
  await context.close();
  console.log(`${name}: copy ${(Buffer.byteLength(text) / 1024).toFixed(1)} KB; keeping it ` +
    `median ${S.median(keep).toFixed(1)} ms (${Math.min(...keep).toFixed(1)}..${Math.max(...keep).toFixed(1)}), ` +
    `opening it median ${S.median(open).toFixed(1)} ms (${Math.min(...open).toFixed(1)}..${Math.max(...open).toFixed(1)})`);
}

(async () => {
  const browser = await S.launch();
  try {
    await measure(browser, '20 strokes, scale 1', 20, 30, 1);
    await measure(browser, 'board full of ink, scale 1', 136, 5, 1);
    await measure(browser, 'board full of ink, scale 2', 136, 5, 2);
  } finally {
    await browser.close();
  }
})();
