// The page's board against the desktop's: the same states reached by the same steps, and at scale
// 1 every pixel equal on the rows and columns that cross no text (text is rasterised by each
// toolkit its own way).
'use strict';

const { test, before, after } = require('node:test');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

const TOOL = process.env.KADAN_BOARD_PICTURES ||
  path.join(S.ROOT, 'build/release/tools/board_pictures/kadan_board_pictures');
const STATES = path.join(__dirname, 'states.json');
const [W, H] = S.BOARD_SIZE;

let desktop;
before(() => {
  desktop = fs.mkdtempSync(path.join(os.tmpdir(), 'kadan-desktop-'));
  execFileSync(TOOL, [STATES, desktop], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'inherit' });
});
after(() => {
  fs.rmSync(desktop, { recursive: true, force: true });
});
const B = S.browserForFile();

const states = JSON.parse(fs.readFileSync(STATES, 'utf8')).states;
for (const [name, steps] of Object.entries(states)) {
  test(`the board in state "${name}" matches the desktop's`, async () => {
    const { page, context, problems } = await S.openKadan(B.browser);
    try {
      await S.playSteps(page, steps);
      const ours = S.decodePng(await page.screenshot({ clip: { x: S.BOARD[0], y: S.BOARD[1], width: W, height: H } }));
      const theirs = S.decodePng(fs.readFileSync(path.join(desktop, name + '.png')));
      S.assertBoardMatchesDesktop(ours, theirs, JSON.parse(fs.readFileSync(path.join(desktop, name + '.json'), 'utf8')));
      S.assertClean(problems);
    } finally {
      await context.close();
    }
  });
}
