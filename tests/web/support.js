// What the browser tests share: Debian's Chromium driven by playwright-core, the page opened from
// disk, every console error and every request kept, screenshots decoded to pixels, and waits on
// conditions with a generous bound.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { pathToFileURL } = require('node:url');
const { before, after } = require('node:test');
const { chromium } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../..');
const PAGE = process.env.KADAN_HTML || path.join(ROOT, 'build/web/kadan.html');
const PAGE_URL = pathToFileURL(PAGE).href;
const CHROMIUM = process.env.KADAN_CHROMIUM || '/usr/bin/chromium';

const BOARD = [8, 8];
const COLOURS = {
  bed: [192, 255, 192],
  road: [255, 255, 192],
  black: [0, 0, 0],
  white: [255, 255, 255],
  red: [255, 0, 0],
  blue: [0, 0, 255],
  grid: [192, 192, 192],
};

// Where the worked examples click, in window pixels: inside each control's place.
const AT = {
  initialScreen: [964, 40],
  grid: [972, 108],
  even: [964, 360],
  memo: [964, 424],
  memoClear: [964, 576],
  pen: { red: [972, 460], blue: [972, 484], black: [972, 508], eraser: [972, 540] },
  box: { 1: [960, 320], 2: [928, 320], 3: [992, 296], 4: [992, 272] },
};

function launch() {
  return chromium.launch({
    executablePath: CHROMIUM,
    args: ['--disable-background-networking', '--disable-component-update', '--no-first-run',
      '--disable-sync', '--metrics-recording-only', '--disable-default-apps'],
  });
}

// A page of the file, with what went wrong on it collected. `init` runs before the page's own
// scripts.
async function openKadan(browser, options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 1014, height: 700 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: options.hasTouch || false,
  });
  const page = await context.newPage();
  const problems = { errors: [], requests: [] };
  page.on('console', (m) => {
    if (m.type() === 'error') problems.errors.push(m.text());
  });
  page.on('pageerror', (e) => problems.errors.push(String(e)));
  page.on('request', (r) => {
    if (r.url() !== PAGE_URL) problems.requests.push(r.url());
  });
  if (options.init) await page.addInitScript(options.init);
  await page.goto(PAGE_URL);
  if (options.expectWindow !== false) await waitForWindow(page);
  return { page, context, problems };
}

// One browser for the tests of a file, launched before them and closed after them, and
// `withPage(options, body)`: a fresh page for one test, which must end clean. `ignore(url)` names
// the requests a file's pages make on purpose (a download's blob).
function browserForFile({ ignore } = {}) {
  const held = { browser: null };
  before(async () => {
    held.browser = await launch();
  });
  after(async () => {
    await held.browser.close();
  });
  held.withPage = async (options, body) => {
    const opened = await openKadan(held.browser, options);
    try {
      await body(opened.page, opened);
      if (ignore) opened.problems.requests = opened.problems.requests.filter((url) => !ignore(url));
      assertClean(opened.problems);
    } finally {
      await opened.context.close();
    }
  };
  return held;
}

function waitForWindow(page) {
  return page.waitForFunction(() => {
    const root = document.getElementById('kadan');
    return root && !root.hidden && root.dataset.board === 'drawn' && document.fonts.status === 'loaded';
  }, null, { timeout: 20000 });
}

function assertClean(problems) {
  assert.deepEqual(problems.errors, [], 'console errors');
  assert.deepEqual(problems.requests, [], 'requests');
}

// ----- Pixels -----

// Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
function decodePng(buffer) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8];
      const colour = data[9];
      assert.equal(depth, 8, 'PNG bit depth');
      assert.equal(data[12], 0, 'PNG interlace');
      channels = { 2: 3, 6: 4 }[colour];
      assert.ok(channels, 'PNG colour type ' + colour);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  const prev = Buffer.alloc(stride);
  const line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      out[(y * width + x) * 3] = line[x * channels];
      out[(y * width + x) * 3 + 1] = line[x * channels + 1];
      out[(y * width + x) * 3 + 2] = line[x * channels + 2];
    }
    line.copy(prev);
  }
  return { width, height, data: out };
}

function pixel(image, x, y) {
  const i = (y * image.width + x) * 3;
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

// The RGB bytes of a rectangle of an image, row after row.
function crop(image, x, y, width, height) {
  const out = Buffer.alloc(width * height * 3);
  for (let row = 0; row < height; ++row) {
    const from = ((y + row) * image.width + x) * 3;
    image.data.copy(out, row * width * 3, from, from + width * 3);
  }
  return out;
}

async function shot(page, clip) {
  return decodePng(await page.screenshot(clip ? { clip } : {}));
}

// A pixel of the board at scale 1 (board pixels from the board's top-left).
function boardPixel(image, x, y, scale = 1) {
  return pixel(image, Math.floor((BOARD[0] + x) * scale), Math.floor((BOARD[1] + y) * scale));
}

function same(a, b) {
  return a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
}

// ----- Waiting -----

// Polls `condition` until it holds; fails after `bound` ms with `what`.
async function waitFor(condition, what, bound = 15000) {
  const end = Date.now() + bound;
  let last;
  for (;;) {
    last = await condition();
    if (last) return last;
    if (Date.now() > end) assert.fail('timed out waiting for ' + what);
    await new Promise((resolve) => setImmediate(resolve));
  }
}

// ----- Input in window pixels at scale `s` -----

async function click(page, at, s = 1) {
  await page.mouse.click(at[0] * s, at[1] * s);
}

async function drag(page, from, delta, { steps = 10, s = 1 } = {}) {
  const [x, y] = [BOARD[0] + from[0], BOARD[1] + from[1]];
  await page.mouse.move(x * s, y * s);
  await page.mouse.down();
  for (let k = 1; k <= steps; ++k) {
    await page.mouse.move((x + (delta[0] * k) / steps) * s, (y + (delta[1] * k) / steps) * s);
  }
  await page.mouse.up();
}

// ----- Reading roads off the screen, as the desktop's end-to-end checks do -----

function verticalRoad(image, left, width = 60, border = 4, y = 250, s = 1) {
  const half = border >> 1;
  const at = (x) => boardPixel(image, x, y, s);
  const near = same(at(left), COLOURS.black) && !same(at(left - half - 1), COLOURS.black) &&
    same(at(left - half + border), COLOURS.road);
  if (width === null) return near;
  return near && same(at(left + width - 1), COLOURS.black) &&
    !same(at(left + width - 1 - half + border), COLOURS.black);
}

function horizontalRoad(image, top, height = 60, border = 4, x = 300, s = 1) {
  const half = border >> 1;
  const at = (y) => boardPixel(image, x, y, s);
  return same(at(top), COLOURS.black) && !same(at(top - half - 1), COLOURS.black) &&
    same(at(top - half + border), COLOURS.road) && same(at(top + height - 1), COLOURS.black) &&
    !same(at(top + height - 1 - half + border), COLOURS.black);
}

// Waits until every road of `roads` ([kind, position, size, border, probe]) shows.
async function expectRoads(page, roads, what, s = 1) {
  await waitFor(async () => {
    const image = await shot(page);
    return roads.every(([kind, pos, size, border, probe]) => (kind === 'v'
      ? verticalRoad(image, pos, size, border, probe || 250, s)
      : horizontalRoad(image, pos, size, border, probe || 300, s)));
  }, what);
}

async function reset(page) {
  await click(page, AT.initialScreen);
  await page.mouse.move(BOARD[0] + 300, BOARD[1] + 250);
  await expectRoads(page, [['v', 570, 60, 4], ['h', 400, 60, 4]], 'the initial figure');
}

// An init script for pages with a finger that test something else than the strip of touch buttons:
// the teacher has hidden it, so the window keeps the layout's own size and scale.
// Firefox refuses storage to a page from disk before it has loaded; its pages get no strip then.
const WITHOUT_STRIP = () => {
  try {
    localStorage.setItem('kadan.touchStrip', '0');
  } catch (e) {
    // The page decides by its pointer alone.
  }
};

// ----- Measuring, for the benchmarks -----

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const m = v.length >> 1;
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// ----- The page against the desktop -----

// The board's size in board pixels, as the desktop's pictures of it are.
const BOARD_SIZE = [901, 681];
// Both draw text in the same face; its advances may round differently, by a pixel or two.
const TEXT_MARGIN = 4;

// Plays the steps of tests/web/states.json on the page, as the desktop's tools play them.
async function playSteps(page, steps) {
  const at = (x, y) => [BOARD[0] + x, BOARD[1] + y];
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

// The page's board (a decoded screenshot) against the desktop's picture of it: every pixel equal
// on the rows and columns that no text crosses, by either toolkit's measure (`rects`, the
// desktop's text runs), since each toolkit rasterises text its own way.
function assertBoardMatchesDesktop(ours, theirs, rects) {
  const [W, H] = BOARD_SIZE;
  assert.deepEqual([theirs.width, theirs.height], [W, H]);
  const rows = new Uint8Array(H);
  const cols = new Uint8Array(W);
  for (const [l, t, w, h] of rects) {
    for (let y = Math.max(0, t - TEXT_MARGIN); y < Math.min(H, t + h + TEXT_MARGIN); ++y) rows[y] = 1;
    for (let x = Math.max(0, l - TEXT_MARGIN); x < Math.min(W, l + w + TEXT_MARGIN); ++x) cols[x] = 1;
  }
  const wrong = [];
  let compared = 0;
  for (let y = 0; y < H; ++y) {
    for (let x = 0; x < W; ++x) {
      if (rows[y] && cols[x]) continue;
      ++compared;
      const a = pixel(ours, x, y);
      const b = pixel(theirs, x, y);
      if (!same(a, b) && wrong.length < 10) wrong.push({ x, y, page: a, desktop: b });
    }
  }
  assert.ok(compared > W * H * 0.6, 'most of the board is compared');
  assert.deepEqual(wrong, [], 'pixels that differ');
}

// The worked drags from the initial screen: a name, where the press is (board pixels), the drag,
// and the roads that must stand afterwards (kind, position, size, border[, probe]).
const WORKED_DRAGS = [
  ['V0 alone, -500: stops at the bed\'s left edge 150', [600, 300], [-500, 0], [['v', 150, 60, 4]]],
  ['V0 alone, +300: stops at 690', [600, 300], [300, 0], [['v', 690, 60, 4]]],
  ['H0 alone, +300: stops at 520', [300, 420], [0, 300], [['h', 520, 60, 4]]],
  ['crossing (+300, +300): 690 and 520', [600, 430], [300, 300], [['v', 690, 60, 4], ['h', 520, 60, 4]]],
  ['crossing (-500, -500): 150 and 100', [600, 430], [-500, -500],
    [['v', 150, 60, 4, 300], ['h', 100, 60, 4, 400]]],
  ['crossing (+20, +10): 590 and 410', [600, 430], [20, 10], [['v', 590, 60, 4], ['h', 410, 60, 4]]],
  ['left edge of V0, -20: V0 550..630, H0 380..460', [575, 300], [-20, 0], [['v', 550, 80, 4], ['h', 380, 80, 4]]],
  ['top edge of H0, -20: the same', [300, 405], [0, -20], [['v', 550, 80, 4], ['h', 380, 80, 4]]],
  ['right edge of V0, +20: V0 570..650, H0 400..480', [625, 300], [20, 0], [['v', 570, 80, 4], ['h', 400, 80, 4]]],
  ['bottom edge of H0, +20: the same', [300, 455], [0, 20], [['v', 570, 80, 4], ['h', 400, 80, 4]]],
  ['a press between V0\'s body and its right edge grabs nothing', [618, 300], [-100, 0],
    [['v', 570, 60, 4], ['h', 400, 60, 4]]],
];

// mulberry32: small, fixed and the same on every machine.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// A server on 127.0.0.1 for the benches' pages, with the headers that make a page cross-origin
// isolated, so that its performance.now() is precise to some microseconds (a page from disk gets
// 0.1 ms). `fileFor(url)` names the file a request gets, or nothing for a 404.
function serveIsolated(fileFor) {
  const server = http.createServer((req, res) => {
    const file = fileFor(req.url);
    if (!file) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'Content-Type': 'text/html; charset=utf-8',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cache-Control': 'no-store',
    });
    res.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = {
  ROOT, PAGE, PAGE_URL, BOARD, COLOURS, AT, WITHOUT_STRIP,
  launch, openKadan, browserForFile, waitForWindow, assertClean,
  decodePng, pixel, crop, shot, boardPixel, same, waitFor,
  click, drag, verticalRoad, horizontalRoad, expectRoads, reset, median,
  BOARD_SIZE, playSteps, assertBoardMatchesDesktop, WORKED_DRAGS, random, serveIsolated,
};
