// Drawing the board's picture on a canvas: the list of items the rules computed, in device
// pixels, drawn in order. Every pixel convention was decided by the rules; this draws each item
// exactly where it says.

export const FACE = 'Kadan P Gothic';
const utf8 = new TextDecoder();
const measureContext = document.createElement('canvas').getContext('2d');

export function fontOf(px, bold) {
  return (bold ? 'bold ' : '') + px + 'px "' + FACE + '"';
}

// The text-measuring half of the picture: the rules ask how wide a text is and how tall its
// line, in the face this page draws with; the answer is packed as width << 16 | height.
export function measureText(text, px, bold) {
  measureContext.font = fontOf(px, bold);
  const m = measureContext.measureText(text);
  const width = Math.min(0x7fff, Math.round(m.width));
  const height = Math.min(0xffff, Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent));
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
// filled rectangles; the circle is an outline in its square; a text run is set in its box and
// clipped; the raster item is where the memo layer shows: `memo(ctx, x, y, w, h)` puts its
// pixels there, and answers false while it has none.

export const ITEM_WORDS = 17;
const CIRCLE = 3;
const TEXT = 4;
const RASTER = 5;
const CENTER = 1;

const fontMetrics = new Map();
function lineMetrics(font) {
  let m = fontMetrics.get(font);
  if (!m) {
    measureContext.font = font;
    const t = measureContext.measureText('');
    m = { ascent: t.fontBoundingBoxAscent, descent: t.fontBoundingBoxDescent };
    fontMetrics.set(font, m);
  }
  return m;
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

// What drawing a text run needs that depends only on its bytes and its font: the text decoded,
// the font and its line, and the text's width once it was centred. The board shows the same few
// texts again and again (a readout's digits change only with the width), so each is worked out
// once, not at every move.
const KEPT_RUNS = 256;
const runs = new Map();
function runOf(bytes, px, bold) {
  let key = (bold ? 'b' : 'r') + px + ':';
  for (let i = 0; i < bytes.length; ++i) key += String.fromCharCode(bytes[i]);
  let run = runs.get(key);
  if (run === undefined) {
    if (runs.size >= KEPT_RUNS) runs.clear();
    const font = fontOf(px, bold);
    run = { text: utf8.decode(bytes), font, line: lineMetrics(font), width: -1 };
    runs.set(key, run);
  }
  return run;
}

function drawText(ctx, picture, w, o) {
  const run = runOf(picture.bytes.subarray(picture.text + w[o + 7], picture.text + w[o + 7] + w[o + 8]),
    w[o + 9], w[o + 10] !== 0);
  const { text, font } = run;
  const m = run.line;
  ctx.save();
  ctx.beginPath();
  ctx.rect(w[o + 13], w[o + 14], w[o + 15], w[o + 16]);
  ctx.clip();
  ctx.font = font;
  ctx.fillStyle = cssPacked(w[o + 5]);
  ctx.textBaseline = 'alphabetic';
  ctx.textAlign = 'left';
  let x = w[o + 1];
  if (w[o + 11] === CENTER) {
    if (run.width < 0) run.width = ctx.measureText(text).width;
    x += Math.round((w[o + 3] - run.width) / 2);
  }
  let y = w[o + 2] + m.ascent;
  if (w[o + 12] === CENTER) y = w[o + 2] + Math.round((w[o + 4] - m.ascent - m.descent) / 2) + m.ascent;
  ctx.fillText(text, x, Math.round(y));
  ctx.restore();
}

// The pixels of an aliased circle outline in the square (l, t, d, d), as the desktop's aliased
// pen draws it: the path runs half the stroke inside the square's left and top edges, and each
// column and each row of it takes the nearest pixel, so the outline has no gaps.
function circlePixels(l, t, d, stroke) {
  const out = [];
  const inset = stroke >> 1;
  for (let k = 0; k < stroke; ++k) {
    const r = (d - stroke) / 2 + k - inset;
    if (r < 0) continue;
    const cx = l + inset + (d - stroke) / 2;
    const cy = t + inset + (d - stroke) / 2;
    for (let x = Math.ceil(cx - r); x <= Math.floor(cx + r); ++x) {
      const h = Math.sqrt(Math.max(0, r * r - (x - cx) * (x - cx)));
      out.push([x, Math.round(cy - h)], [x, Math.round(cy + h)]);
    }
    for (let y = Math.ceil(cy - r); y <= Math.floor(cy + r); ++y) {
      const h = Math.sqrt(Math.max(0, r * r - (y - cy) * (y - cy)));
      out.push([Math.round(cx - h), y], [Math.round(cx + h), y]);
    }
  }
  return out;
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
  for (let i = 0, o = 1; i < count; ++i, o += ITEM_WORDS) {
    const l = w[o + 1];
    const t = w[o + 2];
    const width = w[o + 3];
    const height = w[o + 4];
    if (!(l < area[0] + area[2] && area[0] < l + width && t < area[1] + area[3] && area[1] < t + height)) continue;
    switch (w[o]) {
      case CIRCLE:
        setFill(w[o + 5]);
        for (const [x, y] of circlePixels(l, t, Math.min(width, height), w[o + 6])) ctx.fillRect(x, y, 1, 1);
        break;
      case TEXT:
        drawText(ctx, picture, w, o);
        break;
      case RASTER: {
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
        setFill(w[o + 5]);
        ctx.fillRect(l, t, width, height);
        break;
    }
  }
}
