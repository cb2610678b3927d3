// The board's canvas: the picture's changed areas drawn, the memo layer put, the board taken out.

import { rules, css } from './page.js';
import { AREA_WORDS, ChangeWord } from './boundary.js';
import { drawPicture, itemWords, mergeAreas, newPen } from './picture.js';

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
  // changed pixels; the whole board when `whole`.
  drawChanges(r, whole) {
    const heap = rules.HEAP32;
    this.memo = {
      pixels: heap[r + ChangeWord.rasterPixels],
      width: heap[r + ChangeWord.rasterPixelWidth],
      height: heap[r + ChangeWord.rasterPixelHeight],
    };
    const areas = [];
    if (whole) {
      areas.push([0, 0, this.canvas.width, this.canvas.height]);
    } else {
      if (heap[r + ChangeWord.rasterWidth] > 0 && heap[r + ChangeWord.rasterHeight] > 0) {
        areas.push([heap[r + ChangeWord.rasterLeft], heap[r + ChangeWord.rasterTop],
          heap[r + ChangeWord.rasterWidth], heap[r + ChangeWord.rasterHeight]]);
      }
      const count = heap[r + ChangeWord.areaCount];
      for (let i = 0, o = r + heap[r + ChangeWord.areasAt]; i < count; ++i, o += AREA_WORDS) {
        areas.push(Array.from(heap.subarray(o, o + AREA_WORDS)));
      }
    }
    if (areas.length === 0) return;
    const picture = this.pictureAt(heap[r + ChangeWord.pictureItems], heap[r + ChangeWord.pictureText]);
    // The canvas's colour and font stay as the last move left them, so a move sets only those
    // that differ. Only the board drawn whole (after the canvas was sized, which resets its
    // state) starts from nothing known.
    if (whole || this.pen === null) this.pen = newPen();
    for (const area of mergeAreas(areas.filter((a) => a[2] > 0 && a[3] > 0))) {
      drawPicture(this.context, picture, area, this.memoPutter, this.pen);
    }
  }

  // The picture whose item words and text pool lie at these addresses.
  pictureAt(items, text) {
    const heap = rules.HEAP32;
    const at = items >> 2;
    return {
      words: itemWords(heap, at), bytes: rules.HEAPU8, text,
      back: css(this.layout.boardBack),
    };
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
    const out = rules._kadan_board_picture(scale) >> 2;
    const picture = this.pictureAt(rules.HEAP32[out], rules.HEAP32[out + 1]);
    // Drawn aside and put back as pixels: a canvas drawn only by commands is printed by
    // replaying them at the printer's resolution of choice, which shrinks the ink to the
    // screen's pixels; one that holds pixels prints as them.
    const scratch = document.createElement('canvas');
    scratch.width = canvas.width;
    scratch.height = canvas.height;
    const drawn = scratch.getContext('2d', { alpha: false, willReadFrequently: true });
    drawPicture(drawn, picture, [0, 0, canvas.width, canvas.height], memo);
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
