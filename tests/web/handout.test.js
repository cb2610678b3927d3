// The board taken out of the page: Ctrl+P's print view is the hand-out (A4 landscape, the board as
// an image at twice its pixels or more, the panel's steps as text), read back from page.pdf() with
// poppler's tools; Ctrl+E downloads 「花壇.png」 at the board's own 901 x 681 pixels, strokes and
// all; Ctrl+C puts that PNG on the clipboard.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

const { COLOURS } = S;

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

// A poppler tool's output on a PDF kept in a file of its own.
function poppler(tool, pdf, ...args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kadan-handout-'));
  try {
    const file = path.join(dir, 'sheet.pdf');
    fs.writeFileSync(file, pdf);
    return execFileSync(tool, [...args, file, ...(tool === 'pdftotext' ? ['-'] : [])], { encoding: 'utf8' });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const squeezed = (s) => s.replace(/\s+/g, '');

// The panel shown with the steps for 48, and a red stroke below the bed.
async function lessonWithStepsAndInk(page) {
  await page.getByRole('button', { name: 'メモ' }).click();
  await S.drag(page, [300, 610], [100, 0]);
  await page.getByRole('button', { name: 'メモ' }).click();
  await page.keyboard.press('F2');
  const panel = page.getByRole('region', { name: '式' });
  await panel.waitFor();
  await page.getByRole('textbox', { name: 'S' }).fill('48');
  await page.keyboard.press('Enter');
  await S.waitFor(async () => /x = 2, 16/.test(await panel.innerText()), 'the steps');
}

describe('the hand-out', () => {
  test('Ctrl+P prints the sheet: A4 landscape, the board as one image at 2x, the steps as text', () => withPage(
    {
      viewport: { width: 1014, height: 856 },
      // The browser's print dialog stands in for itself: the test prints with page.pdf().
      init: () => {
        window.kadanPrintAsked = 0;
        window.print = () => { window.kadanPrintAsked += 1; };
      },
    }, async (page) => {
      await lessonWithStepsAndInk(page);
      await page.keyboard.press('Control+p');
      await page.waitForFunction(() => document.querySelector('#handout canvas') !== null, null, { timeout: 20000 });
      assert.equal(await page.evaluate(() => window.kadanPrintAsked), 1, 'the browser asked to print');
      const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });

      const info = poppler('pdfinfo', pdf);
      assert.match(info, /Pages:\s+1\n/, 'one sheet');
      const size = info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/);
      assert.ok(size, info);
      // 297 x 210 mm in points: 841.9 x 595.3.
      assert.ok(Math.abs(Number(size[1]) - 841.9) < 2 && Math.abs(Number(size[2]) - 595.3) < 2, info);

      const text = squeezed(poppler('pdftotext', pdf));
      for (const expected of ['長方形の花壇', '式', '(10 − x)(8 − x) = 63', 'x = 2, 16', 'Kadan 1.0.0']) {
        assert.ok(text.includes(squeezed(expected)), `${expected} in ${text}`);
      }
      // The board is the sheet's one image, at 2 x 901 by 2 x 681 pixels or more (a canvas may
      // come with its soft mask, which is no image of its own).
      const rows = poppler('pdfimages', pdf, '-list').trim().split('\n').slice(2)
        .filter((row) => row.trim().split(/\s+/)[2] === 'image');
      assert.equal(rows.length, 1, rows.join('\n'));
      const [width, height] = rows[0].trim().split(/\s+/).slice(3, 5).map(Number);
      assert.ok(width >= 1802 && height >= 1362, rows[0]);
    }));

  test('Ctrl+E downloads 花壇.png of the board at its own size, strokes included', () => withPage(
    {}, async (page) => {
      await page.getByRole('button', { name: 'メモ' }).click();
      await S.drag(page, [300, 610], [100, 0]);
      await page.getByRole('button', { name: 'メモ' }).click();
      const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+e')]);
      assert.equal(download.suggestedFilename(), '花壇.png');
      const png = S.decodePng(fs.readFileSync(await download.path()));
      assert.equal(png.width, 901);
      assert.equal(png.height, 681);
      // The bed at (300, 200); the 5 px red stroke along y 610 and white just above it.
      assert.deepEqual(S.pixel(png, 300, 200), COLOURS.bed);
      assert.deepEqual(S.pixel(png, 350, 610), COLOURS.red);
      assert.deepEqual(S.pixel(png, 350, 606), COLOURS.white);
    }));

  test('Ctrl+C puts the board on the clipboard as a PNG where the browser allows it', () => withPage(
    {}, async (page, opened) => {
      await opened.context.grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.keyboard.press('Control+c');
      const read = await page.evaluate(async () => {
        for (let tries = 0; tries < 100; ++tries) {
          const items = await navigator.clipboard.read().catch(() => []);
          for (const item of items) {
            if (!item.types.includes('image/png')) continue;
            const bitmap = await createImageBitmap(await item.getType('image/png'));
            return [bitmap.width, bitmap.height];
          }
          await new Promise((r) => setTimeout(r, 100));
        }
        return null;
      });
      assert.deepEqual(read, [901, 681]);
    }));
});
