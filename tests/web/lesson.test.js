// Lessons in the page: saved with Ctrl+S (a download, or the browser's save picker), opened with
// Ctrl+O or by dropping a file, kept in the page's storage after every step so that a reload goes
// on from there, and kept at 終了 for the end screen's 「続きから始める」. A file the desktop saved
// opens with the board the page reaches by the same steps. Every comparison is of whole screenshots,
// pixel for pixel.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

const { AT, BOARD } = S;

const TOOL = process.env.KADAN_LESSON_FILES ||
  path.join(S.ROOT, 'build/release/tools/lesson_files/kadan_lesson_files');
const STATES = path.join(__dirname, 'states.json');
const RESTORED = '途中で終わった授業を復元しました';
// The save picker is there in Chromium; the download is what a browser without it does.
const NO_PICKER = () => {
  delete window.showSaveFilePicker;
};

let dir;
before(() => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kadan-lesson-'));
});
after(() => {
  fs.rmSync(dir, { recursive: true, force: true });
});

// Each page has a fresh profile, so fresh storage. A download is a request for the blob the page
// made, and is no fault.
const B = S.browserForFile({ ignore: (url) => url.startsWith('blob:') });
const { withPage } = B;

// A lesson with something of everything: a road moved, two more roads, the readouts, and ink in
// two colours with memo mode still on and the blue pen taken.
async function teach(page) {
  await S.drag(page, [600, 300], [40, 0]);
  await S.click(page, AT.box[1]);
  await S.click(page, AT.box[3]);
  await page.getByRole('checkbox', { name: '道の幅', exact: true }).click();
  await page.getByRole('checkbox', { name: '面　積', exact: true }).click();
  await S.click(page, AT.memo);
  await S.drag(page, [100, 100], [200, 60]);
  await S.click(page, AT.pen.blue);
  await S.drag(page, [150, 500], [0, 120]);
  await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);
}

// Waits, with a generous bound, until the page shows `want` exactly.
async function waitForPicture(page, want, what, bound = 15000) {
  const end = Date.now() + bound;
  for (;;) {
    const now = await S.shot(page);
    const wrong = [];
    for (let i = 0; i < now.data.length && wrong.length < 5; i += 3) {
      if (now.data[i] !== want.data[i] || now.data[i + 1] !== want.data[i + 1] ||
        now.data[i + 2] !== want.data[i + 2]) {
        const p = i / 3;
        wrong.push([p % now.width, Math.floor(p / now.width)]);
      }
    }
    if (wrong.length === 0) return;
    if (Date.now() > end) assert.fail(`${what}: pixels differ at ${JSON.stringify(wrong)}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function openByChooser(page, file) {
  const chosen = page.waitForEvent('filechooser');
  // The browser is told to hand the chooser over before the key goes: commands keep their order.
  await page.evaluate(() => 0);
  const [chooser] = await Promise.all([chosen, page.keyboard.press('Control+o')]);
  assert.equal(await chooser.element().getAttribute('accept'), '.kadan');
  await chooser.setFiles(file);
}

// Drops a file the page makes of `bytes` (an array of numbers) or of `size` zero bytes.
async function drop(page, { bytes, size, name = '花壇.kadan' }) {
  await page.evaluate(({ bytes, size, name }) => {
    const data = bytes ? new Uint8Array(bytes) : new Uint8Array(size);
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], name));
    const canvas = document.querySelector('canvas');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      canvas.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, { bytes: bytes ? Array.from(bytes) : null, size, name });
}

async function savedByDownload(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
  assert.equal(download.suggestedFilename(), '花壇.kadan');
  const file = path.join(dir, `download-${Date.now()}.kadan`);
  await download.saveAs(file);
  return file;
}

describe('saving and opening', () => {
  test('a downloaded lesson opens in a new page as it was, with no step to undo', async () => {
    let file;
    let taught;
    await withPage({ init: NO_PICKER }, async (page) => {
      await teach(page);
      taught = await S.shot(page);
      file = await savedByDownload(page);
    });
    await withPage({}, async (page) => {
      // A step before the open, that undo must not reach past it.
      await S.drag(page, [300, 430], [0, 40]);
      await openByChooser(page, file);
      await waitForPicture(page, taught, 'the lesson opened');
      // The history starts with the opened lesson: nothing to undo, nothing moved.
      await page.keyboard.press('Control+z');
      await S.click(page, AT.pen.red);
      await S.drag(page, [700, 100], [0, 0]);
      await page.keyboard.press('Control+z');
      await page.keyboard.press('Control+z');
      await S.click(page, AT.pen.blue);
      await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);
      await waitForPicture(page, taught, 'the lesson after undoing past the open');
    });
  });

  test('the save picker, where there is one, takes the file; a dropped file opens', async () => {
    let bytes;
    let taught;
    await withPage({
      init: () => {
        window.showSaveFilePicker = async (options) => {
          window.kadanPicked = { name: options.suggestedName, types: options.types };
          return {
            createWritable: async () => {
              const parts = [];
              return {
                write: async (data) => parts.push(new Uint8Array(data)),
                close: async () => {
                  window.kadanWritten = Array.from(parts.flatMap((p) => Array.from(p)));
                },
              };
            },
          };
        };
      },
    }, async (page) => {
      await teach(page);
      taught = await S.shot(page);
      let downloaded = false;
      page.on('download', () => {
        downloaded = true;
      });
      await page.keyboard.press('Control+s');
      bytes = await S.waitFor(() => page.evaluate(() => window.kadanWritten), 'the picker\'s file');
      const picked = await page.evaluate(() => window.kadanPicked);
      assert.equal(picked.name, '花壇.kadan');
      assert.deepEqual(picked.types[0].accept, { 'application/x-kadan-lesson': ['.kadan'] });
      assert.equal(downloaded, false, 'no download beside the picker');
    });
    await withPage({}, async (page) => {
      await drop(page, { bytes });
      await waitForPicture(page, taught, 'the dropped lesson');
    });
  });

  test('a save the picker cancels does nothing; one that fails says why', () => withPage({
    init: () => {
      window.showSaveFilePicker = async () => {
        if (window.kadanPickerRefuses) throw new DOMException('The user aborted a request.', 'AbortError');
        return {
          name: '授業.kadan',
          createWritable: async () => ({
            write: async () => {
              throw new DOMException('ディスクがいっぱいです', 'QuotaExceededError');
            },
            close: async () => {},
          }),
        };
      };
    },
  }, async (page) => {
    const messages = [];
    page.on('dialog', (d) => {
      messages.push(d.message());
      d.accept();
    });
    let downloads = 0;
    page.on('download', () => ++downloads);
    await page.evaluate(() => {
      window.kadanPickerRefuses = true;
    });
    await page.keyboard.press('Control+s');
    await page.evaluate(() => {
      window.kadanPickerRefuses = false;
    });
    await page.keyboard.press('Control+s');
    await S.waitFor(() => messages.length > 0, 'the failed save\'s message');
    assert.deepEqual(messages, ['保存できませんでした: 授業.kadan\nディスクがいっぱいです']);
    assert.equal(downloads, 0, 'no download instead');
  }));

  test('a lesson whose panel was used opens with the panel, its field and its steps', async () => {
    let file;
    let steps;
    const stepsShown = (page) => page.evaluate(() => document.querySelector('.panel .part:last-child').textContent);
    await withPage({ init: NO_PICKER }, async (page) => {
      await page.keyboard.press('F2');
      await page.getByRole('textbox', { name: 'S' }).fill('63');
      await page.keyboard.press('Enter');
      steps = await S.waitFor(() => stepsShown(page), 'the steps for 63');
      await page.keyboard.press('F2');
      file = await savedByDownload(page);
    });
    await withPage({}, async (page) => {
      await openByChooser(page, file);
      await page.locator('.panel').waitFor();
      const field = page.getByRole('textbox', { name: 'S' });
      await S.waitFor(async () => (await field.inputValue()) === '63', 'the field as it was typed');
      await S.waitFor(async () => (await stepsShown(page)) === steps, 'the same steps');
    });
  });
});

describe('files the page refuses', () => {
  test('each gets its message, and the board and its history stay as they were', async () => {
    let good;
    await withPage({ init: NO_PICKER }, async (page) => {
      await teach(page);
      good = fs.readFileSync(await savedByDownload(page));
    });
    const text = good.toString('utf8');
    const lesson = JSON.parse(text);
    const altered = (change) => {
      const copy = JSON.parse(text);
      change(copy);
      return Buffer.from(JSON.stringify(copy));
    };
    const png = Buffer.from(lesson.ink.png, 'base64');
    assert.equal(png.subarray(1, 4).toString('ascii'), 'PNG');
    const cases = [
      ['empty', Buffer.alloc(0), 'ファイルが空です。'],
      ['truncated', good.subarray(0, good.length >> 1), 'ファイルが壊れているか、途中で切れています。'],
      ['a PNG', png, 'PNG の画像です。花壇の授業のファイル（.kadan）ではありません。黒板の画像は Kadan では開けません。'],
      ['a newer version', altered((f) => {
        f.version = 7;
      }), '新しい Kadan で保存されたファイルです（第 7 版）。この Kadan では開けません。'],
      ['roads of width 0', altered((f) => {
        f.roads.V0.width = 0;
        f.roads.H0.height = 0;
      }), 'ファイルの中の値が正しくありません（道の幅）。'],
      ['ink of the wrong size', altered((f) => {
        f.ink.width = 100;
      }), 'メモの画像の大きさが黒板と合いません。'],
    ];
    await withPage({}, async (page) => {
      const initial = await S.shot(page);
      await S.click(page, AT.memo);
      await S.drag(page, [100, 400], [300, 0]);
      await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);
      const before = await S.shot(page);
      const messages = [];
      page.on('dialog', (d) => {
        messages.push(d.message());
        d.accept();
      });
      for (const [what, bytes, message] of cases) {
        const file = path.join(dir, `bad-${what.replace(/ /g, '-')}.kadan`);
        fs.writeFileSync(file, bytes);
        await openByChooser(page, file);
        await S.waitFor(() => messages.length > 0, `the message for ${what}`);
        assert.equal(messages.shift(), message, what);
        await waitForPicture(page, before, `the board after ${what}`);
      }
      // Past the size limit: refused before it is read.
      await drop(page, { size: (64 << 20) + 1 });
      await S.waitFor(() => messages.length > 0, 'the message for a file too large');
      assert.equal(messages.shift(), 'ファイルが大きすぎます（64 MB まで）。花壇の授業のファイルではないようです。');
      // The stroke is still the last step.
      await page.keyboard.press('Control+z');
      await S.click(page, AT.memo);
      await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);
      await waitForPicture(page, initial, 'the stroke undone');
    });
  });
});

describe('nothing lost', () => {
  test('a reloaded page goes on from its last step, and says so', () => withPage({}, async (page) => {
    assert.equal(await page.locator('.notice').isHidden(), true, 'no notice on a first start');
    await teach(page);
    const taught = await S.shot(page);
    // At once: the step's copy may still wait for idle time.
    await page.reload();
    await S.waitForWindow(page);
    const notice = page.getByRole('status', { name: '授業' });
    assert.equal(await notice.textContent(), RESTORED);
    assert.equal(await notice.isVisible(), true);
    // It goes with the first input.
    await page.keyboard.press('Shift');
    await S.waitFor(() => notice.isHidden(), 'the notice gone');
    await waitForPicture(page, taught, 'the lesson after the reload');
    // An undo is kept as a step is: a stroke drawn and undone leaves nothing after the next reload.
    await S.click(page, AT.pen.red);
    await S.drag(page, [500, 100], [100, 100]);
    await page.keyboard.press('Control+z');
    await S.click(page, AT.pen.blue);
    await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);
    await page.reload();
    await S.waitForWindow(page);
    await page.keyboard.press('Shift');
    await waitForPicture(page, taught, 'the lesson after a stroke undone and a reload');
  }));

  test('a copy the page cannot open is said so, and the board starts at the initial screen', () => withPage({}, async (page) => {
    const initial = await S.shot(page);
    await page.evaluate(() => localStorage.setItem('kadan.lesson', '{"format":"kadan-lesson","version":99}'));
    await page.reload();
    await S.waitForWindow(page);
    assert.equal(await page.getByRole('status', { name: '授業' }).textContent(), '前回の授業は復元できませんでした');
    await page.keyboard.press('Shift');
    await waitForPicture(page, initial, 'the initial screen');
  }));

  test('終了 keeps the lesson for 「続きから始める」 and the next start is the initial screen', () => withPage({}, async (page) => {
    const initial = await S.shot(page);
    await teach(page);
    const taught = await S.shot(page);
    await page.getByRole('button', { name: '終了' }).click();
    await page.getByText('花壇を終了しました。').waitFor();
    await page.getByRole('button', { name: 'もう一度始める' }).waitFor();
    await page.getByRole('button', { name: '続きから始める' }).click();
    await S.waitForWindow(page);
    await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);
    await waitForPicture(page, taught, 'the lesson 終了 ended');
    await page.getByRole('button', { name: '終了' }).click();
    await page.getByText('花壇を終了しました。').waitFor();
    await page.reload();
    await S.waitForWindow(page);
    assert.equal(await page.locator('.notice').isHidden(), true, 'no lesson brought back');
    await waitForPicture(page, initial, 'the initial screen after a clean end');
  }));
});

describe('across editions', () => {
  let saved;
  before(() => {
    saved = fs.mkdtempSync(path.join(dir, 'desktop-'));
    execFileSync(TOOL, [STATES, saved], { env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: 'inherit' });
  });

  // The steps as the desktop's tool played them, then the pointer moved off the roads, where the
  // tool leaves it too.
  async function play(page, steps) {
    await S.playSteps(page, steps);
    await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);
  }

  const states = JSON.parse(fs.readFileSync(STATES, 'utf8')).states;
  for (const name of ['memo-strokes', 'even-and-wider', 'grid-off', 'eraser-marker']) {
    test(`the desktop's lesson "${name}" opens as the page reaches it`, async () => {
      let reached;
      await withPage({}, async (page) => {
        await play(page, states[name]);
        reached = await S.shot(page);
      });
      await withPage({}, async (page) => {
        await openByChooser(page, path.join(saved, name + '.kadan'));
        await page.mouse.move(BOARD[0] + 450, BOARD[1] + 660);
        await waitForPicture(page, reached, `the desktop's ${name}`);
      });
    });
  }
});
