// The browser's window onto the rules: HTML controls mirrored from the control records, the board
// drawn on a canvas from the picture the rules compute, and pointer input forwarded as whole board
// pixels. Everything the board does is decided by the compiled rules; this script only carries
// events in and pixels out. Each concern of the window is a part of its own, mixed in here.

import { PointerShape } from './boundary.js';
import { root, rules, cString, css } from './page.js';
import { listen } from './guard.js';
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
    this.memoPutter = (ctx, x, y, w, h) => this.putMemo(ctx, x, y, w, h);
    this.pointer = -1;
    this.readouts = ['', ''];
    this.build();
    this.fit();
    this.sync();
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
    this.makeHitLayer();
    root.appendChild(this.canvas);
    // A canvas kept in main memory: WebKit's accelerated canvas spends some 0.2 ms on every
    // putImageData, however small, which is what each memo segment puts; Chromium and Firefox
    // draw it as fast either way.
    this.context = this.canvas.getContext('2d', { alpha: false, willReadFrequently: true });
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

  // ----- After every forwarded event: mirror what the rules changed -----

  sync() {
    const dirty = [];
    this.drainRaster(dirty);
    this.repaint(dirty);
    this.syncControls();
    const shape = rules._kadan_pointer_shape();
    if (shape !== this.pointer) {
      this.pointer = shape;
      this.canvas.style.cursor = CURSORS[shape] || 'default';
    }
    this.syncReadouts();
    this.syncPanel();
    if (rules._kadan_quit_requested()) quit();
    else if (rules._kadan_lesson_changed()) queueKeep();
  }
}

// The parts' methods become the window's own, as if written in its class.
for (const part of [Board, Controls, Handout, Hits, Input, Mapping, Panel, Strip]) {
  for (const name of Object.getOwnPropertyNames(part.prototype)) {
    if (name === 'constructor') continue;
    Object.defineProperty(Window.prototype, name, Object.getOwnPropertyDescriptor(part.prototype, name));
  }
}
