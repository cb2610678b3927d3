// Scaling: the whole window at one scale, centred, on whole pixels; the page's pointer back on
// the board.

import { root, rules, run, cString } from './page.js';

export class Mapping {
  viewport() {
    return [document.documentElement.clientWidth, document.documentElement.clientHeight];
  }

  fit() {
    this.placeWindow(this.viewport());
    this.drawBoard();
  }

  // Every part of the window placed for `viewport`, its width and height in page pixels.
  placeWindow(viewport) {
    const L = this.layout;
    const [W, H] = viewport;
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
  }

  // The board drawn whole at the window's scale.
  drawBoard() {
    let at = rules._kadan_scale(this.deviceScale);
    if (!this.context) {
      // A canvas kept in main memory: WebKit's accelerated canvas spends some 0.2 ms on every
      // putImageData, however small, which is what each memo segment puts; Chromium and Firefox
      // draw it as fast either way.
      this.context = this.canvas.getContext('2d', { alpha: false, willReadFrequently: true });
      this.canvas.style.background = '';
      // The records before the first picture were not drawn, and a list names a colour or a
      // text only the first time it uses it: the first picture is the record written anew.
      at = rules._kadan_record();
    }
    this.sync(at, true);
    if (!this.boardSaid) {
      // Said, for whoever waits for the window, once the frame with the first picture has been
      // made: a screenshot taken as soon as the canvas is drawn may still get the frame before.
      this.boardSaid = true;
      requestAnimationFrame(() => requestAnimationFrame(() => {
        if (run === this) root.dataset.board = 'drawn';
      }));
    }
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
