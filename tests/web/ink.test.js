// The memo pen in the page: one pointer at a time (two fingers, a pen over a palm, a palm while
// the pen hovers), and the strokes kept sharp and restored exactly through changes of scale.
// Every page must end with no console error.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const { COLOURS, BOARD } = S;

let browser;
before(async () => {
  browser = await S.launch();
});
after(async () => {
  await browser.close();
});

async function withPage(options, body) {
  const opened = await S.openKadan(browser, options);
  try {
    await body(opened.page, opened);
    S.assertClean(opened.problems);
  } finally {
    await opened.context.close();
  }
}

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
  test('a second finger draws nothing, and no segment joins the two', () => withPage({ hasTouch: true }, async (page) => {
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

  test('a pen takes over from the palm; the palm\'s later moves draw nothing', () => withPage({ hasTouch: true }, async (page) => {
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

  test('a palm that lands while the pen hovers is ignored', () => withPage({ hasTouch: true }, async (page) => {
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
