// The cost of one memo stroke move in the page: the rules drawing the segment, the page putting
// what changed on the board's canvas, and the canvas made to draw it (one pixel read back after
// each batch), at device pixel ratios 1 and 2. Median of the per-move means of batches.
//
//   node tests/web/ink_bench.js [MOVES] [PAGE...]
//
// With pages named (kadan.html files), each is measured in the same run, one after the other, so
// that two builds can be compared on one machine at one time; without, build/web/kadan.html.
//
// KADAN_BENCH_ENGINE picks the browser: chromium (the default, Debian's, through playwright-core)
// or firefox (Debian's firefox-esr through puppeteer-core, when it is installed). Another engine
// needs only an `open` below: the measuring itself runs inside the page.
'use strict';

const path = require('node:path');
const { pathToFileURL } = require('node:url');
const S = require('./support');

const MOVES = Number(process.argv[2] || 2000);
// performance.now() is coarsened in a page that is not cross-origin isolated: moves are timed in
// batches and each batch gives its mean per move. Firefox coarsens it to a whole millisecond, so
// it needs batches long enough to take several (KADAN_BENCH_BATCH).
const BATCH = Number(process.env.KADAN_BENCH_BATCH || 20);

// Runs in the page: memo moves sent to the board as the pointer that is down.
function strokeMoves({ moves, batch, board }) {
  const canvas = document.querySelector('#kadan canvas');
  const ctx = canvas.getContext('2d');
  const rect = canvas.getBoundingClientRect();
  const samples = [];
  let n = 0;
  while (n < moves) {
    const t0 = performance.now();
    for (let i = 0; i < batch; ++i, ++n) {
      // Along a line to the right and back, wavering a little: every move draws a new segment.
      const run = n % 1200;
      const x = board[0] + (run < 600 ? run : 1200 - run);
      const y = board[1] + ((n * 7) % 9) - 4;
      canvas.dispatchEvent(new PointerEvent('pointermove', {
        pointerId: window.benchPointerId, pointerType: 'mouse', isPrimary: true, buttons: 1,
        button: -1, clientX: rect.left + x, clientY: rect.top + y, bubbles: true,
      }));
    }
    // Reading one pixel back makes the canvas draw what it was told, now. Once a batch, not once
    // a move: a canvas read back at every move is moved off the GPU by Chromium, which would
    // measure another canvas than the one a lesson uses.
    ctx.getImageData(0, 0, 1, 1);
    samples.push((performance.now() - t0) / batch);
  }
  return samples;
}

const engines = {
  // WebKitGTK through WebKitWebDriver (tests/web/engines): its driver cannot set a device pixel
  // ratio, so the page is measured at the screen's own, 1.
  webkit: {
    ratios: [1],
    async launch() {
      return require('./engines/drivers').launchEngine('webkit');
    },
    async open(engine) {
      const tab = await engine.open({ width: 1014, height: 700 });
      return {
        evaluate: (fn, arg) => tab.evaluate(fn, arg),
        mouse: {
          move: (x, y) => tab.pointer([['move', x, y]]),
          down: () => tab.pointer([['down']]),
          up: () => tab.pointer([['up']]),
        },
        click: (name) => tab.evaluate((n) => {
          [...document.querySelectorAll('#kadan button')].find((b) => b.textContent === n).click();
        }, name),
        close: () => tab.close(),
      };
    },
  },
  chromium: {
    async launch() {
      return S.launch();
    },
    async open(browser, dpr, url) {
      const context = await browser.newContext({ viewport: { width: 1014, height: 700 }, deviceScaleFactor: dpr });
      const page = await context.newPage();
      await page.goto(url);
      await S.waitForWindow(page);
      return {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        mouse: page.mouse,
        click: (name) => page.getByRole('button', { name }).click(),
        close: () => context.close(),
      };
    },
  },
  firefox: {
    async launch() {
      // eslint-disable-next-line global-require
      const puppeteer = require('puppeteer-core');
      return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
    },
    async open(browser, dpr, url) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1014, height: 700, deviceScaleFactor: dpr });
      await page.goto(url);
      await page.waitForFunction(() => {
        const root = document.getElementById('kadan');
        return root && !root.hidden && root.dataset.board === 'drawn' && document.fonts.status === 'loaded';
      }, { timeout: 20000 });
      return {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        mouse: page.mouse,
        click: (name) => page.evaluate((n) => {
          [...document.querySelectorAll('#kadan button')].find((b) => b.textContent === n).click();
        }, name),
        close: () => page.close(),
      };
    },
  },
};

async function measure(engine, browser, dpr, url) {
  const page = await engine.open(browser, dpr, url);
  try {
    await page.click('メモ');
    await page.evaluate(() => {
      document.querySelector('#kadan canvas').addEventListener('pointerdown', (e) => {
        window.benchPointerId = e.pointerId;
      }, { once: true });
    });
    await page.mouse.move(S.BOARD[0] + 100, S.BOARD[1] + 620);
    await page.mouse.down();
    const samples = await page.evaluate(strokeMoves, { moves: MOVES, batch: BATCH, board: [100, 620] });
    await page.mouse.up();
    return S.median(samples);
  } finally {
    await page.close();
  }
}

(async () => {
  const name = process.env.KADAN_BENCH_ENGINE || 'chromium';
  const engine = engines[name];
  if (!engine) throw new Error('unknown engine ' + name);
  const browser = await engine.launch();
  try {
    const pages = process.argv.slice(3);
    const urls = pages.length ? pages.map((p) => pathToFileURL(path.resolve(p)).href) : [S.PAGE_URL];
    for (const url of urls) {
      for (const dpr of engine.ratios || [1, 2]) {
        const perMove = await measure(engine, browser, dpr, url);
        console.log(`${name}: memo stroke move at device pixel ratio ${dpr}: median ` +
          `${(perMove * 1000).toFixed(1)} µs (${MOVES} moves, batches of ${BATCH})` +
          (pages.length ? ', ' + decodeURI(url.replace(/^file:\/\//, '')) : ''));
      }
    }
  } finally {
    await browser.close();
  }
})();
