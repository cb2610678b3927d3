// Quitting, and starting again: the window made anew, with the lesson to go on with.

import { root, rules, run, setRun, utf8 } from './page.js';
import { plainScreen } from './plain.js';
import { Window } from './window.js';
import {
  ENDED_KEY, KEPT_KEY, NOT_RESTORED, RESTORED, cancelKeep, lessonBytes, lessonOpened, openLessonBytes, store, stored,
} from './lesson.js';

export function quit() {
  // A clean end: the next start shows the initial screen, and the end screen can go on.
  cancelKeep();
  const ended = lessonBytes();
  store(ENDED_KEY, utf8.decode(ended));
  store(KEPT_KEY, null);
  rules._kadan_stop();
  setRun(null);
  window.close();
  // Browsers close only windows a script opened; elsewhere the page says so instead.
  if (!window.closed) {
    document.title = '花壇（終了）';
    root.replaceChildren();
    delete root.dataset.board;
    delete root.dataset.warm;
    plainScreen(['花壇を終了しました。'], [
      { caption: 'もう一度始める', run: () => start() },
      { caption: '続きから始める', run: () => start(ended) },
    ]);
  }
}

// `lesson`: the bytes of a lesson to go on with; else the copy a page left unended, if any.
export function start(lesson) {
  for (const old of document.querySelectorAll('.plain')) old.remove();
  setRun(new Window());
  if (lesson) {
    if (!openLessonBytes(lesson)) lessonOpened();
    return;
  }
  const kept = stored(KEPT_KEY);
  if (!kept) return;
  const refused = openLessonBytes(new TextEncoder().encode(kept));
  run.sync();
  run.notify(refused ? NOT_RESTORED : RESTORED);
}
