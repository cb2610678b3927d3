// Speed and memory of the one-file page in headless Debian Chromium, side by side with the floor
// page (build/web/floor.html, made by scripts/web.sh from tools/floor_page): the same window
// without the rules, its board one canvas repainted whole at every move. RUNS alternating runs,
// each of the two pages in turn (which goes first alternates too), each run in a fresh page:
//   first contentful paint;
//   pointermove listener time per move of a road drag with both readouts on, the moves paced one
//   per animation frame by the page's own requestAnimationFrame, as a hand on a mouse sends them;
//   main-thread time per such move (the renderer's task time over the moves: the listener, the
//   frame's style, layout and paint, the canvas's drawing).
// Medians over the runs, and Kadan's over the floor's. Then Kadan's JavaScript heap plus its
// WebAssembly memory after a lesson of 1,000 memo strokes.
//
//   node tests/web/bench.js [RUNS]
//   KADAN_BENCH_PROFILE=FILE  then writes a CPU profile (.cpuprofile) of Kadan's moves in one
//                             more run, not counted, and prints where their time went, by function
//                             (KADAN_BENCH_PROFILE_PAGE=floor: the floor page's moves instead)
//   KADAN_BENCH_MEMORY=0      leaves out the lesson of strokes (it takes some minutes)
//   KADAN_BENCH_PAINTS=N      N first paints of each page a run, taking turns (default 1): the
//                             first paint moves by tens of ms from one load to the next on a shared
//                             machine, and a median over 11 loads by more than the goal's margin
//
// The pages are served from 127.0.0.1 as cross-origin isolated, so that performance.now() is
// precise to some microseconds (a page from disk gets 0.1 ms); nothing else changes for them.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const S = require('./support');

const RUNS = Number(process.argv[2] || 11);
const PAINTS = Number(process.env.KADAN_BENCH_PAINTS || 1);
// Moves run first in each page and not counted: the engine's code warms up, the canvas settles.
const WARM_MOVES = 60;
const MOVES = 300;
const STROKES = 1000;
const PAGES = {
  kadan: S.PAGE,
  floor: path.join(S.ROOT, 'build/web/floor.html'),
};
// Board pixels of the road's body, on V0 in both pages.
const HOLD = [600, 300];

function serve() {
  return S.serveIsolated((url) => {
    const name = Object.keys(PAGES).find((n) => url === `/${n}.html`);
    return name && PAGES[name];
  });
}

async function open(browser, base, name) {
  const context = await browser.newContext({ viewport: { width: 1014, height: 700 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.goto(`${base}/${name}.html`);
  return { page, context, errors };
}

async function ready(page, name) {
  if (name === 'kadan') {
    await S.waitForWindow(page);
    return;
  }
  await page.waitForFunction(() => {
    const root = document.getElementById('floor');
    return root && !root.hidden && document.fonts.status === 'loaded';
  }, null, { timeout: 20000 });
}

// The first paint is waited for through the browser's own lifecycle events, and the page is asked
// for its entry only after it: a script the driver evaluates in a page that is starting (Playwright
// injects its own, some milliseconds of the page's main thread, at the first wait) delays the first
// frame of a page whose start runs after its load event, as Kadan's does (its rules compile past
// it), and never the floor's, which paints before.
async function firstPaint(browser, base, name) {
  const context = await browser.newContext({ viewport: { width: 1014, height: 700 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.enable');
  await cdp.send('Page.setLifecycleEventsEnabled', { enabled: true });
  let timer = 0;
  const painted = new Promise((resolve, reject) => {
    cdp.on('Page.lifecycleEvent', (e) => {
      if (e.name === 'firstContentfulPaint') resolve();
    });
    timer = setTimeout(() => reject(new Error(`bench: no first contentful paint of ${name}`)), 20000);
  });
  await page.goto(`${base}/${name}.html`, { waitUntil: 'commit' });
  await painted;
  clearTimeout(timer);
  // The entry is recorded once the frame that painted is presented.
  const fcp = await page.waitForFunction(() => {
    const entry = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint');
    return entry ? entry.startTime : 0;
  }, null, { timeout: 20000 });
  const ms = await fcp.jsonValue();
  await context.close();
  return ms;
}

// `count` moves sent to the board's canvas as pointer events, one in each animation frame, swinging
// 2 px so no stop is reached; the time each move's listeners took, in ms.
function pacedMoves(page, count) {
  return page.evaluate(({ count: total, hold }) => new Promise((resolve) => {
    const canvas = document.querySelector('canvas');
    const rect = canvas.getBoundingClientRect();
    const times = [];
    let n = 0;
    const step = () => {
      const move = new PointerEvent('pointermove', {
        pointerId: 1, pointerType: 'mouse', isPrimary: true, buttons: 1, button: -1,
        clientX: rect.left + hold[0] + (n % 2) * 2, clientY: rect.top + hold[1], bubbles: true,
      });
      const t0 = performance.now();
      canvas.dispatchEvent(move);
      times.push(performance.now() - t0);
      // The last move's frame is drawn before the moves count as done.
      requestAnimationFrame(++n < total ? step : () => resolve(times));
    };
    requestAnimationFrame(step);
  }), { count, hold: HOLD });
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function drag(browser, base, name, profile) {
  const { page, context, errors } = await open(browser, base, name);
  await ready(page, name);
  if (name === 'kadan') {
    for (const box of ['道の幅', '面　積']) await page.getByRole('checkbox', { name: box, exact: true }).click();
  }
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('bench: the page is not cross-origin isolated');
  await page.mouse.move(S.BOARD[0] + HOLD[0], S.BOARD[1] + HOLD[1]);
  await page.mouse.down();
  await pacedMoves(page, WARM_MOVES);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  if (profile) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
    await cdp.send('Profiler.start');
  }
  const before = await taskSeconds(cdp);
  const times = await pacedMoves(page, MOVES);
  const after = await taskSeconds(cdp);
  if (profile) fs.writeFileSync(profile, JSON.stringify((await cdp.send('Profiler.stop')).profile));
  await page.mouse.up();
  await context.close();
  if (errors.length > 0) throw new Error(`bench: ${name}: ${errors.join('; ')}`);
  return { listener: S.median(times), main: ((after - before) * 1000) / MOVES };
}

// Self time by function over a CPU profile, the largest first.
function summarise(file, name) {
  const profile = JSON.parse(fs.readFileSync(file, 'utf8'));
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map();
  const deltas = profile.timeDeltas;
  for (let i = 0; i < profile.samples.length; ++i) {
    const f = byId.get(profile.samples[i]).callFrame;
    const key = `${f.functionName || '(anonymous)'} ${f.url ? path.basename(f.url) : ''}:${f.lineNumber + 1}`;
    self.set(key, (self.get(key) || 0) + (deltas[i + 1] || 0));
  }
  const idle = self.get('(idle) :0') || 0;
  const busy = [...self.values()].reduce((a, b) => a + b, 0) - idle;
  console.log(`\nCPU profile of the ${name} page's moves (${file}), self time per move, busy ${(busy / MOVES).toFixed(0)} µs:`);
  for (const [key, us] of [...self].filter(([k]) => k !== '(idle) :0').sort((a, b) => b[1] - a[1]).slice(0, 25)) {
    console.log(`  ${(us / MOVES).toFixed(1).padStart(7)} µs  ${key}`);
  }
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
  for (const file of Object.values(PAGES)) {
    if (!fs.existsSync(file)) throw new Error(`bench: ${file} is missing; run bash scripts/web.sh first`);
  }
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await S.launch();
  try {
    const got = { kadan: { fcp: [], listener: [], main: [] }, floor: { fcp: [], listener: [], main: [] } };
    for (let run = 0; run < RUNS; ++run) {
      const order = run % 2 === 0 ? ['kadan', 'floor'] : ['floor', 'kadan'];
      for (let k = 0; k < PAINTS; ++k) {
        for (const name of k % 2 === 0 ? order : order.slice().reverse()) {
          got[name].fcp.push(await firstPaint(browser, base, name));
        }
      }
      for (const name of order) {
        const d = await drag(browser, base, name);
        got[name].listener.push(d.listener);
        got[name].main.push(d.main);
      }
    }
    const rows = [
      ['first contentful paint', 'fcp', 1, 'ms'],
      ['pointermove listener per paced drag move', 'listener', 1000, 'µs'],
      ['main thread per paced drag move', 'main', 1000, 'µs'],
    ];
    console.log(`Kadan against the floor page, medians of ${RUNS} alternating runs ` +
      `(${MOVES} paced moves a run, readouts on${PAINTS > 1 ? `, ${PAINTS} first paints of each a run` : ''}):`);
    console.log(`| Measure | Kadan | floor | Kadan / floor |\n|---|---|---|---|`);
    for (const [title, key, k, unit] of rows) {
      const a = S.median(got.kadan[key]) * k;
      const b = S.median(got.floor[key]) * k;
      const span = (v) => `${(Math.min(...v) * k).toFixed(0)}..${(Math.max(...v) * k).toFixed(0)}`;
      console.log(`| ${title} | ${a.toFixed(1)} ${unit} (${span(got.kadan[key])}) | ` +
        `${b.toFixed(1)} ${unit} (${span(got.floor[key])}) | ${(a / b).toFixed(2)} |`);
    }
    if (process.env.KADAN_BENCH_PROFILE) {
      const name = process.env.KADAN_BENCH_PROFILE_PAGE === 'floor' ? 'floor' : 'kadan';
      await drag(browser, base, name, process.env.KADAN_BENCH_PROFILE);
      summarise(process.env.KADAN_BENCH_PROFILE, name);
    }
    if (process.env.KADAN_BENCH_MEMORY === '0') return;
    const mib = (b) => (b / 1048576).toFixed(2) + ' MiB';
    const mem = await lessonMemory(browser);
    console.log(`after ${STROKES} strokes: JavaScript heap ${mib(mem.heap)} + WebAssembly ` +
      `${mib(mem.wasm)} = ${mib(mem.heap + mem.wasm)}`);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
