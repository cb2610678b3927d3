// Drawing the board's picture on a canvas: the list of items the rules computed, in device
// pixels, drawn in order. Every pixel convention was decided by the rules; this draws each item
// exactly where it says.

import { LIST_HEADER_WORDS, PaintKind, PictureItem } from './boundary.js';

export const FACE = 'Kadan P Gothic';
const utf8 = new TextDecoder();
const measureContext = document.createElement('canvas').getContext('2d');

export function fontOf(px, bold) {
  return (bold ? 'bold ' : '') + px + 'px "' + FACE + '"';
}

// The text-measuring half of the picture: the rules ask how wide a text is and how tall its
// line, in the face this page draws with; the answer is packed as width << 16 | height, and the
// line exactly (advance, ascent, descent, in 64ths of a pixel) goes to words[at .. at + 2].
export function measureText(text, px, bold, words, at) {
  measureContext.font = fontOf(px, bold);
  const m = measureContext.measureText(text);
  const ascent = m.fontBoundingBoxAscent;
  const descent = m.fontBoundingBoxDescent;
  words[at] = Math.round(m.width * 64);
  words[at + 1] = Math.round(ascent * 64);
  words[at + 2] = Math.round(descent * 64);
  const width = Math.min(0x7fff, Math.round(m.width));
  const height = Math.min(0xffff, Math.round(ascent + descent));
  return (width << 16) | height;
}

// A board has a few dozen colours; building each one's text anew at every move cost as much as
// drawing the move's rectangles.
const colours = new Map();
function cssPacked(v) {
  let text = colours.get(v);
  if (text === undefined) {
    text = 'rgb(' + ((v >> 16) & 255) + ',' + ((v >> 8) & 255) + ',' + (v & 255) + ')';
    colours.set(v, text);
  }
  return text;
}

// ----- Drawing the picture -----
//
// Items in stacking order, bottom first, in device pixels: fills, border bands and lines are
// filled rectangles (the circle comes as its rows of pixels); a text run starts where the rules
// put its line and its baseline, clipped to its box; the raster item is where the memo layer
// shows: `memo(ctx, x, y, w, h)` puts its pixels there, and answers false while it has none.

// The words of a picture's items from the first, their count, on: `heap` the module's words.
export function itemWords(heap, at) {
  return heap.subarray(at, at + LIST_HEADER_WORDS + heap[at] * PictureItem.WORDS);
}

function overlaps(p, q) {
  return p[0] < q[0] + q[2] && q[0] < p[0] + p[2] && p[1] < q[1] + q[3] && q[1] < p[1] + p[3];
}

// Overlapping rectangles become their bounding box, so no pixel is painted twice.
export function mergeAreas(areas) {
  const out = [];
  for (let r of areas) {
    for (let j = 0; j < out.length;) {
      if (overlaps(out[j], r)) {
        const q = out.splice(j, 1)[0];
        const l = Math.min(q[0], r[0]);
        const t = Math.min(q[1], r[1]);
        r = [l, t, Math.max(q[0] + q[2], r[0] + r[2]) - l, Math.max(q[1] + q[3], r[1] + r[3]) - t];
        j = 0;
      } else {
        ++j;
      }
    }
    out.push(r);
  }
  return out;
}

// What drawing a text run needs that depends only on its bytes and its font: the text decoded
// and the font's name. The board shows the same few texts again and again (a readout's digits
// change only with the width), so each is worked out once, not at every move.
const KEPT_RUNS = 256;
const runs = new Map();
function runOf(bytes, px, bold) {
  let key = (bold ? 'b' : 'r') + px + ':';
  for (let i = 0; i < bytes.length; ++i) key += String.fromCharCode(bytes[i]);
  let run = runs.get(key);
  if (run === undefined) {
    if (runs.size >= KEPT_RUNS) runs.clear();
    run = { text: utf8.decode(bytes), font: fontOf(px, bold) };
    runs.set(key, run);
  }
  return run;
}

function drawText(ctx, picture, item) {
  const start = picture.text + item.textStart;
  const run = runOf(picture.bytes.subarray(start, start + item.textLength), item.pixelSize, item.bold !== 0);
  ctx.save();
  ctx.beginPath();
  ctx.rect(item.clipLeft, item.clipTop, item.clipWidth, item.clipHeight);
  ctx.clip();
  ctx.font = run.font;
  ctx.fillStyle = cssPacked(item.color);
  ctx.textBaseline = 'alphabetic';
  ctx.textAlign = 'left';
  ctx.fillText(run.text, item.textX / 64, item.baseline);
  ctx.restore();
}

export function drawPicture(ctx, picture, area, memo) {
  const w = picture.words;
  const count = w[0];
  // Setting a colour parses its text: consecutive items of one colour (the grid's lines, a
  // road's bands) set it once.
  let fill = -1;
  const setFill = (packed) => {
    if (packed === fill) return;
    fill = packed;
    ctx.fillStyle = cssPacked(packed);
  };
  const item = new PictureItem(w);
  for (let i = 0; i < count; ++i) {
    item.at = LIST_HEADER_WORDS + i * PictureItem.WORDS;
    const l = item.left;
    const t = item.top;
    const width = item.width;
    const height = item.height;
    if (!(l < area[0] + area[2] && area[0] < l + width && t < area[1] + area[3] && area[1] < t + height)) continue;
    switch (item.kind) {
      case PaintKind.Text:
        drawText(ctx, picture, item);
        break;
      case PaintKind.Raster: {
        // Image data is put as it is, past any clip: only the part inside the area.
        const x = Math.max(l, area[0]);
        const y = Math.max(t, area[1]);
        const r = Math.min(l + width, area[0] + area[2]);
        const b = Math.min(t + height, area[1] + area[3]);
        if (!memo || !memo(ctx, x, y, r - x, b - y)) {
          fill = -1;
          ctx.fillStyle = picture.back;
          ctx.fillRect(l, t, width, height);
        }
        break;
      }
      default:
        setFill(item.color);
        ctx.fillRect(l, t, width, height);
        break;
    }
  }
}
