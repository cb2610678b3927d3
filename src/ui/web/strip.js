// The strip of touch buttons beneath the layout.

import { StripAction } from './boundary.js';
import { root, rules, cString, css } from './page.js';
import { listen } from './guard.js';
import { saveLesson, chooseLesson } from './lesson.js';

export class Strip {
  makeStrip() {
    // Shown by default where the primary pointer is a finger; the teacher's own choice wins.
    const remembered = rememberedStrip();
    rules._kadan_strip_start(fingerFirst() ? 1 : 0, remembered === null ? -1 : remembered);
    const canFullScreen = document.fullscreenEnabled || document.webkitFullscreenEnabled;
    this.strip = JSON.parse(cString(rules._kadan_strip()));
    if (!canFullScreen) {
      rules._kadan_strip_enable(StripAction.FullScreen, 0);
      this.strip = JSON.parse(cString(rules._kadan_strip()));
    }
    this.stripBack = document.createElement('div');
    this.stripBack.className = 'strip';
    this.stripBack.style.background = css(this.layout.back);
    root.appendChild(this.stripBack);
    this.stripButtons = this.strip.buttons.map((b) => {
      const e = document.createElement('button');
      e.type = 'button';
      e.className = 'strip';
      e.textContent = b.caption;
      if (b.keys) e.title = b.keys;
      e.disabled = b.enabled !== 1;
      e.dataset.strip = b.name;
      listen(e, 'click', () => this.stripAction(b.action));
      root.appendChild(e);
      return e;
    });
    this.showStrip();
  }

  showStrip() {
    this.strip = JSON.parse(cString(rules._kadan_strip()));
    const shown = this.strip.shown === 1;
    this.stripBack.hidden = !shown;
    for (const e of this.stripButtons) e.hidden = !shown;
  }

  // A Chromebook folded into a tablet, or a keyboard docked: the strip follows the pointer, unless
  // the teacher chose.
  pointerChanged() {
    if (rememberedStrip() !== null) return;
    rules._kadan_strip_start(fingerFirst() ? 1 : 0, -1);
    this.showStrip();
    this.fit();
  }

  toggleStrip() {
    const shown = this.strip.shown !== 1;
    rules._kadan_strip_show(shown ? 1 : 0);
    rememberStrip(shown);
    this.showStrip();
    this.fit();
  }

  // Every button of the strip comes here.
  stripAction(action) {
    switch (action) {
      case StripAction.Undo:
      case StripAction.Redo:
        this.sync(rules._kadan_history(action === StripAction.Redo ? 1 : 0));
        break;
      case StripAction.Equation:
        this.sync(rules._kadan_panel_toggle());
        break;
      case StripAction.Save:
        saveLesson();
        break;
      case StripAction.Open:
        chooseLesson();
        break;
      case StripAction.FullScreen:
        toggleFullScreen();
        break;
      case StripAction.Print:
        // As Ctrl+P: the hand-out through the browser's own print.
        this.printView();
        window.print();
        break;
      default:
        break;
    }
  }
}

// ----- The strip's memory and full screen -----

const STRIP_KEY = 'kadan.touchStrip';

function fingerFirst() {
  return matchMedia('(pointer: coarse)').matches ||
    (navigator.maxTouchPoints > 0 && !matchMedia('(any-pointer: fine)').matches);
}

// 1 or 0 as the teacher last chose, or null. Storage may be refused (a private window, a file
// opened where the browser keeps none): the strip then follows the pointer alone.
function rememberedStrip() {
  try {
    const v = window.localStorage.getItem(STRIP_KEY);
    return v === '1' ? 1 : v === '0' ? 0 : null;
  } catch (e) {
    return null;
  }
}

function rememberStrip(shown) {
  try {
    window.localStorage.setItem(STRIP_KEY, shown ? '1' : '0');
  } catch (e) {
    // Not kept: the choice holds for this lesson only.
  }
}

function toggleFullScreen() {
  const d = document;
  const el = d.documentElement;
  if (d.fullscreenElement || d.webkitFullscreenElement) {
    (d.exitFullscreen || d.webkitExitFullscreen).call(d);
    return;
  }
  const request = el.requestFullscreen || el.webkitRequestFullscreen;
  if (!request) return;
  const pending = request.call(el);
  // A refusal (no user gesture, a policy) leaves the window as it was.
  if (pending && pending.catch) pending.catch(() => {});
}
