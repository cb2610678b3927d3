// Faults of the page mended: a disabled caption greys, a box the rules put back shows their value,
// the field S edits as text, the title keeps its blanks, the selector's boxes are named for their
// roads, and an exception inside a handler, or in the promise a handler returns, leaves a working
// page with a notice.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const B = S.browserForFile();
const { withPage } = B;

const colourOf = (locator) => locator.evaluate((e) => getComputedStyle(e).color);

describe('the page\'s controls', () => {
  test('ﾒﾓｸﾘｱ is grey while disabled and takes its own colour when enabled', () => withPage({}, async (page) => {
    const clear = page.getByRole('button', { name: 'ﾒﾓｸﾘｱ' });
    assert.equal(await clear.isEnabled(), false);
    assert.equal(await colourOf(clear), 'rgb(128, 128, 128)', 'disabled caption');
    await page.getByRole('button', { name: 'メモ' }).click();
    assert.equal(await clear.isEnabled(), true);
    assert.equal(await colourOf(clear), 'rgb(0, 0, 0)', 'enabled caption');
    await page.getByRole('button', { name: 'メモ' }).click();
    assert.equal(await colourOf(clear), 'rgb(128, 128, 128)', 'disabled again');
  }));

  test('the selector\'s boxes are named for their roads; the corner box stays ticked', () => withPage({}, async (page) => {
    for (const name of ['角', '縦の道 2', '縦の道 3', '横の道 2', '横の道 3']) {
      assert.equal(await page.getByRole('checkbox', { name, exact: true }).count(), 1, name);
    }
    const corner = page.getByRole('checkbox', { name: '角', exact: true });
    assert.ok(await corner.isChecked());
    await corner.click();
    assert.ok(await corner.isChecked(), 'ticked again after a click, as the rules keep it');
    await corner.click();
    assert.ok(await corner.isChecked(), 'and after a second click');
    // A box the rules do switch still follows the click.
    const second = page.getByRole('checkbox', { name: '縦の道 2', exact: true });
    await second.click();
    assert.ok(await second.isChecked());
    await S.expectRoads(page, [['v', 480, 60, 4]], 'the second vertical road, 30 px before V0');
    assert.ok(await corner.isChecked());
  }));

  test('the title keeps its three blanks', () => withPage({}, async (page) => {
    assert.equal(await page.title(), '３.２次方程式\u00a0\u00a0\u00a0by\u00a0Zevrandt');
  }));
});

describe('hit areas for fingers', () => {
  test('on a touch screen a tap near a control reaches it, the nearest first, and no pixel changes', async () => {
    const plain = await S.openKadan(B.browser);
    const touch = await S.openKadan(B.browser, { hasTouch: true, init: S.WITHOUT_STRIP });
    try {
      const [a, b] = [await plain.page.screenshot(), await touch.page.screenshot()];
      assert.ok(a.equals(b), 'the window looks the same with its hit areas');
      const page = touch.page;
      // メモ is (928, 408, 73, 33): its 44 px tall target reaches 5.5 px above it.
      await page.touchscreen.tap(964, 404);
      assert.ok(await page.getByRole('button', { name: 'ﾒﾓｸﾘｱ' }).isEnabled(), 'memo mode by a tap 4 px above メモ');
      // The box of 縦の道 2 is (952, 312, 17, 17); 10 px above it, and in the gap towards the
      // corner box at 984, 7 px from it and 8 px from the corner.
      const second = page.getByRole('checkbox', { name: '縦の道 2', exact: true });
      await page.touchscreen.tap(960, 302);
      assert.ok(await second.isChecked(), 'ticked by a tap above it');
      await page.touchscreen.tap(976, 320);
      assert.ok(!(await second.isChecked()), 'cleared by a tap in the gap, nearer to it than to 角');
      assert.ok(await page.getByRole('checkbox', { name: '角', exact: true }).isChecked());
      // A tap far from every control does nothing.
      await page.touchscreen.tap(964, 140);
      assert.ok(!(await second.isChecked()));
      S.assertClean(plain.problems);
      S.assertClean(touch.problems);
    } finally {
      await plain.context.close();
      await touch.context.close();
    }
  });
});

describe('the field S', () => {
  test('Ctrl+A selects its text, and typing replaces it', () => withPage({}, async (page) => {
    await page.keyboard.press('F2');
    const field = page.getByRole('textbox', { name: 'S' });
    await field.waitFor();
    await field.type('48');
    await page.keyboard.press('Control+a');
    assert.deepEqual(await field.evaluate((e) => [e.selectionStart, e.selectionEnd]), [0, 2]);
    await page.keyboard.type('63');
    assert.equal(await field.inputValue(), '63');
  }));
});

describe('the error boundary', () => {
  test('an exception in a handler is logged, the lesson stays, a notice shows, the next drag works', async () => {
    const opened = await S.openKadan(B.browser);
    const { page, problems } = opened;
    try {
      // The next press on the board fails inside its handler.
      await page.evaluate(() => {
        const own = HTMLCanvasElement.prototype.setPointerCapture;
        HTMLCanvasElement.prototype.setPointerCapture = function () {
          HTMLCanvasElement.prototype.setPointerCapture = own;
          throw new Error('a fault for the test');
        };
      });
      await S.drag(page, [600, 300], [60, 0]);
      const notice = page.getByRole('alert');
      await notice.waitFor();
      assert.equal(await notice.innerText(), '直前の操作を実行できませんでした。');
      await S.expectRoads(page, [['v', 570, 60, 4], ['h', 400, 60, 4]], 'the lesson as it was');
      assert.equal(problems.errors.length, 1, 'the fault is logged once');
      assert.match(problems.errors[0], /a fault for the test|操作に失敗しました/);
      problems.errors.length = 0;
      // The page still works: the same drag now moves V0, and a click still reaches the rules.
      await S.drag(page, [600, 300], [60, 0]);
      await S.expectRoads(page, [['v', 630, 60, 4]], 'V0 dragged to 630');
      await page.getByRole('button', { name: '初期画面' }).click();
      await S.expectRoads(page, [['v', 570, 60, 4]], 'the initial screen again');
      S.assertClean(problems);
    } finally {
      await opened.context.close();
    }
  });

  test('a fault after a dropped file was read, in the handler\'s promise, is caught the same way', async () => {
    const opened = await S.openKadan(B.browser);
    const { page, problems } = opened;
    try {
      await S.drag(page, [600, 300], [60, 0]);
      await S.expectRoads(page, [['v', 630, 60, 4]], 'V0 dragged to 630');
      // The page's message that the file is no lesson fails, once, after the file was read.
      await page.evaluate(() => {
        const own = window.alert;
        window.alert = () => {
          window.alert = own;
          throw new Error('a fault for the test');
        };
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array([1, 2, 3])], '花壇.kadan'));
        const canvas = document.querySelector('canvas');
        for (const type of ['dragenter', 'dragover', 'drop']) {
          canvas.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }
      });
      const notice = page.getByRole('alert');
      await notice.waitFor();
      assert.equal(await notice.innerText(), '直前の操作を実行できませんでした。');
      assert.equal(problems.errors.length, 1, 'the fault is logged once');
      assert.match(problems.errors[0], /a fault for the test|操作に失敗しました/);
      problems.errors.length = 0;
      await S.expectRoads(page, [['v', 630, 60, 4]], 'the lesson as it was');
      await S.drag(page, [660, 300], [-60, 0]);
      await S.expectRoads(page, [['v', 570, 60, 4]], 'V0 dragged back to 570');
      S.assertClean(problems);
    } finally {
      await opened.context.close();
    }
  });
});
