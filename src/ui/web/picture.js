// Drawing the board's picture on a canvas: the list of items the rules computed, in device
// pixels, drawn in order. Every pixel convention was decided by the rules; this draws each item
// exactly where it says.

import { LIST_HEADER_WORDS, PaintKind, PictureItem } from './boundary.js';

export const FACE = 'Kadan P Gothic';
const utf8 = new TextDecoder();
const measureContext = document.createElement('canvas').getContext('2d');
measureContext.textAlign = 'left';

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
    run = { text: utf8.decode(bytes), font: fontOf(px, bold), ink: null };
    runs.set(key, run);
  }
  return run;
}

// The canvas's state as this page last set it, so that a colour or a font is set only when it
// differs: setting either parses its text, and the texts and bands of a move share a few.
export function newPen() {
  return { fill: -1, font: '' };
}

function setFill(ctx, pen, packed) {
  if (packed === pen.fill) return;
  pen.fill = packed;
  ctx.fillStyle = cssPacked(packed);
}

// A text is clipped to its box and to the area; the two are whole-pixel rectangles, so one clip
// to where they meet is the same pixels as the two. Its font and colour are set outside the
// save, where they outlast the restore.
// How far a run's glyphs reach from where it starts on its baseline: left, right, up, down.
function inkOf(run) {
  if (run.ink === null) {
    measureContext.font = run.font;
    const m = measureContext.measureText(run.text);
    run.ink = [m.actualBoundingBoxLeft, m.actualBoundingBoxRight, m.actualBoundingBoxAscent,
      m.actualBoundingBoxDescent];
  }
  return run.ink;
}

// Smoothing reaches at most a pixel past a glyph's outline; one more for the hinting.
const INK_MARGIN = 2;

function drawText(ctx, picture, item, area, pen) {
  const l = Math.max(item.clipLeft, area[0]);
  const t = Math.max(item.clipTop, area[1]);
  const r = Math.min(item.clipLeft + item.clipWidth, area[0] + area[2]);
  const b = Math.min(item.clipTop + item.clipHeight, area[1] + area[3]);
  if (r <= l || b <= t) return;
  const start = picture.text + item.textStart;
  const run = runOf(picture.bytes.subarray(start, start + item.textLength), item.pixelSize, item.bold !== 0);
  const x = item.textX / 64;
  const y = item.baseline;
  const ink = inkOf(run);
  // A text whose glyphs lie well inside its clip paints the same pixels without it, and a clip
  // with its save and restore cost more than the text itself.
  const inside = x - ink[0] - INK_MARGIN >= l && x + ink[1] + INK_MARGIN <= r &&
    y - ink[2] - INK_MARGIN >= t && y + ink[3] + INK_MARGIN <= b;
  if (pen.font !== run.font) {
    if (pen.font === '') {
      ctx.textBaseline = 'alphabetic';
      ctx.textAlign = 'left';
    }
    pen.font = run.font;
    ctx.font = run.font;
  }
  setFill(ctx, pen, item.color);
  if (inside) {
    ctx.fillText(run.text, x, y);
    return;
  }
  ctx.save();
  ctx.beginPath();
  ctx.rect(l, t, r - l, b - t);
  ctx.clip();
  ctx.fillText(run.text, x, y);
  ctx.restore();
}

// Draws the items that meet `area` (left, top, width, height), nothing outside it: each
// rectangle is cut to the area rather than the canvas clipped to it, which saves a save, a clip
// and a restore per area and keeps the colour and font set from one area to the next. `pen` is
// the canvas's state as the last call left it, when it is known.
export function drawPicture(ctx, picture, area, memo, pen = newPen()) {
  const w = picture.words;
  const count = w[0];
  const al = area[0];
  const at = area[1];
  const ar = area[0] + area[2];
  const ab = area[1] + area[3];
  const item = new PictureItem(w);
  for (let i = 0; i < count; ++i) {
    item.at = LIST_HEADER_WORDS + i * PictureItem.WORDS;
    const l = item.left;
    const t = item.top;
    const width = item.width;
    const height = item.height;
    if (!(l < ar && al < l + width && t < ab && at < t + height)) continue;
    // The part inside the area.
    const x = Math.max(l, al);
    const y = Math.max(t, at);
    const cw = Math.min(l + width, ar) - x;
    const ch = Math.min(t + height, ab) - y;
    switch (item.kind) {
      case PaintKind.Text:
        drawText(ctx, picture, item, area, pen);
        break;
      case PaintKind.Raster:
        if (!memo || !memo(ctx, x, y, cw, ch)) {
          pen.fill = -1;
          ctx.fillStyle = picture.back;
          ctx.fillRect(x, y, cw, ch);
        }
        break;
      default:
        setFill(ctx, pen, item.color);
        ctx.fillRect(x, y, cw, ch);
        break;
    }
  }
}
