// Speed and memory of the one-file page in headless Chromium, opened from disk:
//   first contentful paint, median of ROUNDS fresh pages;
//   one pointer move during a road drag (the rules and the repaint of what changed, flushed to the
//   canvas's pixels), median over 2,000 moves;
//   JavaScript heap plus WebAssembly memory after a lesson of 1,000 memo strokes.
//
//   node tests/web/bench.js [ROUNDS]
'use strict';

const S = require('./support');

const ROUNDS = Number(process.argv[2] || 10);
const MOVES = 2000;
// performance.now() is coarsened to 0.1 ms in a page that is not cross-origin isolated (a file
// is not): moves are timed in batches and each batch gives its mean per move.
const BATCH = 20;
const STROKES = 1000;

async function firstPaint(browser) {
  const times = [];
  for (let i = 0; i < ROUNDS; ++i) {
    const { page, context } = await S.openKadan(browser);
    // The entry is recorded once the frame that painted is presented.
    const fcp = await page.waitForFunction(() => {
      const entry = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
      return entry ? entry.startTime : 0;
    });
    times.push(await fcp.jsonValue());
    await context.close();
  }
  return times;
}

// A road body held by the real mouse, then moves sent straight to the board as pointer events,
// swinging 2 px so no stop is reached.
async function dragMoves(browser, flush) {
  const { page, context } = await S.openKadan(browser);
  await page.mouse.move(S.BOARD[0] + 600, S.BOARD[1] + 300);
  await page.mouse.down();
  const perMove = await page.evaluate(({ moves, batch, flush: withFlush, board }) => {
    const canvas = document.querySelector('#kadan canvas');
    const ctx = canvas.getContext('2d');
    const rect = canvas.getBoundingClientRect();
    const samples = [];
    let n = 0;
    while (n < moves) {
      const t0 = performance.now();
      for (let i = 0; i < batch; ++i, ++n) {
        canvas.dispatchEvent(new PointerEvent('pointermove', {
          pointerId: 1, pointerType: 'mouse', isPrimary: true, buttons: 1, button: -1,
          clientX: rect.left + board[0] + (n % 2) * 2, clientY: rect.top + board[1], bubbles: true,
        }));
        // Reading one pixel back makes the canvas draw what it was told, now.
        if (withFlush) ctx.getImageData(0, 0, 1, 1);
      }
      samples.push((performance.now() - t0) / batch);
    }
    return samples;
  }, { moves: MOVES, batch: BATCH, flush, board: [600, 300] });
  await page.mouse.up();
  await context.close();
  return perMove;
}

async function lessonMemory(browser) {
  const { page, context } = await S.openKadan(browser);
  await page.getByRole('button', { name: 'メモ' }).click();
  for (let i = 0; i < STROKES; ++i) {
    const x = S.BOARD[0] + 20 + (i * 37) % 840;
    const y = S.BOARD[1] + 20 + (i * 53) % 640;
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (let k = 1; k <= 10; ++k) await page.mouse.move(x + k * 3, y + ((k * 7) % 11));
    await page.mouse.up();
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => window.kadanRulesMemoryBytes());
  await context.close();
  return { heap: heap.usedSize, wasm };
}

(async () => {
  const browser = await S.launch();
  try {
    const mib = (b) => (b / 1048576).toFixed(2) + ' MiB';
    const fcp = await firstPaint(browser);
    console.log(`first contentful paint: median ${S.median(fcp).toFixed(1)} ms over ${ROUNDS} pages ` +
      `(${Math.min(...fcp).toFixed(1)}..${Math.max(...fcp).toFixed(1)})`);
    const rulesOnly = await dragMoves(browser, false);
    const flushed = await dragMoves(browser, true);
    console.log(`pointer move during a road drag: median ${(S.median(flushed) * 1000).toFixed(1)} µs ` +
      `with the canvas flushed, ${(S.median(rulesOnly) * 1000).toFixed(1)} µs without ` +
      `(${MOVES} moves, batches of ${BATCH})`);
    const mem = await lessonMemory(browser);
    console.log(`after ${STROKES} strokes: JavaScript heap ${mib(mem.heap)} + WebAssembly ` +
      `${mib(mem.wasm)} = ${mib(mem.heap + mem.wasm)}`);
  } finally {
    await browser.close();
  }
})();
