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

function cssPacked(v) {
  return 'rgb(' + ((v >> 16) & 255) + ',' + ((v >> 8) & 255) + ',' + (v & 255) + ')';
}

// ----- Drawing the picture -----
//
// Items in stacking order, bottom first, in device pixels: fills, border bands and lines are
// filled rectangles (the circle comes as its rows of pixels); a text run starts where the rules
// put its line and its baseline, clipped to its box; the raster item is where the memo layer
// shows: `memo(ctx, x, y, w, h)` puts its pixels there, and answers false while it has none.

export const ITEM_WORDS = 17;
const TEXT = 4;
const RASTER = 5;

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

function drawText(ctx, picture, w, o) {
  const text = utf8.decode(picture.bytes.subarray(picture.text + w[o + 7], picture.text + w[o + 7] + w[o + 8]));
  ctx.save();
  ctx.beginPath();
  ctx.rect(w[o + 13], w[o + 14], w[o + 15], w[o + 16]);
  ctx.clip();
  ctx.font = fontOf(w[o + 9], w[o + 10] !== 0);
  ctx.fillStyle = cssPacked(w[o + 5]);
  ctx.textBaseline = 'alphabetic';
  ctx.textAlign = 'left';
  ctx.fillText(text, w[o + 11] / 64, w[o + 12]);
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
  for (let i = 0, o = 1; i < count; ++i, o += ITEM_WORDS) {
    const l = w[o + 1];
    const t = w[o + 2];
    const width = w[o + 3];
    const height = w[o + 4];
    if (!(l < area[0] + area[2] && area[0] < l + width && t < area[1] + area[3] && area[1] < t + height)) continue;
    switch (w[o]) {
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
