// The memo pen in the page: one pointer at a time (two fingers, a pen over a palm, a palm while
// the pen hovers), and the strokes kept sharp and restored exactly through changes of scale.
// Every page must end with no console error.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const { COLOURS, BOARD } = S;

const B = S.browserForFile();
const { withPage } = B;

// Fingers and a pen through the browser's own input pipeline, in board pixels at scale 1.
async function inputs(page) {
  const cdp = await page.context().newCDPSession(page);
  const point = ([x, y], id) => ({ x: BOARD[0] + x, y: BOARD[1] + y, id });
  return {
    // `points` maps a touch id to its board pixel; the event lists every finger still down.
    touch: (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: Object.entries(points).map(([id, at]) => point(at, Number(id))),
    }),
    pen: (type, [x, y], held) => cdp.send('Input.dispatchMouseEvent', {
      type, x: BOARD[0] + x, y: BOARD[1] + y, button: type === 'mouseMoved' ? 'none' : 'left',
      buttons: held ? 1 : 0, clickCount: 1, pointerType: 'pen',
    }),
  };
}

async function memoMode(page) {
  await page.getByRole('button', { name: 'メモ' }).click();
  await page.mouse.move(BOARD[0] + 800, BOARD[1] + 20);
}

async function expectInk(page, expected, what) {
  await S.waitFor(async () => {
    const image = await S.shot(page);
    return expected.every(([x, y, colour]) => S.same(S.boardPixel(image, x, y), colour));
  }, what);
}

// Below the bed, clear of the letters and the grid.
const UPPER = 610;
const LOWER = 650;

describe('one pointer at a time', () => {
  test('a second finger draws nothing, and no segment joins the two', () => withPage({ hasTouch: true, init: S.WITHOUT_STRIP }, async (page) => {
    const input = await inputs(page);
    await memoMode(page);
    await input.touch('touchStart', { 1: [300, UPPER] });
    await input.touch('touchStart', { 1: [300, UPPER], 2: [300, LOWER] });
    for (let k = 1; k <= 5; ++k) {
      await input.touch('touchMove', { 1: [300 + 20 * k, UPPER], 2: [300 + 30 * k, LOWER] });
    }
    await input.touch('touchEnd', {});
    await expectInk(page, [[350, UPPER, COLOURS.red], [380, LOWER, COLOURS.white],
      [300, 630, COLOURS.white], [350, 630, COLOURS.white]], 'only the first finger\'s stroke');
  }));

  test('a pen takes over from the palm; the palm\'s later moves draw nothing', () => withPage({ hasTouch: true, init: S.WITHOUT_STRIP }, async (page) => {
    const input = await inputs(page);
    await memoMode(page);
    await input.touch('touchStart', { 1: [300, UPPER] });
    await input.touch('touchMove', { 1: [340, UPPER] });
    await input.pen('mousePressed', [300, LOWER], true);
    await input.pen('mouseMoved', [350, LOWER], true);
    await input.touch('touchMove', { 1: [380, UPPER] });
    await input.pen('mouseMoved', [400, LOWER], true);
    await input.pen('mouseReleased', [400, LOWER], false);
    await input.touch('touchEnd', {});
    await expectInk(page, [[320, UPPER, COLOURS.red], [360, UPPER, COLOURS.white],
      [350, LOWER, COLOURS.red], [320, 630, COLOURS.white]], 'the palm\'s stroke cut short, the pen\'s whole');
  }));

  test('a palm that lands while the pen hovers is ignored', () => withPage({ hasTouch: true, init: S.WITHOUT_STRIP }, async (page) => {
    const input = await inputs(page);
    await memoMode(page);
    await input.pen('mouseMoved', [100, 100], false);
    await input.touch('touchStart', { 1: [300, UPPER] });
    await input.touch('touchMove', { 1: [400, UPPER] });
    await input.touch('touchEnd', {});
    // Then the pen writes: the board still follows it.
    await input.pen('mousePressed', [300, LOWER], true);
    await input.pen('mouseMoved', [400, LOWER], true);
    await input.pen('mouseReleased', [400, LOWER], false);
    await expectInk(page, [[350, LOWER, COLOURS.red]], 'the pen\'s stroke');
    assert.deepEqual(S.boardPixel(await S.shot(page), 350, UPPER), COLOURS.white, 'no stroke from the palm');
  }));
});

// The board's part of a screenshot, as bytes.
async function boardShot(page, scale) {
  const image = await S.shot(page);
  const [left, top] = [Math.round(BOARD[0] * scale), Math.round(BOARD[1] * scale)];
  return S.crop(image, left, top, Math.round(901 * scale), Math.round(681 * scale));
}

async function resizeTo(page, viewport, canvasWidth) {
  await page.setViewportSize(viewport);
  await S.waitFor(() => page.evaluate((w) => document.querySelector('#kadan canvas').width === w, canvasWidth),
    'the canvas ' + canvasWidth + ' px wide');
}

describe('ink at full quality', () => {
  test('strokes come back sharp after a rotation to portrait and back', () => withPage(
    { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, hasTouch: true, init: S.WITHOUT_STRIP }, async (page) => {
      // 1180 / 1014 = 1.1637...: at ratio 2 the canvas is round(901 x 2.327...) = 2097 px wide;
      // in portrait 820 / 1014 gives 1457.
      const landscape = await page.evaluate(() => document.querySelector('#kadan canvas').width);
      assert.equal(landscape, 2097);
      const input = await inputs(page);
      await memoMode(page);
      const at = (x, y) => [x / 1.1637, y / 1.1637];
      // A slanting stroke in board pixels, drawn by a finger.
      await input.touch('touchStart', { 1: at(300, UPPER) });
      for (let k = 1; k <= 8; ++k) await input.touch('touchMove', { 1: at(300 + 25 * k, UPPER + 4 * k) });
      await input.touch('touchEnd', {});
      const before = await page.screenshot();
      await resizeTo(page, { width: 820, height: 1180 }, 1457);
      await resizeTo(page, { width: 1180, height: 820 }, 2097);
      const after = await page.screenshot();
      assert.ok(before.equals(after), 'the board is pixel for pixel what it was before the rotation');
    }));

  test('undo and redo after a change of scale give back the strokes exactly', () => withPage({}, async (page) => {
    await memoMode(page);
    // Two slanting strokes that cross, over many of the history's tiles, at scale 1.
    await S.drag(page, [100, 600], [210, 61], { steps: 7 });
    await page.mouse.move(BOARD[0] + 800, BOARD[1] + 20);
    const first = await boardShot(page, 1);
    await S.drag(page, [120, 665], [173, -68], { steps: 7 });
    await page.mouse.move(BOARD[0] + 800, BOARD[1] + 20);
    const both = await boardShot(page, 1);
    assert.ok(!first.equals(both), 'the second stroke shows');
    // At 1.5 times the size the layer is kept at 2 pixels per board pixel.
    await resizeTo(page, { width: 1521, height: 1050 }, 1352);
    await page.keyboard.press('Control+z');
    await resizeTo(page, { width: 1014, height: 700 }, 901);
    await S.waitFor(async () => first.equals(await boardShot(page, 1)), 'the second stroke undone, exactly');
    await resizeTo(page, { width: 1521, height: 1050 }, 1352);
    await page.keyboard.press('Control+y');
    await resizeTo(page, { width: 1014, height: 700 }, 901);
    await S.waitFor(async () => both.equals(await boardShot(page, 1)), 'the second stroke redone, exactly');
  }));
});
