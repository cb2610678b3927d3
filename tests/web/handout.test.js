// The board taken out of the page: Ctrl+P's print view is the hand-out (A4 landscape, the board as
// an image at twice its pixels or more, the panel's steps as text), read back from page.pdf() with
// poppler's tools; Ctrl+E downloads 「花壇.png」 at the board's own 901 x 681 pixels, strokes and
// all; Ctrl+C puts that PNG on the clipboard.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

const { COLOURS } = S;

const B = S.browserForFile();
const { withPage } = B;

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

// A red stroke below the bed, drawn while the window is at its own size and the board where the
// drags expect it; then the panel with the steps for 48.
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

// The colours of a column of the sheet at `xMm`, from `fromMm` to `toMm` down (mm from the top
// left), rendered at 600 dpi.
function sheetColumn(pdf, xMm, fromMm, toMm) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kadan-handout-'));
  try {
    const file = path.join(dir, 'sheet.pdf');
    fs.writeFileSync(file, pdf);
    const at = (mm) => Math.floor((mm * 600) / 25.4);
    execFileSync('pdftoppm', ['-r', '600', '-x', String(at(xMm)), '-y', String(at(fromMm)), '-W', '1',
      '-H', String(at(toMm) - at(fromMm)), '-png', '-singlefile', file, path.join(dir, 'crop')]);
    const image = S.decodePng(fs.readFileSync(path.join(dir, 'crop.png')));
    const out = [];
    for (let y = 0; y < image.height; ++y) out.push(S.pixel(image, 0, y));
    return out;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
const sheetColour = (pdf, xMm, yMm) => sheetColumn(pdf, xMm, yMm, yMm + 0.1)[0];

describe('the hand-out', () => {
  test('Ctrl+P prints the sheet: A4 landscape, the board as one image at 2x, the steps as text', () => withPage(
    {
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
      // With steps the board stands at the left margin, 15 mm, 33 mm down, 0.2 mm a board pixel:
      // the bed at board (300, 200), the stroke at (350, 608..612), 154.6 to 155.6 mm down.
      // Chromium's PDF shrinks the whole sheet by under 1 %, so the stroke is looked for in a band.
      assert.deepEqual(sheetColour(pdf, 15 + 0.2 * 300, 33 + 0.2 * 200), COLOURS.bed);
      const column = sheetColumn(pdf, 15 + 0.2 * 350, 150, 160);
      assert.ok(column.some((c) => S.same(c, COLOURS.red)), 'the stroke below the bed');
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
