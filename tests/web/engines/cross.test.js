// The page tests that run in every engine (KADAN_ENGINE: chromium, firefox or webkit), through
// the drivers' common interface: the window, the worked drags, selection and even spacing, the
// memo pen, undo, the panel, the readouts, scale, touch and pen where the driver can send them,
// the end screen of 終了, the board against the desktop's, and a seeded storm of input. Every page must end with no
// console error and no request.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('../support');
const B = require('./board');
const { launchEngine, UNSUPPORTED } = require('./drivers');

const ENGINE = process.env.KADAN_ENGINE || 'chromium';
const LACKING = UNSUPPORTED[ENGINE] || {};
const { AT, COLOURS, BOARD } = S;

let engine;
before(async () => {
  engine = await launchEngine(ENGINE);
});
after(async () => {
  if (engine) await engine.close();
});

async function assertClean(tab) {
  const { errors, requests } = await tab.problems();
  assert.deepEqual(errors, [], 'console errors');
  assert.deepEqual(requests, [], 'requests');
}

// A fresh tab for one test; it must end clean.
async function withTab(options, body) {
  const tab = await engine.open(options);
  try {
    await body(tab);
    await assertClean(tab);
  } finally {
    await tab.close();
  }
}

// Skips a test whose input this engine's driver cannot send, saying why.
const needs = (what) => ({ skip: LACKING[what] || false });

describe(`${ENGINE}: what the tests see of a page`, () => {
  // Every test's "no console error" means something only if errors are seen at all.
  test('a console error and an uncaught exception on the page are both collected', async () => {
    const tab = await engine.open({
      init: () => {
        setTimeout(() => console.error('kadan-check: logged'), 0);
        setTimeout(() => { throw new Error('kadan-check: thrown'); }, 0);
      },
    });
    try {
      await S.waitFor(async () => (await tab.problems()).errors.length >= 2, 'both errors', 5000).catch(() => {});
      const { errors } = await tab.problems();
      assert.ok(errors.some((e) => e.includes('kadan-check: logged')), 'the logged error in ' + JSON.stringify(errors));
      // WebKit hides the message of an exception thrown in a file:// page from its own listeners.
      const thrown = ENGINE === 'webkit' ? /kadan-check: thrown|^Script error\.$/ : /kadan-check: thrown/;
      assert.ok(errors.some((e) => thrown.test(e)), 'the thrown error in ' + JSON.stringify(errors));
    } finally {
      await tab.close();
    }
  });
});

describe(`${ENGINE}: the window`, () => {
  test('caption, control places, colours and states', () => withTab({}, async (tab) => {
    // The title keeps its three blanks, as blanks or as no-break spaces.
    const title = await tab.evaluate(() => document.querySelector('title').textContent);
    assert.equal(title.replace(/\u00a0/g, ' '), '３.２次方程式   by Zevrandt');
    const buttons = [
      ['Command1', -1, '初期画面', [928, 24, 73, 33], 'rgb(192, 192, 255)', true],
      ['Command4', -1, '方眼', [944, 88, 57, 41], 'rgb(128, 255, 128)', true],
      ['Command2', -1, '均等', [928, 344, 73, 33], 'rgb(192, 192, 192)', true],
      ['Command5', 0, 'メモ', [928, 408, 73, 33], 'rgb(0, 255, 255)', true],
      ['Command5', 1, 'ﾒﾓｸﾘｱ', [928, 560, 73, 33], 'rgb(0, 255, 255)', false],
      ['end', -1, '終了', [944, 648, 65, 41], 'rgb(192, 192, 255)', true],
    ];
    for (const [name, index, text, place, back, enabled] of buttons) {
      const c = await B.control(tab, name, index);
      assert.equal(c.text, text, `${name}(${index}) caption`);
      assert.deepEqual(c.place, place, text + ' place');
      assert.equal(c.background, back, text + ' colour');
      assert.equal(c.enabled, enabled, text + ' enabled');
    }
    for (const name of ['Check1', 'Check2']) {
      const c = await B.control(tab, name);
      assert.deepEqual([c.checked, c.enabled], [false, true], name);
    }
    const selector = [];
    for (let i = 0; i < 5; ++i) selector.push((await B.control(tab, 'Check3', i)).checked);
    assert.deepEqual(selector, [true, false, false, false, false], 'Check3(0) to Check3(4): only the corner box ticked');
    for (let i = 0; i < 4; ++i) {
      const c = await B.control(tab, 'Option1', i);
      assert.deepEqual([c.enabled, c.checked], [false, i === 0], `pen option ${c.text}`);
    }
  }));

  test('the board shows the bed, V0 and H0 of the initial screen', () => withTab({}, async (tab) => {
    const image = await B.shot(tab);
    assert.deepEqual([image.width, image.height], [1014, 700], 'the viewport');
    assert.deepEqual(S.boardPixel(image, 300, 250), COLOURS.bed);
    assert.ok(S.verticalRoad(image, 570), 'V0 at 570');
    assert.ok(S.horizontalRoad(image, 400), 'H0 at 400');
    assert.deepEqual(S.boardPixel(image, 50, 660), COLOURS.white);
    assert.deepEqual(S.pixel(image, 4, 4), [128, 255, 128], 'the window around the board');
  }));

  test('a disabled pen colour takes no click', () => withTab({}, async (tab) => {
    await B.click(tab, AT.pen.blue);
    assert.equal((await B.control(tab, 'Option1', 0)).checked, true, 'red still chosen');
    assert.equal((await B.control(tab, 'Option1', 1)).checked, false, 'blue not chosen');
  }));
});

describe(`${ENGINE}: the worked drags by mouse`, () => {
  const cases = S.WORKED_DRAGS;
  test('each from the initial screen', () => withTab({}, async (tab) => {
    for (const [name, from, delta, roads] of cases) {
      await B.reset(tab);
      await B.drag(tab, from, delta);
      await B.expectRoads(tab, roads, name);
    }
  }));

  test('the board keeps the pointer until the release, also over the controls', () => withTab({}, async (tab) => {
    // Let go over "初期画面": the road stops at the bed's edge and the button gets no click.
    await B.drag(tab, [600, 300], [360, -260]);
    await B.expectRoads(tab, [['v', 690, 60, 4]], 'V0 at its right stop, not reset');
    await tab.pointer([['move', BOARD[0] + 300, BOARD[1] + 250]]);
    await B.expectRoads(tab, [['v', 690, 60, 4]], 'V0 stays after the next move');
  }));
});

describe(`${ENGINE}: selection, even spacing and the readouts`, () => {
  test('the selector places roads and 均等 spaces them', () => withTab({}, async (tab) => {
    await B.click(tab, AT.box[1]);
    await B.expectRoads(tab, [['v', 480, 60, 2], ['v', 570, 60, 4]], 'V1 switched on at 480');
    await B.drag(tab, [600, 300], [-100, 0]);
    await B.expectRoads(tab, [['v', 539, 60, 4]], 'V0 onto V1 stops at 539');
    await B.reset(tab);
    for (const k of [2, 3, 4]) await B.click(tab, AT.box[k]);
    await B.expectRoads(tab, [['v', 180, 60, 2, 270], ['h', 310, 60, 2, 300], ['h', 130, 60, 2, 300]],
      'V2 at 180, H1 at 310, H2 at 130');
    await B.click(tab, AT.box[1]);
    await B.click(tab, AT.even);
    await B.expectRoads(tab, [
      ['v', 620, 60, 4, 250], ['v', 420, 60, 2, 250], ['v', 220, 60, 2, 250],
      ['h', 470, 60, 4, 350], ['h', 310, 60, 2, 350], ['h', 150, 60, 2, 350],
    ], '均等 with all roads: V 620, 420, 220; H 470, 310, 150');
  }));

  test('the readouts 道の幅 and 面積 as status texts', () => withTab({}, async (tab) => {
    assert.equal(await B.status(tab, '道の幅'), null, 'no width status while hidden');
    await B.clickControl(tab, 'Check1');
    await B.clickControl(tab, 'Check2');
    assert.equal(await B.status(tab, '道の幅'), '1');
    assert.equal(await B.status(tab, '面積'), '63');
    // V0's right edge pulled 20 px: w = 80 px = 4/3 m; (8 - 4/3)(10 - 4/3) = 520/9 m².
    await B.drag(tab, [625, 300], [20, 0]);
    await S.waitFor(async () => (await B.status(tab, '道の幅')) === ' 1.333333', 'the width readout');
    assert.equal(await B.status(tab, '面積'), ' 57.77778');
  }));
});

describe(`${ENGINE}: the memo pen and undo`, () => {
  test('strokes in red, blue and black, the eraser, and ﾒﾓｸﾘｱ', () => withTab({}, async (tab) => {
    await B.clickControl(tab, 'Command5', 0);
    assert.equal((await B.control(tab, 'Command5', 1)).enabled, true, 'ﾒﾓｸﾘｱ enabled in memo mode');
    // Below the bed, clear of the letters and of the grid rows 579 and 639.
    await B.drag(tab, [300, 610], [100, 0]);
    await B.clickControl(tab, 'Option1', 1);
    await B.drag(tab, [300, 625], [100, 0]);
    await B.clickControl(tab, 'Option1', 2);
    await B.drag(tab, [300, 655], [100, 0]);
    await B.expectPixel(tab, [350, 655], COLOURS.black, 'the black stroke');
    const image = await B.shot(tab);
    const column = [];
    for (let y = 607; y <= 613; ++y) column.push(S.boardPixel(image, 350, y));
    assert.deepEqual(column, [COLOURS.white, ...Array(5).fill(COLOURS.red), COLOURS.white], 'a red stroke 5 px wide');
    assert.deepEqual(S.boardPixel(image, 350, 625), COLOURS.blue);
    await B.clickControl(tab, 'Option1', 3);
    await B.drag(tab, [290, 625], [120, 0]);
    await B.expectPixel(tab, [350, 625], COLOURS.white, 'the eraser to wipe the blue stroke');
    await B.clickControl(tab, 'Command5', 1);
    await B.expectPixel(tab, [350, 655], COLOURS.white, 'ﾒﾓｸﾘｱ to wipe the strokes');
    assert.deepEqual(S.boardPixel(await B.shot(tab), 350, 610), COLOURS.white);
  }));

  test('the memo layer survives a resize to twice the size', () => withTab({}, async (tab) => {
    await B.clickControl(tab, 'Command5', 0);
    await B.drag(tab, [300, 610], [100, 0]);
    await B.expectPixel(tab, [350, 610], COLOURS.red, 'the stroke');
    await tab.resize(2028, 1400);
    await S.waitFor(() => tab.evaluate(() => document.querySelector('#kadan canvas').width === 1802), 'the board at scale 2');
    await B.expectPixel(tab, [350, 610], COLOURS.red, 'the stroke at twice the size', 2);
    assert.deepEqual(S.boardPixel(await B.shot(tab), 350, 600, 2), COLOURS.white);
  }));

  test('Ctrl+Z takes back a drag and a stroke, Ctrl+Y and Ctrl+Shift+Z bring them again', () => withTab({}, async (tab) => {
    await B.drag(tab, [600, 300], [60, 0]);
    await B.expectRoads(tab, [['v', 630, 60, 4]], 'V0 dragged to 630');
    await tab.press('Control', 'z');
    await B.expectRoads(tab, [['v', 570, 60, 4]], 'the drag undone');
    await tab.press('Control', 'y');
    await B.expectRoads(tab, [['v', 630, 60, 4]], 'the drag redone with Ctrl+Y');
    await tab.press('Control', 'z');
    await B.expectRoads(tab, [['v', 570, 60, 4]], 'undone again');
    await tab.press('Control', 'Shift', 'z');
    await B.expectRoads(tab, [['v', 630, 60, 4]], 'the drag redone with Ctrl+Shift+Z');
    await B.clickControl(tab, 'Command5', 0);
    await B.drag(tab, [300, 610], [100, 0]);
    await B.expectPixel(tab, [350, 610], COLOURS.red, 'the stroke');
    await tab.press('Control', 'z');
    await B.expectPixel(tab, [350, 610], COLOURS.white, 'the stroke undone');
    await tab.press('Control', 'y');
    await B.expectPixel(tab, [350, 610], COLOURS.red, 'the stroke redone');
    await B.expectRoads(tab, [['v', 630, 60, 4]], 'the road untouched by the stroke\'s undo');
  }));
});

describe(`${ENGINE}: the panel 式`, () => {
  // Seven steps make the panel 222 px tall: with its margin, layout and panel fill 1014 × 930.
  test('F2 shows it; S typed, Enter gives the steps, Ctrl+Enter sets the width', () => withTab(
    { width: 1014, height: 930 }, async (tab) => {
      const panel = () => tab.evaluate(() => {
        const e = document.querySelector('#kadan section[aria-label="式"]');
        return e && !e.hidden ? e.innerText : null;
      });
      assert.equal(await panel(), null, 'hidden at start');
      await tab.press('F2');
      await S.waitFor(async () => /\(10 − x\)\(8 − x\) = 63/.test((await panel()) || ''), 'the equation of the figure');
      await S.waitFor(() => tab.evaluate(() => document.activeElement &&
        document.activeElement.getAttribute('aria-label') === 'S'), 'the field to have the focus');
      await tab.evaluate(() => document.activeElement.select());
      await tab.type('48');
      await tab.press('Enter');
      // (10 - x)(8 - x) = 48: x² - 18x + 32 = 0, x = 2 or 16, and only 2 fits the bed.
      await S.waitFor(async () => /x = 2, 16/.test(await panel()), 'the steps');
      await tab.press('Control', 'Enter');
      await B.expectRoads(tab, [['v', 570, 120, 4]], 'V0 two metres wide');
      await tab.press('Control', 'z');
      await B.expectRoads(tab, [['v', 570, 60, 4]], 'the width taken back');
      await tab.press('F2');
      await S.waitFor(async () => (await panel()) === null, 'the panel hidden again');
    }));
});

describe(`${ENGINE}: scale, touch and pen`, () => {
  test('at 1.5 times the size a drag lands on the same board pixels', () => withTab(
    { width: 1521, height: 1050 }, async (tab) => {
      const s = 1.5;
      assert.deepEqual((await B.control(tab, 'Command1')).place, [1392, 36, 110, 50], 'controls scale with the window');
      await B.drag(tab, [600, 300], [50, 0], { s });
      await S.waitFor(async () => {
        const image = await B.shot(tab);
        return S.same(S.boardPixel(image, 616, 250, s), COLOURS.bed) &&
          S.same(S.boardPixel(image, 625, 250, s), COLOURS.road) &&
          S.same(S.boardPixel(image, 650, 250, s), COLOURS.road);
      }, 'V0 at 620..680');
    }));

  test('sharp at a device pixel ratio of 2', needs('pixelRatio'), () => withTab({ deviceScaleFactor: 2 }, async (tab) => {
    const size = await tab.evaluate(() => {
      const c = document.querySelector('#kadan canvas');
      return [c.width, c.height, c.getBoundingClientRect().width];
    });
    assert.deepEqual(size, [1802, 1362, 901], 'one canvas pixel per device pixel');
    const image = await B.shot(tab);
    // V0's left border band, 4 board px = 8 device px, starts at board column 568.
    assert.deepEqual(S.pixel(image, (8 + 568) * 2, (8 + 250) * 2), COLOURS.black);
    assert.deepEqual(S.pixel(image, (8 + 568) * 2 - 1, (8 + 250) * 2), COLOURS.bed);
  }));

  // One finger or a pen on the crossing, (+20, +10) in ten moves: V0 to 590, H0 to 410.
  const stroke = [];
  for (let k = 0; k <= 10; ++k) stroke.push([BOARD[0] + 600 + 2 * k, BOARD[1] + 430 + k]);
  for (const [kind, input] of [['touch', 'touch'], ['pen', 'pen']]) {
    test(`a ${kind} drag moves the crossing`, needs(input), () => withTab(
      // A finger brings the strip of touch buttons, which this test leaves hidden to keep scale 1.
      { touch: kind === 'touch', init: kind === 'touch' ? S.WITHOUT_STRIP : undefined }, async (tab) => {
      await B.watchPointerTypes(tab);
      await tab[input](stroke);
      await B.expectRoads(tab, [['v', 590, 60, 4], ['h', 410, 60, 4]], 'the crossing moved by (+20, +10)');
      assert.deepEqual(await B.pointerTypes(tab), [kind], `one ${kind} pointer went down`);
    }));
  }
});

describe(`${ENGINE}: without WebAssembly`, () => {
  test('a plain message in Japanese instead of a blank page', () => withTab(
    { init: () => { delete window.WebAssembly; }, expectWindow: false }, async (tab) => {
      await S.waitFor(() => tab.evaluate(() => document.body.innerText.includes('このブラウザでは花壇を動かせません。')),
        'the message');
      assert.match(await tab.evaluate(() => document.querySelector('.plain').textContent), /WebAssembly/);
    }));
});

describe(`${ENGINE}: quitting`, () => {
  test('終了 on a page with history of its own: the end screen, and もう一度始める starts again', () => withTab({}, async (tab) => {
    // A page with history of its own may not be closed by its script: the page says it has ended.
    await tab.leaveAndReturn();
    await S.waitFor(() => tab.evaluate(() => {
      const root = document.getElementById('kadan');
      return Boolean(root && !root.hidden && root.dataset.board === 'drawn' && document.fonts.status === 'loaded');
    }).catch(() => false), 'the window again');
    await B.clickControl(tab, 'end');
    const button = (caption) => tab.evaluate((c) => {
      const e = [...document.querySelectorAll('button')].find((b) => b.textContent === c);
      if (!e) return null;
      const r = e.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    }, caption);
    await S.waitFor(() => tab.evaluate(() => document.body.innerText.includes('花壇を終了しました。')), 'the end screen');
    assert.equal(await tab.evaluate(() => document.querySelectorAll('#kadan canvas').length), 0, 'no board');
    await B.click(tab, await S.waitFor(() => button('もう一度始める'), 'もう一度始める'));
    await B.expectRoads(tab, [['v', 570, 60, 4], ['h', 400, 60, 4]], 'the initial figure again');
  }));
});

// ----- The board against the desktop's offscreen pictures of the same states -----

const TOOL = process.env.KADAN_BOARD_PICTURES ||
  path.join(S.ROOT, 'build/release/tools/board_pictures/kadan_board_pictures');
const STATES = path.join(__dirname, '..', 'states.json');
const [W, H] = [901, 681];
// Both draw text in the same face; its advances may round differently, by a pixel or two.
const TEXT_MARGIN = 4;

describe(`${ENGINE}: the board against the desktop's`, () => {
  let desktop;
  before(() => {
    desktop = fs.mkdtempSync(path.join(os.tmpdir(), 'kadan-desktop-'));
    execFileSync(TOOL, [STATES, desktop], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'inherit' });
  });
  after(() => fs.rmSync(desktop, { recursive: true, force: true }));

  async function play(tab, steps) {
    for (const step of steps) {
      if (step[0] === 'click') await B.clickControl(tab, step[1], step[2]);
      else if (step[0] === 'drag') await B.drag(tab, [step[1], step[2]], [step[3], step[4]]);
      else await tab.pointer([['move', BOARD[0] + step[1], BOARD[1] + step[2]]]);
    }
  }

  const states = JSON.parse(fs.readFileSync(STATES, 'utf8')).states;
  for (const [name, steps] of Object.entries(states)) {
    test(`state "${name}", away from text, pixel for pixel`, () => withTab({}, async (tab) => {
      await play(tab, steps);
      const theirs = S.decodePng(fs.readFileSync(path.join(desktop, name + '.png')));
      const rects = JSON.parse(fs.readFileSync(path.join(desktop, name + '.json'), 'utf8'));
      const rows = new Uint8Array(H);
      const cols = new Uint8Array(W);
      for (const [l, t, w, h] of rects) {
        for (let y = Math.max(0, t - TEXT_MARGIN); y < Math.min(H, t + h + TEXT_MARGIN); ++y) rows[y] = 1;
        for (let x = Math.max(0, l - TEXT_MARGIN); x < Math.min(W, l + w + TEXT_MARGIN); ++x) cols[x] = 1;
      }
      // A driver may answer before the page has painted the last of the input: compare again
      // until the two agree or the bound runs out, and report the last difference.
      const differences = async () => {
        const ours = await B.shot(tab);
        const wrong = [];
        for (let y = 0; y < H; ++y) {
          for (let x = 0; x < W; ++x) {
            if (rows[y] && cols[x]) continue;
            const a = S.pixel(ours, BOARD[0] + x, BOARD[1] + y);
            const b = S.pixel(theirs, x, y);
            if (!S.same(a, b) && wrong.length < 10) wrong.push({ x, y, page: a, desktop: b });
          }
        }
        return wrong;
      };
      let wrong = [];
      await S.waitFor(async () => (wrong = await differences()).length === 0, 'the board as the desktop draws it', 5000)
        .catch(() => {});
      assert.deepEqual(wrong, [], 'pixels that differ');
    }));
  }
});

// ----- A seeded storm of pointer and control input -----

const EVENTS = 2000;
const SEED = 20261224;

const random = S.random;

describe(`${ENGINE}: a storm of input`, () => {
  test('2,000 seeded events, then 初期画面 gives back the initial board pixel for pixel', (t) => withTab({}, async (tab) => {
    const board = [BOARD[0], BOARD[1], W, H];
    await tab.pointer([['move', 1010, 696]]);
    const initial = S.crop(await B.shot(tab), ...board);
    // Every control but 終了, at its place; positions anywhere in the viewport left of 終了.
    const controls = await tab.evaluate(() => [...document.querySelectorAll('#kadan button, #kadan label')]
      .filter((e) => e.textContent !== '終了' && e.getClientRects().length > 0)
      .map((e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; }));
    assert.ok(controls.length >= 15, 'the controls found');
    const rnd = random(SEED);
    const pick = (n) => Math.floor(rnd() * n);
    const buttons = ['left', 'left', 'left', 'right', 'middle'];
    const leftOnly = Boolean(LACKING.otherButtons);
    if (leftOnly) t.diagnostic('the left button only: ' + LACKING.otherButtons);
    const held = new Set();
    // The drivers that talk over HTTP take many steps at once much faster than one by one.
    let steps = [];
    const release = () => {
      for (const b of held) steps.push(['up', b]);
      held.clear();
    };
    for (let i = 0; i < EVENTS; ++i) {
      const r = rnd();
      const x = rnd() * 940;
      const y = rnd() * 700;
      if (r < 0.55) {
        steps.push(['move', x, y]);
      } else if (r < 0.7) {
        const b = leftOnly ? 'left' : buttons[pick(buttons.length)];
        if (held.has(b)) continue;
        steps.push(['move', x, y], ['down', b]);
        held.add(b);
      } else if (r < 0.85) {
        release();
      } else {
        release();
        const [cx, cy] = controls[pick(controls.length)];
        steps.push(['move', cx, cy], ['down'], ['up']);
      }
      if (steps.length >= 50) {
        await tab.pointer(steps);
        steps = [];
      }
    }
    release();
    await tab.pointer(steps);
    assert.deepEqual((await tab.problems()).errors, [], 'console errors during the storm');

    // 初期画面 leaves the grid and memo mode as they are: bring both back first.
    if ((await B.control(tab, 'Command5', 0)).weight === '700') await B.clickControl(tab, 'Command5', 0);
    // A grid row left of the bed, clear of every label.
    const gridShows = async () => S.same(S.boardPixel(await B.shot(tab), 50, 159), COLOURS.grid);
    await B.clickControl(tab, 'Command1');
    if (!(await gridShows())) await B.clickControl(tab, 'Command4');
    await B.clickControl(tab, 'Command1');
    await tab.pointer([['move', 1010, 696]]);
    try {
      await S.waitFor(async () => S.crop(await B.shot(tab), ...board).equals(initial), 'the initial board');
    } catch (e) {
      const where = path.join(os.tmpdir(), `kadan-storm-${ENGINE}.png`);
      fs.writeFileSync(where, await tab.screenshot());
      e.message += ` (the page as it was left: ${where})`;
      throw e;
    }
  }));
});
