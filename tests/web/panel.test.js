// The panel 式 in Chromium as the class sees it: every line of the steps fits its element, the
// panel's parts lie inside the panel and the panel inside the window, radicands carry their bar,
// and the offer to space the roads evenly works; then every area the field accepts, for all nine
// road counts, is worked and checked for a clipped line.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const B = S.browserForFile();

async function withPanel(body) {
  const opened = await S.openKadan(B.browser, { viewport: { width: 1014, height: 1200 } });
  try {
    await opened.page.keyboard.press('F2');
    await opened.page.getByRole('region', { name: '式' }).waitFor();
    await body(opened.page);
    S.assertClean(opened.problems);
  } finally {
    await opened.context.close();
  }
}

// In the page: switches on `boxes` (1 V1, 2 V2, 3 H1, 4 H2) from the initial screen, works the
// steps for each area and returns what did not fit: a line wider than its element, a part past
// the panel's bottom, or the panel past the window's. The answer is held to a root found here in
// floating point, apart from the rules: for 0 < S < 80 exactly one root lies in the bed, where
// (10 − nv·x)(8 − nh·x) falls from 80 to 0.
function checkAreas([boxes, areas]) {
  const nv = 1 + boxes.filter((b) => b <= 2).length;
  const nh = 1 + boxes.filter((b) => b >= 3).length;
  const answerFaults = (area, last) => {
    const a = nv * nh, b = -(10 * nh + 8 * nv), c = 80 - Number(area);
    const x = (-b - Math.sqrt(b * b - 4 * a * c)) / (2 * a);
    const m = /^答 (約 )?([0-9.]+) m$/.exec(last);
    if (!m) return [`${area}: the last line is "${last}"`];
    const shown = Number(m[2]);
    const unit = 10 ** (Math.floor(Math.log10(x)) - 2);
    if (Math.abs(shown - x) > unit * 0.5 + 1e-9) return [`${area}: ${last} for x = ${x}`];
    if ((m[1] !== undefined) !== (Math.abs(shown - x) > 1e-9)) return [`${area}: ${last} for x = ${x}, 約 or not`];
    return [];
  };
  const panel = document.querySelector('#kadan .panel');
  const field = panel.querySelector('[data-part="field"]');
  document.querySelector('[data-name="Command1"]').click();
  for (const b of boxes) document.querySelector(`[data-name="Check3"][data-index="${b}"] input`).click();
  const faults = [];
  for (const area of areas) {
    field.value = area;
    field.dispatchEvent(new Event('input'));
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    const bottom = panel.getBoundingClientRect().bottom;
    if (bottom > document.documentElement.clientHeight + 0.5) faults.push(`${area}: panel below the window`);
    for (const part of panel.querySelectorAll('.part')) {
      if (part.hidden) continue;
      if (part.getBoundingClientRect().bottom > bottom + 0.5) faults.push(`${area}: ${part.dataset.part} past the panel`);
      if (part.scrollHeight > part.clientHeight) faults.push(`${area}: ${part.dataset.part} clipped below`);
    }
    for (const line of panel.querySelectorAll('.line')) {
      if (line.scrollWidth > line.clientWidth) faults.push(`${area}: "${line.textContent}" clipped`);
    }
    const steps = panel.querySelectorAll('[data-part="steps"] .line');
    faults.push(...answerFaults(area, steps.length ? steps[steps.length - 1].textContent : ''));
    if (faults.length > 20) break;
  }
  return faults;
}

function areaText(hundredths) {
  const whole = Math.floor(hundredths / 100);
  const rest = hundredths % 100;
  if (rest === 0) return String(whole);
  return whole + '.' + String(rest).padStart(2, '0').replace(/0$/, '');
}

const ROADS = {
  '1×1': [], '2×1': [1], '3×1': [1, 2], '1×2': [3], '1×3': [3, 4],
  '2×2': [1, 3], '2×3': [1, 3, 4], '3×2': [1, 2, 3], '3×3': [1, 2, 3, 4],
};

describe('the panel 式 in the page', () => {
  for (const [name, boxes, area] of [['1×1', [], '8.09'], ['1×2', [3], '79.99'], ['3×1', [1, 2], '79.99']]) {
    test(`S = ${area} at ${name}: every line whole, the panel not clipped`, () => withPanel(async (page) => {
      const faults = await page.evaluate(checkAreas, [boxes, [area]]);
      assert.deepEqual(faults, []);
      const steps = page.locator('#kadan .panel [data-part="steps"] .line');
      assert.ok(await steps.count() >= 6, 'the steps shown');
      for (const line of await steps.all()) {
        const [scroll, client] = await line.evaluate((e) => [e.scrollWidth, e.clientWidth]);
        assert.ok(scroll <= client, `${await line.innerText()}: ${scroll} > ${client}`);
      }
    }));
  }

  test('S = 50: the formula step, the answer, and a bar over each radicand', () => withPanel(async (page) => {
    const field = page.getByRole('textbox', { name: 'S' });
    await field.fill('50');
    await page.keyboard.press('Enter');
    const panel = page.getByRole('region', { name: '式' });
    await S.waitFor(async () => /答 約 1\.86 m/.test(await panel.innerText()), 'the answer in metres');
    const text = await panel.innerText();
    assert.match(text, /x = 9 ± √\n?.*9² − 1·30/, 'the half formula, substituted');
    assert.match(text, /x = 9 \+ √51 は問題に適さない/);
    assert.match(text, /≒ 1\.86/);
    const radicands = page.locator('#kadan .panel .radicand');
    assert.ok(await radicands.count() >= 3);
    for (const r of await radicands.all()) {
      assert.equal(await r.evaluate((e) => getComputedStyle(e).textDecorationLine), 'overline');
    }
  }));

  test('3×3 roads, S = 3: refused where the roads stand, then spaced evenly at 7/3 m', () => withPanel(async (page) => {
    for (const b of [1, 2, 3, 4]) await page.locator(`[data-name="Check3"][data-index="${b}"] input`).click();
    await page.getByRole('textbox', { name: 'S' }).fill('3');
    await page.keyboard.press('Control+Enter');
    const even = page.getByRole('button', { name: '均等にしてこの幅にする' });
    await even.waitFor();
    // The window exactly as tall as layout and panel, so the board sits at its own place and size.
    const panelHeight = await page.evaluate(() => document.querySelector('#kadan .panel').offsetHeight);
    await page.setViewportSize({ width: 1014, height: 700 + 8 + panelHeight });
    await S.waitFor(async () => (await page.locator('canvas').boundingBox()).y === 8, 'the board at its place');
    await S.expectRoads(page, [['v', 570, 60, 4, 260]], 'V0 as it was');
    await even.click();
    // 150 + 5·30 + 2·140 = 580: three roads of 140 px in strips of 200.
    await S.expectRoads(page, [['v', 580, 140, 4, 260]], 'V0 spaced evenly at 140 px');
    await page.keyboard.press('Control+z');
    await S.expectRoads(page, [['v', 570, 60, 4, 260]], 'one undo step takes both back');
  }));

  // Every S from 0.01 to 79.99 for each of the nine road counts: 9 × 7,999 = 71,991 inputs.
  test('every accepted area at every road count leaves no line clipped', () => withPanel(async (page) => {
    const areas = [];
    for (let h = 1; h < 8000; ++h) areas.push(areaText(h));
    const faults = [];
    for (const [name, boxes] of Object.entries(ROADS)) {
      const found = await page.evaluate(checkAreas, [boxes, areas]);
      faults.push(...found.map((f) => `${name} ${f}`));
    }
    assert.deepEqual(faults.slice(0, 20), []);
  }));
});
