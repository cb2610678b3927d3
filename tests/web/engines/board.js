// What the cross-engine tests do on a tab, in window or board pixels, through nothing but the
// drivers' small interface: clicks and drags, a control's state read off the page, the board
// read off a screenshot.
'use strict';

const S = require('../support');

const { BOARD, COLOURS } = S;

async function shot(tab) {
  return S.decodePng(await tab.screenshot());
}

function click(tab, [x, y]) {
  return tab.pointer([['move', x, y], ['down'], ['up']]);
}

// A drag with the left button from a board point by `delta`, in `steps` moves, at scale `s`.
function drag(tab, from, delta, { steps = 10, s = 1 } = {}) {
  const [x, y] = [BOARD[0] + from[0], BOARD[1] + from[1]];
  const moves = [];
  for (let k = 1; k <= steps; ++k) {
    moves.push(['move', (x + (delta[0] * k) / steps) * s, (y + (delta[1] * k) / steps) * s]);
  }
  return tab.pointer([['move', x * s, y * s], ['down'], ...moves, ['up']]);
}

// A control by the window's name and index, as the page shows it.
function control(tab, name, index = -1) {
  return tab.evaluate(([n, i]) => {
    const e = document.querySelector(`#kadan [data-name="${n}"][data-index="${i}"]`);
    if (!e) return null;
    const r = e.getBoundingClientRect();
    const input = e.querySelector('input');
    const style = getComputedStyle(e);
    return {
      text: e.textContent,
      place: [r.x, r.y, r.width, r.height],
      centre: [r.x + r.width / 2, r.y + r.height / 2],
      background: style.backgroundColor,
      weight: style.fontWeight,
      enabled: !(input || e).disabled,
      checked: input ? input.checked : null,
    };
  }, [name, index]);
}

async function clickControl(tab, name, index = -1) {
  const c = await control(tab, name, index);
  if (!c) throw new Error(`no control ${name}(${index})`);
  await click(tab, c.centre);
}

// The readout with role "status" and this name: its text, or null while it is hidden.
function status(tab, name) {
  return tab.evaluate((n) => {
    const e = [...document.querySelectorAll('#kadan [role="status"]')]
      .find((s) => s.getAttribute('aria-label') === n && !s.hidden);
    return e ? e.textContent : null;
  }, name);
}

async function expectRoads(tab, roads, what, s = 1) {
  await S.waitFor(async () => {
    const image = await shot(tab);
    return roads.every(([kind, pos, size, border, probe]) => (kind === 'v'
      ? S.verticalRoad(image, pos, size, border, probe || 250, s)
      : S.horizontalRoad(image, pos, size, border, probe || 300, s)));
  }, what);
}

async function expectPixel(tab, [x, y], colour, what, s = 1) {
  await S.waitFor(async () => S.same(S.boardPixel(await shot(tab), x, y, s), colour), what);
}

async function reset(tab) {
  await clickControl(tab, 'Command1');
  await tab.pointer([['move', BOARD[0] + 300, BOARD[1] + 250]]);
  await expectRoads(tab, [['v', 570, 60, 4], ['h', 400, 60, 4]], 'the initial figure');
}

// The pointer types of the board's pointerdown events from now on.
function watchPointerTypes(tab) {
  return tab.evaluate(() => {
    window.__kadanPointerTypes = [];
    document.querySelector('#kadan canvas').addEventListener('pointerdown',
      (e) => window.__kadanPointerTypes.push(e.pointerType), true);
  });
}

function pointerTypes(tab) {
  return tab.evaluate(() => window.__kadanPointerTypes);
}

module.exports = {
  BOARD, COLOURS, shot, click, drag, control, clickControl, status, expectRoads, expectPixel, reset,
  watchPointerTypes, pointerTypes,
};
