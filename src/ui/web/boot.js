// The page's start: the compiled rules and the face unpacked from the page itself, the window
// shown, and the page's own events (resizing, keys, printing, files dropped) passed on to it.

import { root, rules, run, setRules, utf8 } from './page.js';
import { guarded, listen } from './guard.js';
import { plainScreen } from './plain.js';
import { FACE, measureText } from './picture.js';
import {
  keepNow, keepWanted, lessonOpened, openLessonBytes, openLessonFile, openStorage, restartKeep,
} from './lesson.js';
import { start } from './session.js';

// A window of controls, not a document: a press that wanders selects no text and drags nothing
// away, which would swallow the pointer's next events.
// The field S is text, edited as any other: its own selection stays (Ctrl+A, a double click).
listen(root, 'dragstart', (e) => e.preventDefault());
listen(root, 'selectstart', (e) => {
  if (!(e.target instanceof HTMLInputElement && e.target.type === 'text')) e.preventDefault();
});

function bytesOf(id) {
  const base64 = document.getElementById(id).textContent.trim();
  // Where the browser decodes base64 to bytes itself, the rules are ready some milliseconds
  // sooner than through a string of them.
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

let resizeQueued = false;
function onResize() {
  if (resizeQueued) return;
  resizeQueued = true;
  requestAnimationFrame(guarded(() => {
    resizeQueued = false;
    if (run) {
      run.fit();
    }
  }));
}

// Moving the window to another screen changes the device pixel ratio without a resize; the
// query matches one ratio only, so it is made anew for each.
function watchPixelRatio() {
  listen(matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)'), 'change', () => {
    onResize();
    watchPixelRatio();
  }, { once: true });
}

// The whole start runs in the task of this script, from the rules' bytes to the window they lay
// out: no frame, no task of the parser and no other task of the page comes between. Waiting for
// the rules compiled on the browser's threads put all of those in front of the window (they cost
// more than compiling here), and so did a Blob's stream, whose reads are tasks.
//
// The rules, compiled where the browser allows it on the page's thread; null where it refuses a
// module of their size there (they are then compiled in the background, and the start waits).
function compiledNow(bytes) {
  try {
    return new WebAssembly.Module(bytes);
  } catch (error) {
    if (error instanceof RangeError) return null;
    throw error;
  }
}

// The rules are stored deflated: inflated whole, written to the stream and read back to the end
// in promise reactions alone (no task), into one buffer.
async function inflated(deflated) {
  const stream = new DecompressionStream('deflate');
  const writer = stream.writable.getWriter();
  // A fault in the bytes rejects these too; the reader reports it.
  writer.write(deflated).catch(() => {});
  writer.close().catch(() => {});
  const reader = stream.readable.getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    length += value.length;
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

async function boot() {
  const bytes = await inflated(bytesOf('kadan-wasm'));
  const compiled = compiledNow(bytes);
  const face = new FontFace(FACE, bytesOf('kadan-face'));
  document.fonts.add(face);
  openStorage();
  const rulesModule = compiled || WebAssembly.compile(bytes);
  let refused = null;
  const failed = new Promise((resolve, reject) => {
    refused = reject;
  });
  const [module] = await Promise.all([
    Promise.race([failed, KadanRules({
      instantiateWasm: (imports, receive) => {
        if (compiled) {
          receive(new WebAssembly.Instance(compiled, imports), compiled);
        } else {
          rulesModule.then((m) => WebAssembly.instantiate(m, imports).then((instance) => receive(instance, m)))
            .catch(refused);
        }
        return {};
      },
      kadanMeasureText: (ptr, length, px, bold, exact) => measureText(
        utf8.decode(rules.HEAPU8.subarray(ptr, ptr + length)), px, bold !== 0, rules.HEAP32, exact >> 2),
    })]),
    face.load(),
  ]);
  setRules(module);
  start();
  listen(window, 'resize', onResize);
  listen(window, 'keydown', (e) => {
    if (run) run.key(e);
  });
  // The browser's own print (its menu, or a print started by a script) prints the hand-out too.
  listen(window, 'beforeprint', () => {
    if (run) run.printView();
  });
  // The sheet's canvas is a board at twice its pixels: it is let go once the sheet is printed.
  listen(window, 'afterprint', () => {
    const view = document.getElementById('handout');
    if (view) view.replaceChildren();
  });
  // The notice of a lesson brought back goes with the first input.
  for (const type of ['pointerdown', 'keydown']) {
    listen(window, type, () => {
      if (run) run.hideNotice();
      if (keepWanted) restartKeep();
    }, true);
  }
  // A file dropped anywhere on the page is opened as a lesson, never shown by the browser.
  const carriesFiles = (e) => e.dataTransfer && Array.from(e.dataTransfer.types).includes('Files');
  listen(window, 'dragover', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = run ? 'copy' : 'none';
  });
  listen(window, 'drop', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    return openLessonFile(e.dataTransfer.files[0]);
  });
  // A step whose copy waits for idle time is kept before the page goes.
  listen(window, 'pagehide', () => {
    if (keepWanted) keepNow();
  });
  watchPixelRatio();
  listen(matchMedia('(pointer: coarse)'), 'change', () => {
    if (run) run.pointerChanged();
  });
}

// The page's own measurement hooks: the memory the compiled rules hold; keeping the lesson's
// copy now, and opening a lesson's text, each returning how long it took in ms.
function measurementHooks() {
  window.kadanRulesMemoryBytes = () => (rules ? rules.HEAPU8.buffer.byteLength : 0);
  window.kadanKeepLesson = () => {
    const t0 = performance.now();
    keepNow();
    return performance.now() - t0;
  };
  window.kadanOpenLesson = (text) => {
    const t0 = performance.now();
    if (openLessonBytes(new TextEncoder().encode(text))) return -1;
    lessonOpened();
    return performance.now() - t0;
  };
}

const hasWasm = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
// The rules are stored deflated; a browser without DecompressionStream is as old as one
// without WebAssembly (Safari before 16.4).
if (!hasWasm || typeof DecompressionStream !== 'function') {
  plainScreen([
    'このブラウザでは花壇を動かせません。',
    (hasWasm ? 'このブラウザは古すぎます。' : '花壇には WebAssembly が必要です。') +
      '新しい版の Chrome、Edge、Firefox、Safari で開いてください。',
  ]);
} else {
  measurementHooks();
  boot().catch((error) => {
    plainScreen(['花壇を始められませんでした。', String(error)]);
  });
}
