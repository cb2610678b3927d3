// The strip of touch buttons on the page: hidden for a mouse, shown for a finger (a coarse
// pointer, Playwright's hasTouch), finger-sized below a layout that keeps every pixel, F9 and the
// remembered choice, and the one-finger lesson on an emulated iPad (device pixel ratio 2, touch
// only, landscape and upright): drags, a stroke, undo, redo, the panel with S typed through the
// on-screen keyboard into its field, and この幅にする.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const { COLOURS } = S;
const CAPTIONS = ['元に戻す', 'やり直す', '式', '保存', '開く', '印刷', '全画面'];
const LAYOUT = { x: 0, y: 0, width: 1014, height: 700 };

const B = S.browserForFile();
const { withPage } = B;

function stripButton(page, name) {
  return page.getByRole('button', { name, exact: true });
}

async function stripShown(page) {
  return stripButton(page, '元に戻す').isVisible();
}

describe('when the strip shows', () => {
  test('a mouse keeps the window as it was', () => withPage({}, async (page) => {
    for (const name of CAPTIONS.filter((c) => c !== '式')) {
      assert.equal(await stripButton(page, name).count(), 0, name + ' hidden');
    }
    const board = await page.locator('#kadan canvas').boundingBox();
    assert.deepEqual([board.x, board.y, board.width, board.height], [8, 8, 901, 681]);
  }));

  test('a finger gets it below the layout, every pixel above unchanged', async () => {
    let plain;
    await withPage({}, async (page) => {
      plain = await S.shot(page, LAYOUT);
    });
    await withPage({ hasTouch: true, viewport: { width: 1014, height: 768 } }, async (page) => {
      assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'coarse pointer');
      assert.ok(await stripShown(page));
      for (const name of CAPTIONS) {
        const box = await stripButton(page, name).boundingBox();
        assert.ok(box.width >= 48 && box.height >= 48, `${name} ${box.width} × ${box.height}`);
        assert.ok(box.y >= 700 && box.y + box.height <= 768, name + ' below the layout');
      }
      // Undo at (8, 704), 96 × 60 at scale 1; full screen at the right end.
      const undo = await stripButton(page, '元に戻す').boundingBox();
      assert.deepEqual([undo.x, undo.y, undo.width, undo.height], [8, 704, 96, 60]);
      const full = await stripButton(page, '全画面').boundingBox();
      assert.equal(full.x, 910);
      for (const name of ['保存', '開く', '印刷']) {
        assert.ok(await stripButton(page, name).isEnabled(), name + ' enabled');
      }
      // 開く asks for a lesson file, as Ctrl+O does.
      const b = await stripButton(page, '開く').boundingBox();
      const [chooser] = await Promise.all([
        page.waitForEvent('filechooser', { timeout: 15000 }),
        page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2),
      ]);
      assert.equal(chooser.isMultiple(), false);
      const touched = await S.shot(page, LAYOUT);
      assert.ok(touched.data.equals(plain.data), 'the layout above the strip moved');
    });
  });

  test('F9 shows and hides it, and the page remembers', () => withPage({}, async (page) => {
    assert.equal(await stripShown(page), false);
    await page.keyboard.press('F9');
    await S.waitFor(() => stripShown(page), 'the strip shown');
    await page.reload();
    await S.waitForWindow(page);
    assert.ok(await stripShown(page), 'still shown after a reload');
    await page.keyboard.press('F9');
    await S.waitFor(async () => !(await stripShown(page)), 'the strip hidden');
    await page.reload();
    await S.waitForWindow(page);
    assert.equal(await stripShown(page), false, 'still hidden after a reload');
  }));

  test('全画面 asks the browser for full screen and leaves it again', () => withPage(
    { hasTouch: true, viewport: { width: 1014, height: 768 } }, async (page) => {
      const full = stripButton(page, '全画面');
      const isFull = () => page.evaluate(() => document.fullscreenElement !== null);
      let b = await full.boundingBox();
      await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
      await S.waitFor(isFull, 'full screen');
      b = await full.boundingBox();
      await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
      await S.waitFor(async () => !(await isFull()), 'full screen left');
    }));

  test('it comes and goes with a finger as the primary pointer, until the teacher chooses', () => withPage(
    {}, async (page) => {
      const cdp = await page.context().newCDPSession(page);
      const fingers = (enabled) => cdp.send('Emulation.setTouchEmulationEnabled',
        enabled ? { enabled, maxTouchPoints: 1 } : { enabled });
      await fingers(true);  // a laptop folded into a tablet
      await S.waitFor(() => stripShown(page), 'the strip for the finger');
      await fingers(false);
      await S.waitFor(async () => !(await stripShown(page)), 'the strip gone with the finger');
      await page.keyboard.press('F9');
      await S.waitFor(() => stripShown(page), 'the strip the teacher asked for');
      // Counted after the page's own listener, which was there first.
      await page.evaluate(() => {
        window.pointerChanges = 0;
        matchMedia('(pointer: coarse)').addEventListener('change', () => ++window.pointerChanges);
      });
      const changes = (n) => page.evaluate((k) => window.pointerChanges === k, n);
      await fingers(true);
      await S.waitFor(() => changes(1), 'the finger seen');
      await fingers(false);
      await S.waitFor(() => changes(2), 'the mouse seen again');
      assert.ok(await stripShown(page), 'kept as the teacher chose');
    }));

  test('a finger\'s own choice to hide it is kept too', () => withPage(
    { hasTouch: true, init: () => localStorage.setItem('kadan.touchStrip', '0') }, async (page) => {
      assert.equal(await stripShown(page), false);
    }));
});

// Board pixels to page pixels and back on a scaled window: the canvas's place and the window's
// scale, as the page fits the layout and the strip (and the panel) into the viewport.
function boardMap(box, scale) {
  return {
    at: (x, y) => [box.x + x * scale, box.y + y * scale],
    // The screenshot's pixel under board pixel (x, y) at `dpr` device pixels per page pixel.
    shotAt: (x, y, dpr) => [Math.floor((box.x + (x + 0.5) * scale) * dpr),
      Math.floor((box.y + (y + 0.5) * scale) * dpr)],
  };
}

async function colourAt(page, map, x, y, dpr) {
  const image = await S.shot(page);
  const [px, py] = map.shotAt(x, y, dpr);
  return S.pixel(image, px, py);
}

async function expectColour(page, map, point, colour, what, dpr) {
  await S.waitFor(async () => S.same(await colourAt(page, map, point[0], point[1], dpr), colour), what);
}

for (const [width, height] of [[1180, 820], [820, 1180]]) {
  describe(`one finger on an iPad at ${width} × ${height}`, () => {
    test('drags, a stroke, undo, redo, the panel and この幅にする', () => withPage(
      { hasTouch: true, viewport: { width, height }, deviceScaleFactor: 2 }, async (page) => {
        const dpr = 2;
        const cdp = await page.context().newCDPSession(page);
        const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
          type, touchPoints: type === 'touchEnd' ? [] : [{ x: p[0], y: p[1], id: 1 }],
        });
        const tap = async (locator) => {
          const b = await locator.boundingBox();
          await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
        };
        // Layout and strip, 1014 × 768: landscape by its height (820 / 768), upright by its
        // width (820 / 1014), and then at the top, with the free space below.
        const scale = width > height ? 820 / 768 : 820 / 1014;
        const board = await page.locator('#kadan canvas').boundingBox();
        assert.ok(Math.abs(board.width - 901 * scale) <= 1, 'the board at the window\'s scale');
        if (height > width) assert.ok(board.y <= 7, 'the layout at the top');
        const map = boardMap(board, scale);
        const fingerDrag = async (from, to, steps = 10) => {
          await touch('touchStart', map.at(...from));
          for (let k = 1; k <= steps; ++k) {
            await touch('touchMove', map.at(from[0] + ((to[0] - from[0]) * k) / steps,
              from[1] + ((to[1] - from[1]) * k) / steps));
          }
          await touch('touchEnd');
        };
        assert.ok(await stripShown(page), 'the strip shows for the finger');
        for (const name of CAPTIONS) {
          const b = await stripButton(page, name).boundingBox();
          assert.ok(b.width >= 48 && b.height >= 48, `${name} ${b.width} × ${b.height}`);
        }

        // The crossing of V0 (570..630) and H0 (400..460) moved by (+20, +10).
        await fingerDrag([600, 430], [620, 440]);
        await expectColour(page, map, [640, 250], COLOURS.road, 'V0 reaches 640', dpr);
        await expectColour(page, map, [585, 250], COLOURS.bed, 'V0 left 585', dpr);
        await expectColour(page, map, [300, 465], COLOURS.road, 'H0 reaches 465', dpr);

        // A red stroke below the bed, in memo mode.
        await tap(page.getByRole('button', { name: 'メモ', exact: true }));
        await fingerDrag([300, 655], [400, 655]);
        await expectColour(page, map, [345, 655], COLOURS.red, 'the stroke', dpr);

        await tap(stripButton(page, '元に戻す'));
        await expectColour(page, map, [345, 655], COLOURS.white, 'the stroke undone', dpr);
        await tap(stripButton(page, 'やり直す'));
        await expectColour(page, map, [345, 655], COLOURS.red, 'the stroke again', dpr);
        await tap(page.getByRole('button', { name: 'メモ', exact: true }));

        // The panel: the field takes the on-screen keyboard's text at once.
        await tap(stripButton(page, '式'));
        const panel = page.getByRole('region', { name: '式' });
        await panel.waitFor();
        const field = page.getByRole('textbox', { name: 'S' });
        assert.ok(await field.evaluate((e) => e === document.activeElement), 'the cursor in S');
        // Landscape: layout, strip and panel, 1014 × 924, share the height; upright they keep
        // the width's scale and take the free space below.
        const withPanel = width > height ? 820 / 924 : 820 / 1014;
        const boardNow = await page.locator('#kadan canvas').boundingBox();
        assert.ok(Math.abs(boardNow.width - 901 * withPanel) <= 1, 'the board with the panel');
        const panelBox = await panel.boundingBox();
        assert.ok(panelBox.y + panelBox.height <= height, 'the panel on screen');
        assert.ok(panelBox.y >= boardNow.y + boardNow.height, 'the panel below the board');
        // The on-screen keyboard types without key events.
        await page.keyboard.insertText('48');
        await tap(page.getByRole('button', { name: 'この幅にする', exact: true }));
        await S.waitFor(async () => /x = 2/.test(await panel.innerText()), 'the steps');
        // The panel grew with its steps; where it shares the height, the window scaled down again.
        const boardThen = await page.locator('#kadan canvas').boundingBox();
        // (10 − x)(8 − x) = 48 with the crossing where the drag left it: x = 2, 120 px.
        const after = boardMap(boardThen, boardThen.width / 901);
        await expectColour(page, after, [700, 250], COLOURS.road, 'V0 two metres wide', dpr);
        await tap(stripButton(page, '元に戻す'));
        await expectColour(page, after, [700, 250], COLOURS.bed, 'the width taken back', dpr);
        await tap(stripButton(page, '式'));
        await S.waitFor(async () => (await panel.count()) === 0, 'the panel closed');
      }));
  });
}
