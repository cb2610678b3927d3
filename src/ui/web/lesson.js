// Lesson files, and the copy that outlives the page. The file's bytes come from the rules and go
// back to them whole; the page only moves them between the module, the disk and the page's
// storage. The copy is kept after every step, once the board is left alone, never while a press is
// under way.

import { rules, run, cString, utf8 } from './page.js';
import { listen } from './guard.js';

const LESSON_NAME = '花壇.kadan';
const LESSON_SUFFIX = '.kadan';
export const KEPT_KEY = 'kadan.lesson';
export const ENDED_KEY = 'kadan.lesson.ended';
// The desktop's notes of a lesson brought back.
export const RESTORED = '途中で終わった授業を復元しました';
export const NOT_RESTORED = '前回の授業は復元できませんでした';
const KEEP_AFTER_QUIET_MS = 600;
const KEEP_WITHIN_MS = 1000;

export function lessonBytes() {
  const at = rules._kadan_lesson_save();
  return rules.HEAPU8.slice(at, at + rules._kadan_lesson_size());
}

// Null when the board now shows the lesson, else why not; the board is then as it was.
export function openLessonBytes(bytes) {
  if (bytes.length > rules._kadan_lesson_limit()) return cString(rules._kadan_lesson_too_large());
  const at = rules._kadan_lesson_buffer(bytes.length);
  rules.HEAPU8.set(bytes, at);
  const message = rules._kadan_lesson_open();
  return message ? cString(message) : null;
}

// Storage may be missing or full (a private window, a school's policy): the lesson goes on.
// Its first use opens it, a millisecond or two: done while the rules compile, the window's start
// then reads the strip's choice and the kept copy at once.
export function openStorage() {
  try {
    return localStorage.length;
  } catch (e) {
    return 0;
  }
}
export function stored(key) {
  try {
    return localStorage.getItem(key);
  } catch (e) {
    return null;
  }
}
export function store(key, text) {
  try {
    if (text === null) localStorage.removeItem(key);
    else localStorage.setItem(key, text);
  } catch (e) {
    // The copy of the step before stays.
  }
}

// Writing the copy takes tens of milliseconds with ink on the board (the rules encode the
// whole layer), so it waits until the board has been left alone for a moment: handwriting,
// stroke after stroke, is never held up by it. Before the page goes it is written at once.
export let keepWanted = false;
let keepTimer = 0;
let keepIdle = null;
export function queueKeep() {
  keepWanted = true;
  restartKeep();
}
export function restartKeep() {
  clearTimeout(keepTimer);
  if (keepIdle) keepIdle();
  keepIdle = null;
  if (!keepWanted) return;
  keepTimer = setTimeout(() => {
    if (typeof requestIdleCallback === 'function') {
      const id = requestIdleCallback(keepNow, { timeout: KEEP_WITHIN_MS });
      keepIdle = () => cancelIdleCallback(id);
    } else {
      keepNow();
    }
  }, KEEP_AFTER_QUIET_MS);
}
export function cancelKeep() {
  keepWanted = false;
  restartKeep();
}
export function keepNow() {
  // A press under way is no step yet: the copy waits for the board to be left alone again.
  if (run && rules._kadan_lesson_busy()) {
    restartKeep();
    return;
  }
  cancelKeep();
  if (run) store(KEPT_KEY, utf8.decode(lessonBytes()));
}

export function lessonOpened() {
  run.hideNotice();
  run.sync();
  keepNow();
}

export async function openLessonFile(file) {
  if (!run || !file) return;
  let message;
  if (file.size > rules._kadan_lesson_limit()) {
    // Refused unread.
    message = cString(rules._kadan_lesson_too_large());
  } else {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      message = 'ファイルを読めませんでした（' + (e && e.message ? e.message : e) + '）。';
    }
    if (!run) return;
    if (bytes) message = openLessonBytes(bytes);
  }
  if (message) alert(message);
  else lessonOpened();
}

let chooser = null;
export function chooseLesson() {
  if (!chooser) {
    chooser = document.createElement('input');
    chooser.type = 'file';
    chooser.accept = LESSON_SUFFIX;
    chooser.hidden = true;
    listen(chooser, 'change', () => {
      const file = chooser.files[0];
      chooser.value = '';
      return openLessonFile(file);
    });
    document.body.appendChild(chooser);
  }
  chooser.click();
}

function download(bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = LESSON_NAME;
  link.hidden = true;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

// The picker must be asked while the key press still counts as the teacher's own action, so
// nothing is awaited before it.
export async function saveLesson() {
  const bytes = lessonBytes();
  if (typeof window.showSaveFilePicker !== 'function') {
    download(bytes);
    return;
  }
  let handle;
  try {
    handle = await window.showSaveFilePicker({
      suggestedName: LESSON_NAME,
      // The type the desktop's package registers for the suffix.
      types: [{ description: '花壇の授業', accept: { 'application/x-kadan-lesson': [LESSON_SUFFIX] } }],
    });
  } catch (e) {
    if (e && e.name === 'AbortError') return;
    // Refused here (a page opened from disk in some browsers): the download still works.
    download(bytes);
    return;
  }
  try {
    const out = await handle.createWritable();
    await out.write(bytes);
    await out.close();
  } catch (e) {
    // As the desktop says it: the file, then the reason.
    alert('保存できませんでした: ' + handle.name + '\n' + (e && e.message ? e.message : e));
  }
}
