// The board's canvas: the picture's changed areas drawn, the memo layer put, the board taken out.

import { rules } from './page.js';
import { ChangeWord } from './boundary.js';
import { drawList, newPen } from './picture.js';

export class Board {
  // ----- The memo layer -----
  //
  // The rules keep the strokes, and beside them the layer as this canvas shows it, in the
  // canvas's own bytes. After every event the part that changed is put straight onto the canvas
  // as the picture's raster item, under the figure drawn over it: no copy of the layer, no
  // canvas of its own.

  // Puts the shown layer's pixels under (x, y, w, h) onto the canvas; false while there are none.
  putMemo(ctx, x, y, w, h) {
    const { pixels, width, height } = this.memo;
    if (!pixels) return false;
    const buffer = rules.HEAPU8.buffer;
    // A view of the module's memory, no copy; made anew when the memory grows (which replaces
    // its buffer) or the layer moves.
    if (!this.memoImage || this.memoImage.data.buffer !== buffer || this.memoAt !== pixels ||
        this.memoImage.width !== width || this.memoImage.height !== height) {
      this.memoImage = new ImageData(new Uint8ClampedArray(buffer, pixels, width * height * 4), width, height);
      this.memoAt = pixels;
    }
    ctx.putImageData(this.memoImage, 0, 0, x, y, w, h);
    return true;
  }

  // ----- The board's picture -----

  // Draws what the record at word `r` names: the picture's changed areas and the memo layer's
  // changed pixels; the whole board when `whole` (the canvas was sized anew), which the rules
  // drew the record for.
  drawChanges(r, whole) {
    const heap = rules.HEAP32;
    const memo = this.memo;
    memo.pixels = heap[r + ChangeWord.rasterPixels];
    memo.width = heap[r + ChangeWord.rasterPixelWidth];
    memo.height = heap[r + ChangeWord.rasterPixelHeight];
    // The canvas's colour and font stay as the last move left them, so a move sets only those
    // that differ. Only the board drawn whole (after the canvas was sized, which resets its
    // state) starts from nothing known.
    if (whole || this.pen === null) this.pen = newPen();
    drawList(this.context, heap, rules.HEAPU8, r + heap[r + ChangeWord.drawAt], this.memoPutter, this.pen);
  }

  // The board with its strokes on a canvas of its own, at `scale` device pixels per board pixel.
  boardCanvas(scale) {
    const canvas = document.createElement('canvas');
    const size = rules._kadan_board_size(scale) >> 2;
    canvas.width = rules.HEAP32[size];
    canvas.height = rules.HEAP32[size + 1];
    // The layer is kept at the screen's scale: it is put whole onto a canvas of its own, and
    // taken from there at this one, to the nearest pixel.
    let memo = null;
    const layer = document.createElement('canvas');
    layer.width = this.memo.width;
    layer.height = this.memo.height;
    if (layer.width > 0 && this.putMemo(layer.getContext('2d'), 0, 0, layer.width, layer.height)) {
      const k = layer.width / canvas.width;
      memo = (ctx, x, y, w, h) => {
        ctx.imageSmoothingEnabled = false;
        ctx.drawImage(layer, x * k, y * k, w * k, h * k, x, y, w, h);
        return true;
      };
    }
    const list = rules._kadan_board_picture(scale) >> 2;
    // Drawn aside and put back as pixels: a canvas drawn only by commands is printed by
    // replaying them at the printer's resolution of choice, which shrinks the ink to the
    // screen's pixels; one that holds pixels prints as them.
    const scratch = document.createElement('canvas');
    scratch.width = canvas.width;
    scratch.height = canvas.height;
    const drawn = scratch.getContext('2d', { alpha: false, willReadFrequently: true });
    drawList(drawn, rules.HEAP32, rules.HEAPU8, list, memo);
    canvas.getContext('2d', { alpha: false }).putImageData(drawn.getImageData(0, 0, canvas.width, canvas.height), 0, 0);
    return canvas;
  }

  boardPng() {
    return new Promise((resolve) => this.boardCanvas(1).toBlob(resolve, 'image/png'));
  }

  copyBoard() {
    // Where the browser refuses images on the clipboard, the key does nothing.
    if (!navigator.clipboard || typeof ClipboardItem !== 'function') return;
    navigator.clipboard.write([new ClipboardItem({ 'image/png': this.boardPng() })]).catch(() => {});
  }

  async downloadBoard() {
    const png = await this.boardPng();
    if (!png) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(png);
    link.download = '花壇.png';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
}
