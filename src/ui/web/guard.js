// The error boundary: every handler of the page runs inside it. An exception nobody expected is
// logged and the window shown again from the records, which hold the lesson as the rules last left
// it; a short notice tells the class that the last action did nothing, and the next one works as
// usual.

import { run } from './page.js';

const NOTICE_MS = 4000;
let notice = null;
let noticeTimer = 0;

function showNotice() {
  if (!notice) {
    notice = document.createElement('div');
    notice.className = 'failure-notice';
    notice.setAttribute('role', 'alert');
    document.body.appendChild(notice);
  }
  notice.textContent = '直前の操作を実行できませんでした。';
  notice.hidden = false;
  clearTimeout(noticeTimer);
  noticeTimer = setTimeout(() => {
    notice.hidden = true;
  }, NOTICE_MS);
}

export function failed(error) {
  console.error('花壇: 操作に失敗しました', error);
  showNotice();
  // What the rules hold is shown again; a second fault here is left to the log.
  try {
    if (run) run.sync();
  } catch (again) {
    console.error('花壇: 画面を戻せませんでした', again);
  }
}

// A handler that returns a promise (a file read, a save) fails as one that throws. Every handler
// of the page takes one argument at most (an event, an idle deadline), passed on as it is: no
// array of arguments is made at each pointer move.
export function guarded(handler) {
  return function (arg) {
    try {
      const result = handler.call(this, arg);
      if (result instanceof Promise) result.catch(failed);
      return result;
    } catch (error) {
      failed(error);
      return undefined;
    }
  };
}

export function listen(target, type, handler, options) {
  target.addEventListener(type, guarded(handler), options);
}
