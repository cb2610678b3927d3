// A lesson the page saved, opened by the desktop: the desktop's board is the page's, at scale 1
// every pixel equal on the rows and columns that cross no text (text is rasterised by each
// toolkit its own way).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

const { AT, BOARD } = S;

const TOOL = process.env.KADAN_LESSON_PICTURE ||
  path.join(S.ROOT, 'build/release/tools/lesson_picture/kadan_lesson_picture');
const [W, H] = S.BOARD_SIZE;

let browser;
let dir;
before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kadan-lesson-desktop-'));
  browser = await S.launch();
});
after(async () => {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('a lesson the page saved opens on the desktop with the board the page shows', async () => {
  // The download is the path of a browser with no save picker.
  const { page, context, problems } = await S.openKadan(browser, {
    init: () => {
      delete window.showSaveFilePicker;
    },
  });
  try {
    await S.drag(page, [600, 300], [40, 0]);
    await S.click(page, AT.box[1]);
    // The grid is on at the start: this takes it off.
    await S.click(page, AT.grid);
    await S.click(page, AT.memo);
    await S.drag(page, [100, 100], [200, 60]);
    await S.click(page, AT.pen.blue);
    await S.drag(page, [150, 500], [0, 120]);
    await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);

    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
    const file = path.join(dir, '花壇.kadan');
    await download.saveAs(file);
    const ours = S.decodePng(await page.screenshot({ clip: { x: BOARD[0], y: BOARD[1], width: W, height: H } }));

    const png = path.join(dir, 'desktop.png');
    execFileSync(TOOL, [file, png], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'inherit' });
    const theirs = S.decodePng(fs.readFileSync(png));
    S.assertBoardMatchesDesktop(ours, theirs, JSON.parse(fs.readFileSync(path.join(dir, 'desktop.json'), 'utf8')));
    // What the steps made is there to compare: the roads and both pens' ink, and the grid, on at
    // the start, gone from its line at x = 29.
    const seen = new Set();
    for (let i = 0; i < theirs.data.length; i += 3) seen.add(theirs.data.slice(i, i + 3).join());
    for (const colour of ['road', 'red', 'blue']) {
      assert.ok(seen.has(S.COLOURS[colour].join()), `the desktop's board shows ${colour}`);
    }
    assert.deepEqual(S.pixel(theirs, 29, 650), S.COLOURS.white, 'the grid is off');
    problems.requests = problems.requests.filter((url) => !url.startsWith('blob:'));
    S.assertClean(problems);
  } finally {
    await context.close();
  }
});
