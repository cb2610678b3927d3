// Scaling: the whole window at one scale, centred, on whole pixels; the page's pointer back on
// the board.

import { rules, cString } from './page.js';

export class Mapping {
  fit() {
    const L = this.layout;
    const W = document.documentElement.clientWidth;
    const H = document.documentElement.clientHeight;
    // While the strip or the panel shows, the window grows downwards by them.
    const at = rules._kadan_fit(W, H) >> 3;
    [this.scale, this.offX, this.offY] = rules.HEAPF64.subarray(at, at + 3);
    this.dpr = window.devicePixelRatio || 1;
    this.strip = JSON.parse(cString(rules._kadan_strip()));

    this.place(this.form, [0, 0, L.width, L.height]);
    for (const e of this.elements) this.placeControl(e);
    this.place(this.stripBack, this.strip.strip);
    const stripFont = Math.max(1, Math.round(this.strip.fontPx * this.scale)) + 'px';
    this.strip.buttons.forEach((b, i) => {
      this.place(this.stripButtons[i], b.place);
      this.stripButtons[i].style.fontSize = stripFont;
    });
    this.placePanel();

    if (!this.notice.hidden) this.placeNotice();
    const board = this.place(this.canvas, L.board);
    // The canvas holds one pixel per device pixel; its picture is computed for that scale.
    this.deviceScale = this.scale * this.dpr;
    this.canvas.width = Math.max(1, Math.round(L.board[2] * this.deviceScale));
    this.canvas.height = Math.max(1, Math.round(L.board[3] * this.deviceScale));
    this.canvas.style.width = this.canvas.width / this.dpr + 'px';
    this.canvas.style.height = this.canvas.height / this.dpr + 'px';
    this.boardLeft = board.left;
    this.boardTop = board.top;
    rules._kadan_raster_scale(this.deviceScale);
    rules._kadan_picture_forget();
    this.drainRaster([]);
    this.repaint();
  }

  // A place of the form in page pixels: both corners rounded, so neighbours stay neighbours.
  place(element, p) {
    const s = this.scale;
    const l = Math.round(this.offX + p[0] * s);
    const t = Math.round(this.offY + p[1] * s);
    const r = Math.round(this.offX + (p[0] + p[2]) * s);
    const b = Math.round(this.offY + (p[1] + p[3]) * s);
    element.style.left = l + 'px';
    element.style.top = t + 'px';
    element.style.width = r - l + 'px';
    element.style.height = b - t + 'px';
    return { left: l, top: t };
  }

  toBoard(e) {
    // Whole board pixels, rounded to the nearest with halves up, as the desktop delivers them.
    return [
      Math.floor((e.clientX - this.boardLeft) / this.scale + 0.5),
      Math.floor((e.clientY - this.boardTop) / this.scale + 0.5),
    ];
  }
}
