// The one-file page in Chromium, opened from disk: the window built from the records, the lesson's
// worked examples by mouse, touch and at scale, the readouts through their roles, quitting, and a
// browser without WebAssembly. Every page must end with no console error and no request.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const { AT, COLOURS, BOARD } = S;

const B = S.browserForFile();
const { withPage } = B;

describe('the file', () => {
  test('is one file under 300 KB', () => {
    const size = require('node:fs').statSync(S.PAGE).size;
    assert.ok(size < 300 * 1024, `${size} bytes`);
  });
});

describe('the window', () => {
  test('caption, controls, places and colours come from the records', () => withPage({}, async (page) => {
    assert.equal(await page.evaluate(() => document.querySelector('title').textContent),
      '３.２次方程式\u00a0\u00a0\u00a0by\u00a0Zevrandt');
    const buttons = [
      ['初期画面', [928, 24, 73, 33], 'rgb(192, 192, 255)', true],
      ['方眼', [944, 88, 57, 41], 'rgb(128, 255, 128)', true],
      ['均等', [928, 344, 73, 33], 'rgb(192, 192, 192)', true],
      ['メモ', [928, 408, 73, 33], 'rgb(0, 255, 255)', true],
      ['ﾒﾓｸﾘｱ', [928, 560, 73, 33], 'rgb(0, 255, 255)', false],
      ['終了', [944, 648, 65, 41], 'rgb(192, 192, 255)', true],
    ];
    for (const [name, place, back, enabled] of buttons) {
      const b = page.getByRole('button', { name, exact: true });
      const box = await b.boundingBox();
      assert.deepEqual([box.x, box.y, box.width, box.height], place, name + ' place');
      assert.equal(await b.evaluate((e) => getComputedStyle(e).backgroundColor), back, name + ' colour');
      assert.equal(await b.isEnabled(), enabled, name + ' enabled');
    }
    const checks = [['道の幅', false], ['面　積', false]];
    for (const [name, checked] of checks) {
      const c = page.getByRole('checkbox', { name, exact: true });
      assert.equal(await c.isChecked(), checked, name);
      assert.ok(await c.isEnabled(), name + ' enabled');
    }
    const selector = ['横の道 3', '横の道 2', '縦の道 3', '縦の道 2', '角'];
    const ticks = [];
    for (const name of selector) ticks.push(await page.getByRole('checkbox', { name, exact: true }).isChecked());
    assert.deepEqual(ticks, [false, false, false, false, true]);
    for (const name of ['赤', '青', '黒', '消']) {
      assert.equal(await page.getByRole('radio', { name, exact: true }).isEnabled(), false, name);
    }
    assert.ok(await page.getByRole('radio', { name: '赤', exact: true }).isChecked());
    const weight = () => page.getByRole('button', { name: '方眼' }).evaluate((e) => getComputedStyle(e).fontWeight);
    assert.equal(await weight(), '400', 'regular at start although the grid shows');
    await page.getByRole('button', { name: '方眼' }).click();
    assert.equal(await weight(), '400', 'still regular once the grid is hidden');
    await page.getByRole('button', { name: '方眼' }).click();
    assert.equal(await weight(), '700', 'bold when the grid shows again');
  }));

  test('the board is white with the bed, V0 and H0 of the initial screen', () => withPage({}, async (page) => {
    const image = await S.shot(page);
    assert.deepEqual(S.boardPixel(image, 300, 250), COLOURS.bed);
    assert.ok(S.verticalRoad(image, 570));
    assert.ok(S.horizontalRoad(image, 400));
    assert.deepEqual(S.boardPixel(image, 50, 660), COLOURS.white);
    assert.deepEqual(S.pixel(image, 4, 4), [128, 255, 128], 'the window around the board');
  }));

  test('the controls come first, the board in its own colour until its picture; an input before it shows in it', () => withPage({
    expectWindow: false,
    // The page's animation frames held back once its window is built, so the first picture waits.
    init: () => {
      // The driver's own waits may keep this function once they have it: it passes frames on
      // again rather than being put back.
      const later = window.requestAnimationFrame.bind(window);
      let held = [];
      window.requestAnimationFrame = (f) => {
        if (held === null || !document.querySelector('#kadan canvas')) return later(f);
        held.push(f);
        return 0;
      };
      window.kadanLetFramesGo = () => {
        const waiting = held;
        held = null;
        for (const f of waiting) later(f);
      };
    },
  }, async (page) => {
    const box = page.getByRole('checkbox', { name: '道の幅', exact: true });
    await box.waitFor();
    await page.waitForFunction(() => document.fonts.status === 'loaded');
    await S.click(page, AT.box[1]);
    const before = await S.shot(page);
    assert.deepEqual(S.boardPixel(before, 300, 250), COLOURS.white, 'no bed yet, and nothing black');
    assert.deepEqual(S.boardPixel(before, 570 + 30, 250), COLOURS.white, 'no road yet');
    assert.deepEqual(S.pixel(before, 4, 4), [128, 255, 128], 'the window around the board');
    assert.equal(await page.evaluate(() => document.getElementById('kadan').dataset.board), undefined,
      'not said drawn');
    await page.evaluate(() => window.kadanLetFramesGo());
    await S.waitForWindow(page);
    await S.expectRoads(page, [['v', 480, 60, 2], ['v', 570, 60, 4]], 'V1, switched on before the board was drawn');
  }));

  // Some browsers refuse to compile a module this size on the page's own thread: the rules are then
  // compiled in the background and the window is the same.
  test('starts the same where the rules cannot be compiled on the page\'s thread', () => withPage({
    init: () => {
      window.kadanRefusedCompiles = 0;
      const Module = WebAssembly.Module;
      WebAssembly.Module = function refusing(bytes) {
        if (bytes.byteLength > 4096) {
          window.kadanRefusedCompiles += 1;
          throw new RangeError('WebAssembly.Compile is disallowed on the main thread');
        }
        return new Module(bytes);
      };
      WebAssembly.Module.prototype = Module.prototype;
      for (const name of ['imports', 'exports', 'customSections']) WebAssembly.Module[name] = Module[name];
    },
  }, async (page) => {
    assert.equal(await page.evaluate(() => window.kadanRefusedCompiles), 1);
    const image = await S.shot(page);
    assert.deepEqual(S.boardPixel(image, 300, 250), COLOURS.bed);
    await S.click(page, AT.box[1]);
    await S.expectRoads(page, [['v', 480, 60, 2], ['v', 570, 60, 4]], 'V1 switched on');
  }));

  // The rules warm up in a session of their own after the start: the window's lesson, its
  // controls and its history never see that session's drag.
  test('the warm-up leaves the lesson as it was', () => withPage({}, async (page) => {
    await page.waitForFunction(() => document.getElementById('kadan').dataset.warm === 'done', null,
      { timeout: 20000 });
    for (const name of ['道の幅', '面　積']) {
      assert.equal(await page.getByRole('checkbox', { name, exact: true }).isChecked(), false, name);
    }
    await S.expectRoads(page, [['v', 570, 60, 4], ['h', 400, 60, 4]], 'the roads where they start');
    await page.keyboard.press('Control+z');
    await S.expectRoads(page, [['v', 570, 60, 4], ['h', 400, 60, 4]], 'no step to undo');
    const [, from, by, roads] = S.WORKED_DRAGS[1];
    await S.drag(page, from, by);
    await S.expectRoads(page, roads, 'a drag as ever');
  }));

  test('a disabled control delivers nothing', () => withPage({}, async (page) => {
    // The pen colours are disabled outside memo mode: clicking one leaves the red pen selected.
    await S.click(page, AT.pen.blue);
    assert.ok(await page.getByRole('radio', { name: '赤', exact: true }).isChecked());
    assert.equal(await page.getByRole('radio', { name: '青', exact: true }).isChecked(), false);
  }));
});

describe('the worked drags by mouse', () => {
  const cases = S.WORKED_DRAGS;
  test('each from the initial screen', () => withPage({}, async (page) => {
    for (const [name, from, delta, roads] of cases) {
      await S.reset(page);
      await S.drag(page, from, delta);
      await S.expectRoads(page, roads, name);
    }
  }));
});

describe('road selection and even spacing', () => {
  test('the selector places roads and 均等 spaces them', () => withPage({}, async (page) => {
    await S.click(page, AT.box[1]);
    await S.expectRoads(page, [['v', 480, 60, 2], ['v', 570, 60, 4]], 'V1 switched on at 480');
    await S.drag(page, [600, 300], [-100, 0]);
    await S.expectRoads(page, [['v', 539, 60, 4]], 'V0 onto V1 stops at 539');
    await S.reset(page);
    await S.click(page, AT.box[1]);
    await S.drag(page, [500, 300], [50, 0]);
    await S.expectRoads(page, [['v', 510, null, 2, 250], ['v', 570, 60, 4]], 'V1 +50 stops touching V0 at 510');
    await page.getByRole('button', { name: '均等' }).click();
    await S.expectRoads(page, [['v', 570, 60, 4], ['v', 270, 60, 2], ['h', 310, 60, 4, 200]],
      '均等 with V1 on: V0 570, V1 270, H0 310');
    await S.reset(page);
    for (const k of [2, 3, 4]) await S.click(page, AT.box[k]);
    await S.expectRoads(page, [['v', 180, 60, 2, 270], ['h', 310, 60, 2, 300], ['h', 130, 60, 2, 300]],
      'V2 at 180, H1 at 310, H2 at 130');
    await S.click(page, AT.box[1]);
    await S.click(page, AT.even);
    await S.expectRoads(page, [
      ['v', 620, 60, 4, 250], ['v', 420, 60, 2, 250], ['v', 220, 60, 2, 250],
      ['h', 470, 60, 4, 350], ['h', 310, 60, 2, 350], ['h', 150, 60, 2, 350],
    ], '均等 with all roads: V 620, 420, 220; H 470, 310, 150');
    await S.click(page, AT.box[2]);
    await S.waitFor(async () => S.same(S.boardPixel(await S.shot(page), 250, 250), COLOURS.bed), 'V2 to be hidden');
  }));
});

describe('the memo pen', () => {
  test('strokes in red, blue and black, the eraser, and ﾒﾓｸﾘｱ', () => withPage({}, async (page) => {
    const at = async (x, y) => S.boardPixel(await S.shot(page), x, y);
    await page.getByRole('button', { name: 'メモ' }).click();
    assert.ok(await page.getByRole('button', { name: 'ﾒﾓｸﾘｱ' }).isEnabled(), 'ﾒﾓｸﾘｱ enabled in memo mode');
    // Below the bed, clear of the letters and of the grid rows 579 and 639.
    await S.drag(page, [300, 610], [100, 0]);
    await page.getByRole('radio', { name: '青' }).click();
    await S.drag(page, [300, 625], [100, 0]);
    await page.getByRole('radio', { name: '黒' }).click();
    await S.drag(page, [300, 655], [100, 0]);
    await S.waitFor(async () => S.same(await at(350, 655), COLOURS.black), 'the black stroke');
    const image = await S.shot(page);
    const column = [];
    for (let y = 607; y <= 613; ++y) column.push(S.boardPixel(image, 350, y));
    assert.deepEqual(column, [COLOURS.white, ...Array(5).fill(COLOURS.red), COLOURS.white], 'a red stroke 5 px wide');
    assert.deepEqual(S.boardPixel(image, 350, 625), COLOURS.blue);
    // Across the bed the stroke shows while memo mode is on; no road moves.
    await page.getByRole('radio', { name: '赤' }).click();
    await S.drag(page, [250, 200], [60, 0]);
    await S.waitFor(async () => S.same(await at(280, 200), COLOURS.red), 'a stroke across the see-through bed');
    await S.drag(page, [600, 300], [-100, 0]);
    await S.expectRoads(page, [['v', 570, 60, 4]], 'no road moves in memo mode');
    await page.getByRole('radio', { name: '消' }).click();
    await S.drag(page, [290, 625], [120, 0]);
    await S.waitFor(async () => S.same(await at(350, 625), COLOURS.white), 'the eraser to wipe the blue stroke');
    await page.getByRole('button', { name: 'メモ' }).click();
    await S.waitFor(async () => S.same(await at(280, 200), COLOURS.bed), 'the opaque bed over the stroke again');
    assert.deepEqual(await at(350, 655), COLOURS.black, 'strokes stay when memo mode goes off');
    await page.getByRole('button', { name: 'メモ' }).click();
    await page.getByRole('button', { name: 'ﾒﾓｸﾘｱ' }).click();
    await S.waitFor(async () => S.same(await at(350, 655), COLOURS.white), 'ﾒﾓｸﾘｱ to wipe the strokes');
    assert.deepEqual(await at(350, 610), COLOURS.white);
  }));

  test('the memo layer survives a resize', () => withPage({}, async (page) => {
    await page.getByRole('button', { name: 'メモ' }).click();
    await S.drag(page, [300, 610], [100, 0]);
    await page.setViewportSize({ width: 2028, height: 1400 });
    await S.waitFor(() => page.evaluate(() => document.querySelector('#kadan canvas').width === 1802), 'the board at scale 2');
    const image = await S.shot(page);
    assert.deepEqual(S.boardPixel(image, 350, 610, 2), COLOURS.red, 'the stroke at twice the size');
    assert.deepEqual(S.boardPixel(image, 350, 600, 2), COLOURS.white);
  }));
});

describe('undo and redo', () => {
  test('Ctrl+Z takes back a drag and a stroke, Ctrl+Y and Ctrl+Shift+Z bring them again', () => withPage({}, async (page) => {
    await S.drag(page, [600, 300], [60, 0]);
    await S.expectRoads(page, [['v', 630, 60, 4]], 'V0 dragged to 630');
    await page.keyboard.press('Control+z');
    await S.expectRoads(page, [['v', 570, 60, 4]], 'the drag undone');
    await page.keyboard.press('Control+y');
    await S.expectRoads(page, [['v', 630, 60, 4]], 'the drag redone with Ctrl+Y');
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+Shift+z');
    await S.expectRoads(page, [['v', 630, 60, 4]], 'the drag redone with Ctrl+Shift+Z');

    const at = async (x, y) => S.boardPixel(await S.shot(page), x, y);
    await page.getByRole('button', { name: 'メモ' }).click();
    await S.drag(page, [300, 610], [100, 0]);
    await S.waitFor(async () => S.same(await at(350, 610), COLOURS.red), 'the stroke');
    await page.keyboard.press('Control+z');
    await S.waitFor(async () => S.same(await at(350, 610), COLOURS.white), 'the stroke undone');
    await page.keyboard.press('Control+y');
    await S.waitFor(async () => S.same(await at(350, 610), COLOURS.red), 'the stroke redone');
    await S.expectRoads(page, [['v', 630, 60, 4]], 'the road untouched by the stroke\'s undo');
  }));
});

describe('the panel 式', () => {
  // Seven steps make the panel 222 px tall: with its margin, layout and panel fill 1014 × 930.
  test('F2 shows it; Enter gives the steps, Ctrl+Enter sets the width, Ctrl+Z takes it back', () => withPage(
    { viewport: { width: 1014, height: 930 } }, async (page) => {
      const panel = page.getByRole('region', { name: '式' });
      assert.equal(await panel.count(), 0, 'hidden at start');
      await page.keyboard.press('F2');
      await panel.waitFor();
      assert.match(await panel.innerText(), /\(10 − x\)\(8 − x\) = 63/, 'the equation of the figure');
      const field = page.getByRole('textbox', { name: 'S' });
      assert.ok(await field.evaluate((e) => e === document.activeElement), 'the field has the focus');
      await field.fill('48');
      await page.keyboard.press('Enter');
      // (10 - x)(8 - x) = 48: x² - 18x + 32 = 0, x = 2 or 16, and only 2 fits the bed.
      await S.waitFor(async () => /x = 2, 16/.test(await panel.innerText()), 'the steps');
      assert.match(await panel.innerText(), /x = 2/);
      await page.keyboard.press('Control+Enter');
      await S.expectRoads(page, [['v', 570, 120, 4]], 'V0 two metres wide');
      await page.keyboard.press('Control+z');
      await S.expectRoads(page, [['v', 570, 60, 4]], 'the width taken back');
      await page.keyboard.press('F2');
      await S.waitFor(async () => (await panel.count()) === 0, 'the panel hidden again');
    }));
});

describe('readouts', () => {
  test('shown through role status, named 道の幅 and 面積', () => withPage({}, async (page) => {
    const width = page.getByRole('status', { name: '道の幅' });
    const area = page.getByRole('status', { name: '面積' });
    assert.equal(await width.count(), 0, 'no width status while hidden');
    assert.equal(await area.count(), 0, 'no area status while hidden');
    await page.getByRole('checkbox', { name: '道の幅' }).click();
    await page.getByRole('checkbox', { name: '面　積' }).click();
    assert.equal(await width.textContent(), '1', 'the reset texts, without a leading blank');
    assert.equal(await area.textContent(), '63');
    // The right edge of V0 pulled 20 px: w = 80 px = 4/3 m; (8 - 4/3)(10 - 4/3) = 520/9 m².
    await S.drag(page, [625, 300], [20, 0]);
    await S.waitFor(async () => (await width.textContent()) === ' 1.333333', 'the width readout');
    assert.equal(await area.textContent(), ' 57.77778');
    await page.getByRole('checkbox', { name: '道の幅' }).click();
    assert.equal(await width.count(), 0, 'gone when the readout is hidden');
    assert.equal(await area.count(), 1);
  }));
});

describe('touch and scale', () => {
  // A finger gets the strip of touch buttons beneath the layout: 68 px more keep the scale at 1.
  test('a one-finger drag moves the crossing', () => withPage(
    { hasTouch: true, viewport: { width: 1014, height: 768 } }, async (page) => {
      const cdp = await page.context().newCDPSession(page);
      const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x: BOARD[0] + x, y: BOARD[1] + y, id: 1 }],
      });
      await touch('touchStart', 600, 430);
      for (let k = 1; k <= 10; ++k) await touch('touchMove', 600 + 2 * k, 430 + k);
      await touch('touchEnd');
      await S.expectRoads(page, [['v', 590, 60, 4], ['h', 410, 60, 4]], 'the crossing moved by (+20, +10)');
      assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#kadan canvas')).touchAction), 'none');
    }));

  test('a pen drags like the mouse', () => withPage({}, async (page) => {
    const cdp = await page.context().newCDPSession(page);
    const pen = (type, x, y) => cdp.send('Input.dispatchMouseEvent', {
      type, x: BOARD[0] + x, y: BOARD[1] + y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1,
      clickCount: 1, pointerType: 'pen',
    });
    await pen('mousePressed', 300, 420);
    for (let k = 1; k <= 10; ++k) await pen('mouseMoved', 300, 420 + 3 * k);
    await pen('mouseReleased', 300, 450);
    await S.expectRoads(page, [['h', 430, 60, 4]], 'H0 moved down by 30');
  }));

  test('the board keeps the pointer until the release, also over the controls', () => withPage({}, async (page) => {
    // V0 dragged off the board and let go over "初期画面": the road stops at the bed's edge and
    // the button gets no click.
    await S.drag(page, [600, 300], [360, -260]);
    await S.expectRoads(page, [['v', 690, 60, 4, 250]], 'V0 at its right stop, not reset');
    await page.mouse.move(BOARD[0] + 300, BOARD[1] + 250);
    await S.expectRoads(page, [['v', 690, 60, 4, 250]], 'V0 stays after the next move');
  }));

  test('at 1.5 times the size a drag lands on the same board pixels', () => withPage(
    { viewport: { width: 1521, height: 1050 } }, async (page) => {
      const s = 1.5;
      const box = await page.getByRole('button', { name: '初期画面' }).boundingBox();
      assert.deepEqual([box.x, box.y, box.width, box.height], [1392, 36, 110, 50], 'controls scale with the window');
      assert.equal(await page.evaluate(() => document.querySelector('#kadan canvas').width), 1352);
      await S.drag(page, [600, 300], [50, 0], { s });
      await S.waitFor(async () => {
        const image = await S.shot(page);
        return S.same(S.boardPixel(image, 600, 250, s), COLOURS.bed) &&
          S.same(S.boardPixel(image, 650, 250, s), COLOURS.road) &&
          S.same(S.boardPixel(image, 616, 250, s), COLOURS.bed) &&
          S.same(S.boardPixel(image, 625, 250, s), COLOURS.road);
      }, 'V0 at 620..680');
    }));

  test('sharp at a device pixel ratio of 2', () => withPage({ deviceScaleFactor: 2 }, async (page) => {
    const size = await page.evaluate(() => {
      const c = document.querySelector('#kadan canvas');
      return [c.width, c.height, c.getBoundingClientRect().width];
    });
    assert.deepEqual(size, [1802, 1362, 901], 'one canvas pixel per device pixel');
    const image = await S.shot(page);
    // V0's left border band, 4 board px = 8 device px, starts at board column 568.
    assert.deepEqual(S.pixel(image, (8 + 568) * 2, (8 + 250) * 2), COLOURS.black);
    assert.deepEqual(S.pixel(image, (8 + 568) * 2 - 1, (8 + 250) * 2), COLOURS.bed);
  }));
});

describe('quitting', () => {
  test('終了 closes a page a script opened', async () => {
    const context = await B.browser.newContext({ viewport: { width: 1014, height: 700 } });
    try {
      const opener = await context.newPage();
      // A file may open another file; the opened page is one its script may close.
      await opener.goto(S.PAGE_URL);
      const [page] = await Promise.all([
        context.waitForEvent('page'),
        opener.evaluate((url) => { window.open(url, '_blank', 'width=1014,height=700'); }, S.PAGE_URL),
      ]);
      await S.waitForWindow(page);
      // The page may go while the click is still being reported: only that is forgiven.
      const clicked = page.getByRole('button', { name: '終了' }).click().catch((e) => {
        if (!/closed/.test(String(e))) throw e;
      });
      await Promise.all([page.waitForEvent('close'), clicked]);
      assert.ok(page.isClosed());
    } finally {
      await context.close();
    }
  });

  test('where the browser refuses, a plain screen says Kadan has ended and starts again', () => withPage({}, async (page) => {
    // A page with history of its own may not be closed by its script.
    await page.goto('about:blank');
    await page.goBack();
    await S.waitForWindow(page);
    await page.getByRole('button', { name: '終了' }).click();
    await page.getByText('花壇を終了しました。').waitFor();
    assert.equal(await page.locator('#kadan canvas').count(), 0);
    await page.getByRole('button', { name: 'もう一度始める' }).click();
    await S.waitForWindow(page);
    assert.equal(await page.evaluate(() => document.querySelector('title').textContent), '３.２次方程式\u00a0\u00a0\u00a0by\u00a0Zevrandt');
    await S.expectRoads(page, [['v', 570, 60, 4], ['h', 400, 60, 4]], 'the initial figure again');
  }));
});

describe('without WebAssembly', () => {
  test('a plain message in Japanese instead of a blank page', async () => {
    const opened = await S.openKadan(B.browser, {
      init: () => { delete window.WebAssembly; },
      expectWindow: false,
    });
    try {
      const message = opened.page.getByText('このブラウザでは花壇を動かせません。');
      await message.waitFor();
      assert.match(await opened.page.locator('.plain').textContent(), /WebAssembly/);
      S.assertClean(opened.problems);
    } finally {
      await opened.context.close();
    }
  });

  test('a browser that cannot inflate the stored rules gets the same plain message', async () => {
    const opened = await S.openKadan(B.browser, {
      init: () => { delete window.DecompressionStream; },
      expectWindow: false,
    });
    try {
      await opened.page.getByText('このブラウザでは花壇を動かせません。').waitFor();
      assert.match(await opened.page.locator('.plain').textContent(), /古すぎます/);
      S.assertClean(opened.problems);
    } finally {
      await opened.context.close();
    }
  });
});
