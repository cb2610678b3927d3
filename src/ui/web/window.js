// The browser's window onto the rules: HTML controls mirrored from the control records, the board
// drawn on a canvas from the picture the rules compute, and pointer input forwarded as whole board
// pixels. Everything the board does is decided by the compiled rules; this script only carries
// events in and pixels out. Each concern of the window is a part of its own, mixed in here.

import { PointerShape } from './boundary.js';
import { ChangeWord } from './boundary.js';
import { root, rules, run, cString, css, recordText } from './page.js';
import { guarded, listen } from './guard.js';
import { queueKeep } from './lesson.js';
import { quit } from './session.js';
import { Board } from './board.js';
import { Controls } from './controls.js';
import { Handout } from './handout.js';
import { Hits } from './hits.js';
import { Input } from './input.js';
import { Mapping } from './mapping.js';
import { Panel } from './panel.js';
import { Strip } from './strip.js';

// The warm-up's moves in all, and in each call; an idle slice keeps this much of itself free.
const WARM_MOVES = 3000;
const WARM_BATCH = 100;
const WARM_SPARE_MS = 4;
// Safari has no idle callbacks: there, a batch waits a moment after the last.
const whenIdle = typeof requestIdleCallback === 'function'
  ? (f) => requestIdleCallback(guarded(f))
  : (f) => setTimeout(guarded(() => f(null)), 50);

// The CSS cursor of each of the rules' pointer shapes.
const CURSORS = {
  [PointerShape.Default]: 'default',
  [PointerShape.SizeWE]: 'ew-resize',
  [PointerShape.SizeNS]: 'ns-resize',
  [PointerShape.SizeNWSE]: 'nwse-resize',
  [PointerShape.SizeAll]: 'move',
};

export class Window {
  constructor() {
    rules._kadan_start();
    this.layout = JSON.parse(cString(rules._kadan_layout()));
    this.memoImage = null;
    this.memoAt = 0;
    this.memo = { pixels: 0, width: 0, height: 0 };
    this.memoPutter = (ctx, x, y, w, h) => this.putMemo(ctx, x, y, w, h);
    // The board canvas's colour and font as last set (picture.js `newPen`).
    this.pen = null;
    this.pointer = -1;
    this.readouts = ['', ''];
    // The window's size read while the document is as the browser laid it out: read after the
    // controls joined it, it would lay them all out once more than the first frame does.
    const viewport = this.viewport();
    this.build();
    this.placeWindow(viewport);
    // The controls are shown in the first frame, the board drawn right after it: computing and
    // drawing its first picture is the longest part of the start. Until then the board's place
    // shows the board's own colour; an input that comes first is answered as usual, and drawn
    // with the whole board.
    requestAnimationFrame(() => setTimeout(guarded(() => this.firstBoard()), 0));
  }

  firstBoard() {
    if (run !== this || this.context) return;
    this.drawBoard();
    this.warmUp();
  }

  // The rules' code run a good deal once the board shows, in the page's idle time: the browser
  // compiles well only what has run a good deal, and a teacher's first drags then get it. The
  // rules drag a road of their own, in a session nothing shows (kadan_warm).
  warmUp() {
    let left = WARM_MOVES;
    const step = (deadline) => {
      if (run !== this) {
        rules._kadan_warm_end();
        return;
      }
      do {
        rules._kadan_warm(WARM_BATCH);
        left -= WARM_BATCH;
      } while (left > 0 && deadline && deadline.timeRemaining() > WARM_SPARE_MS);
      if (left > 0) {
        whenIdle(step);
      } else {
        rules._kadan_warm_end();
        root.dataset.warm = 'done';
      }
    };
    whenIdle(step);
  }

  build() {
    const L = this.layout;
    // A document's title collapses runs of blanks; the caption's own spacing is kept.
    document.title = L.caption.replace(/ /g, '\u00a0');
    root.replaceChildren();
    root.hidden = false;
    this.form = document.createElement('div');
    this.form.className = 'form';
    this.form.style.background = css(L.back);
    root.appendChild(this.form);

    this.canvas = document.createElement('canvas');
    this.canvas.setAttribute('role', 'img');
    this.canvas.setAttribute('aria-label', '黒板');
    // A canvas without its context is clear: until the first picture, the board's colour.
    this.canvas.style.background = css(L.boardBack);
    this.context = null;
    this.boardSaid = false;
    delete root.dataset.board;
    delete root.dataset.warm;
    this.makeHitLayer();
    root.appendChild(this.canvas);
    this.listenToBoard();
    // A finger's stroke is the board's alone: the browser makes no scroll of it, so it has no
    // fling to stop, and a tap on the strip right after a quick stroke is a tap, not a stop.
    listen(this.canvas, 'touchmove', (e) => e.preventDefault(), { passive: false });

    this.elements = L.controls.map((c, i) => this.makeControl(c, i));
    for (const e of this.elements) root.appendChild(e.outer);

    this.makePanel();
    this.makeStrip();
    this.statusWidth = this.makeStatus('道の幅');
    this.statusArea = this.makeStatus('面積');
    this.notice = this.makeStatus('授業');
    this.notice.classList.add('notice');
  }

  // ----- After every forwarded event: show what the rules changed -----

  // `at`: the record the input gave back (by default the last one the rules made), read from the
  // module's memory; `whole`: the canvas was made anew and is drawn whole.
  sync(at = rules._kadan_record(), whole = false) {
    const r = at >> 2;
    const heap = rules.HEAP32;
    const quitting = heap[r + ChangeWord.quit] === 1;
    const keep = heap[r + ChangeWord.lessonChanged] === 1;
    const panel = heap[r + ChangeWord.panelChanged] === 1 ? recordText(r, r + ChangeWord.panelText) : null;
    // Before the board's first picture nothing of it is drawn: that picture is the whole board.
    if (this.context) this.drawChanges(r, whole);
    this.mirrorControls(r);
    const shape = heap[r + ChangeWord.pointer];
    if (shape !== this.pointer) {
      this.pointer = shape;
      this.canvas.style.cursor = CURSORS[shape] || 'default';
    }
    if (heap[r + ChangeWord.readoutsChanged] === 1) this.showReadouts(r);
    // Last: a panel that opens or closes fits the window anew, which draws the board whole.
    if (panel !== null) this.showPanel(panel);
    if (quitting) quit();
    else if (keep) queueKeep();
  }
}

// The parts' methods become the window's own, as if written in its class.
for (const part of [Board, Controls, Handout, Hits, Input, Mapping, Panel, Strip]) {
  for (const name of Object.getOwnPropertyNames(part.prototype)) {
    if (name === 'constructor') continue;
    Object.defineProperty(Window.prototype, name, Object.getOwnPropertyDescriptor(part.prototype, name));
  }
}
