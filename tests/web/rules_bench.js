// The rules' own cost of a paced road-drag move in the page, without the page's drawing: each page
// given is opened in headless Debian Chromium, both readouts are shown, V0 is pressed, and then
// kadan_pointer is called directly once per animation frame with the moves tests/web/bench.js
// sends, each call timed alone. Prints, per page, the median over RUNS runs of each run's median
// over 300 moves (60 more first, not counted); the pages alternate, which goes first too.
//
//   node tests/web/rules_bench.js RUNS PAGE.html [OTHER.html ...]
//
// Served from 127.0.0.1 as cross-origin isolated, so performance.now() steps by 5 µs. The rules'
// exports are caught as the page instantiates them; their names are shortened in a release build,
// and kadan_pointer is the one export that takes seven arguments.
'use strict';

const S = require('./support');

const RUNS = Number(process.argv[2] || 5);
const PAGES = process.argv.slice(3);
const WARM_MOVES = 60;
const MOVES = 300;
const HOLD = [600, 300];  // board pixels on V0's body
const POINTER_ARGUMENTS = 7;

function serve() {
  return S.serveIsolated((url) => PAGES[Number(url.slice(1).split('.')[0])]);
}

async function oneRun(browser, base, index) {
  const context = await browser.newContext({ viewport: { width: 1014, height: 700 } });
  const page = await context.newPage();
  await page.addInitScript((count) => {
    const keep = (result) => {
      const exports = (result.instance || result).exports || {};
      const found = Object.values(exports).filter((f) => typeof f === 'function' && f.length === count);
      if (found.length === 1) window.kadanPointerExport = found[0];
      return result;
    };
    for (const name of ['instantiate', 'instantiateStreaming']) {
      const original = WebAssembly[name];
      if (original) WebAssembly[name] = function (...args) { return original.apply(this, args).then(keep); };
    }
    // The page instantiates its rules on the spot where it compiled them itself.
    const Instance = WebAssembly.Instance;
    WebAssembly.Instance = function (...args) {
      return keep(new Instance(...args));
    };
    WebAssembly.Instance.prototype = Instance.prototype;
  }, POINTER_ARGUMENTS);
  await page.goto(`${base}/${index}.html`);
  await S.waitForWindow(page);
  if (!(await page.evaluate(() => crossOriginIsolated && typeof window.kadanPointerExport === 'function')))
    throw new Error(`rules_bench: ${PAGES[index]}: not isolated, or kadan_pointer not found`);
  for (const box of ['道の幅', '面　積']) await page.getByRole('checkbox', { name: box, exact: true }).click();
  await page.mouse.move(S.BOARD[0] + HOLD[0], S.BOARD[1] + HOLD[1]);
  await page.mouse.down();
  const times = await page.evaluate(({ hold, warm, total }) => new Promise((resolve) => {
    const rect = document.querySelector('canvas').getBoundingClientRect();
    const took = [];
    let n = 0;
    const step = () => {
      const x = rect.left + hold[0] + (n % 2) * 2;
      const t0 = performance.now();
      // A move (1) of the mouse's pointer (id 1, kind 0) with the left button (1) held.
      window.kadanPointerExport(1, 1, 0, 1, 0, x, rect.top + hold[1]);
      took.push(performance.now() - t0);
      requestAnimationFrame(++n < warm + total ? step : () => resolve(took.slice(warm)));
    };
    requestAnimationFrame(step);
  }), { hold: HOLD, warm: WARM_MOVES, total: MOVES });
  await context.close();
  return S.median(times) * 1000;
}

(async () => {
  if (PAGES.length === 0) PAGES.push(S.PAGE);
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await S.launch();
  const runs = PAGES.map(() => []);
  try {
    for (let r = 0; r < RUNS; ++r)
      for (let k = 0; k < PAGES.length; ++k) {
        const i = r % 2 ? PAGES.length - 1 - k : k;
        runs[i].push(await oneRun(browser, base, i));
      }
  } finally {
    await browser.close();
    server.close();
  }
  PAGES.forEach((file, i) => {
    const sorted = runs[i].slice().sort((a, b) => a - b);
    console.log(`${file}: kadan_pointer ${S.median(sorted).toFixed(1)} µs per paced move ` +
      `(runs ${sorted.map((v) => v.toFixed(0)).join(' ')})`);
  });
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
