// Drawing the board on a canvas: the operations the rules worked out, in device pixels, drawn in
// order. Every pixel convention, every item's part in every area, was decided by the rules; this
// fills, sets and puts each exactly where it says.

import {
  COLOUR_WORDS, ColourWord, DrawWord, FILL_WORDS, FillWord, MEMO_WORDS, MemoWord, Operation, RUN_WORDS, RunWord,
  TEXT_WORDS, TextWord,
} from './boundary.js';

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

// ----- The colours and runs the operations name by id -----
//
// Each is made once, when a list of operations first names it: a colour's CSS text, a run's
// text decoded with its font's name. The rules number them anew (a new generation) when their
// tables fill up, and this page then forgets its own.
const tables = { generation: 0, colours: [], runs: [] };
// A few sizes in two weights: one text of each font, so that the pen compares them as one.
const fonts = new Map();

function fontNamed(px, bold) {
  const key = px * 2 + (bold ? 1 : 0);
  let font = fonts.get(key);
  if (font === undefined) {
    font = fontOf(px, bold);
    fonts.set(key, font);
  }
  return font;
}

// Keeps what the list at word `list` names first, before its operations use it.
function learn(heap, bytes, list) {
  const generation = heap[list + DrawWord.generation];
  if (generation !== tables.generation) {
    tables.generation = generation;
    tables.colours = [];
    tables.runs = [];
  }
  const colours = heap[list + DrawWord.colourCount];
  for (let i = 0, o = list + heap[list + DrawWord.coloursAt]; i < colours; ++i, o += COLOUR_WORDS) {
    const v = heap[o + ColourWord.rgb];
    tables.colours[heap[o + ColourWord.id]] = 'rgb(' + ((v >> 16) & 255) + ',' + ((v >> 8) & 255) + ',' + (v & 255) + ')';
  }
  const runs = heap[list + DrawWord.runCount];
  const text = heap[list + DrawWord.runText];
  for (let i = 0, o = list + heap[list + DrawWord.runsAt]; i < runs; ++i, o += RUN_WORDS) {
    const start = text + heap[o + RunWord.textStart];
    tables.runs[heap[o + RunWord.id]] = runOf(utf8.decode(bytes.subarray(start, start + heap[o + RunWord.textLength])),
      fontNamed(heap[o + RunWord.pixelSize], heap[o + RunWord.bold] !== 0));
  }
}

// A run named again under a new generation (the last record read again as the page starts, the
// tables forgotten) keeps the ink box measured for it before.
const KEPT_RUNS = 256;
const known = new Map();
function runOf(text, font) {
  const key = font + '\n' + text;
  let run = known.get(key);
  if (run === undefined) {
    if (known.size >= KEPT_RUNS) known.clear();
    run = { text, font, ink: null };
    known.set(key, run);
  }
  return run;
}

// ----- Drawing -----

// The canvas's state as this page last set it, so that a colour or a font is set only when it
// differs: setting either parses its text, and the texts and bands of a move share a few.
// `fill` is a colour id of the tables' `generation`.
export function newPen() {
  return { fill: -1, font: '', generation: 0 };
}

// How far a run's glyphs reach from where it starts on its baseline: left, right, up, down. The
// browser's own extent of its glyphs, so measured here, once a run.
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

// A text's font and colour are set outside the save, where they outlast the restore.
function drawText(ctx, heap, o, pen) {
  const run = tables.runs[heap[o + TextWord.run]];
  const x = heap[o + TextWord.x] / 64;
  const y = heap[o + TextWord.baseline];
  const l = heap[o + TextWord.clipLeft];
  const t = heap[o + TextWord.clipTop];
  const r = heap[o + TextWord.clipRight];
  const b = heap[o + TextWord.clipBottom];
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
  const colour = heap[o + TextWord.colour];
  if (colour !== pen.fill) {
    pen.fill = colour;
    ctx.fillStyle = tables.colours[colour];
  }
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

// Draws the list of operations at word `list` of `heap` (the module's words; `bytes` its bytes).
// Fills and texts in order; the memo layer's part is `memo(ctx, x, y, w, h)`'s to put. `pen` is
// the canvas's state as the last call left it, when it is known.
export function drawList(ctx, heap, bytes, list, memo, pen = newPen()) {
  learn(heap, bytes, list);
  if (pen.generation !== tables.generation) {
    pen.generation = tables.generation;
    pen.fill = -1;
  }
  const colours = tables.colours;
  const end = list + heap[list + DrawWord.operationsEnd];
  for (let o = list + heap[list + DrawWord.operationsAt]; o < end;) {
    switch (heap[o]) {
      case Operation.Fill: {
        const colour = heap[o + FillWord.colour];
        if (colour !== pen.fill) {
          pen.fill = colour;
          ctx.fillStyle = colours[colour];
        }
        ctx.fillRect(heap[o + FillWord.left], heap[o + FillWord.top], heap[o + FillWord.width], heap[o + FillWord.height]);
        o += FILL_WORDS;
        break;
      }
      case Operation.Text:
        drawText(ctx, heap, o, pen);
        o += TEXT_WORDS;
        break;
      case Operation.Memo:
        if (memo) memo(ctx, heap[o + MemoWord.left], heap[o + MemoWord.top], heap[o + MemoWord.width], heap[o + MemoWord.height]);
        o += MEMO_WORDS;
        break;
      default:
        throw new Error('unknown canvas operation ' + heap[o]);
    }
  }
}
