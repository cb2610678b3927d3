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
    const stripFont = this.fontPx(this.strip.fontPx);
    this.strip.buttons.forEach((b, i) => {
      this.place(this.stripButtons[i], b.place);
      this.stripButtons[i].style.fontSize = stripFont;
    });
    this.placePanel();

    if (!this.notice.hidden) this.placeNotice();
    this.place(this.canvas, L.board);
    // The canvas holds one pixel per device pixel; its picture is computed for that scale.
    this.deviceScale = this.scale * this.dpr;
    const size = rules._kadan_board_size(this.deviceScale) >> 2;
    this.canvas.width = rules.HEAP32[size];
    this.canvas.height = rules.HEAP32[size + 1];
    this.canvas.style.width = this.canvas.width / this.dpr + 'px';
    this.canvas.style.height = this.canvas.height / this.dpr + 'px';
    this.sync(rules._kadan_scale(this.deviceScale), true);
  }

  // A place of the form in page pixels, as the rules' mapping of the window rounds it.
  place(element, p) {
    const at = rules._kadan_place(p[0], p[1], p[2], p[3]) >> 2;
    const [l, t, w, h] = rules.HEAP32.subarray(at, at + 4);
    element.style.left = l + 'px';
    element.style.top = t + 'px';
    element.style.width = w + 'px';
    element.style.height = h + 'px';
    return { left: l, top: t };
  }

  // A font's size in page pixels at the window's scale.
  fontPx(formPx) {
    return rules._kadan_font_px(formPx) + 'px';
  }
}
