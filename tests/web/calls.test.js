// How often the page calls into the compiled rules: a pointer move over the board is at most three
// calls, whatever it changes (a road dragged with the readouts shown, a memo stroke), since the
// rules hand back one record of everything the move changed.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const B = S.browserForFile();
const { withPage } = B;

const MOST_CALLS_PER_MOVE = 3;

// Before the page's scripts: every `_kadan_` function of the compiled rules is wrapped once the
// module is made, and counts its calls in window.kadanCalls. The module may put a function of its
// own in place of one the first time it runs; the counter stays in front of it.
function countCalls() {
  window.kadanCalls = 0;
  const counted = (module) => {
    for (const name of Object.keys(module)) {
      if (!name.startsWith('_kadan_') || typeof module[name] !== 'function') continue;
      let target = module[name];
      const counter = function (...args) {
        ++window.kadanCalls;
        return target.apply(this, args);
      };
      Object.defineProperty(module, name, {
        configurable: true,
        get: () => counter,
        set: (f) => {
          target = f;
        },
      });
    }
    return module;
  };
  let factory = null;
  Object.defineProperty(window, 'KadanRules', {
    configurable: true,
    get: () => factory && ((options) => factory(options).then(counted)),
    set: (f) => {
      factory = f;
    },
  });
}

// One move per animation frame, as a hand drags: the calls each move made, frame by frame.
async function pacedDrag(page, from, delta, steps) {
  const [x, y] = [S.BOARD[0] + from[0], S.BOARD[1] + from[1]];
  const frame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  const calls = () => page.evaluate(() => window.kadanCalls);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await frame();
  const perMove = [];
  for (let k = 1; k <= steps; ++k) {
    const before = await calls();
    await page.mouse.move(x + (delta[0] * k) / steps, y + (delta[1] * k) / steps);
    await frame();
    perMove.push((await calls()) - before);
  }
  await page.mouse.up();
  return perMove;
}

function assertFewCalls(perMove, what) {
  // A move that made no call at all was never counted: the counter itself would be broken.
  assert.ok(perMove.every((n) => n >= 1), what + ': every move reaches the rules ' + perMove);
  assert.ok(perMove.every((n) => n <= MOST_CALLS_PER_MOVE),
    what + ': at most ' + MOST_CALLS_PER_MOVE + ' calls a move, not ' + perMove);
}

describe('calls into the rules', () => {
  test('a road dragged with both readouts shown', () => withPage({ init: countCalls }, async (page) => {
    await page.getByRole('checkbox', { name: '道の幅' }).click();
    await page.getByRole('checkbox', { name: '面　積' }).click();
    const perMove = await pacedDrag(page, [600, 250], [-60, 0], 30);
    assertFewCalls(perMove, 'V0 dragged');
    await S.expectRoads(page, [['v', 510, 60, 4]], 'V0 60 px to the left');
    // The readouts follow the drag: the area is recomputed, 63 m² as the width stayed 1 m.
    assert.equal(await page.getByRole('status', { name: '面積' }).textContent(), ' 63');
  }));

  test('a memo stroke', () => withPage({ init: countCalls }, async (page) => {
    await S.click(page, S.AT.memo);
    const perMove = await pacedDrag(page, [300, 250], [80, 40], 20);
    assertFewCalls(perMove, 'the pen');
    const image = await S.shot(page);
    assert.ok(S.same(S.boardPixel(image, 340, 270), S.COLOURS.red), 'the stroke shows in red');
  }));
});
