// The floor: the least page that shows Kadan's window as its page does, with nothing of the rules
// behind it. The controls are HTML at the places of Kadan's layout (taken from the compiled rules
// when the page is built), the board one canvas repainted whole at every move: the bed, one road
// that follows a held pointer, and the board's texts in the same embedded face. tests/web/bench.js
// runs it beside Kadan's page, so what Kadan's page costs above it is Kadan's own.
'use strict';

(function () {
  const FACE = 'Kadan P Gothic';
  const L = FLOOR_LAYOUT;
  const root = document.getElementById('floor');

  // Where the initial screen puts its texts (board pixels, the text's top left), as tools/floor has them.
  const TEXTS = [
    ['A', 135, 65, 32, '#000'], ['B', 135, 580, 32, '#000'], ['C', 752, 580, 32, '#000'],
    ['Ｄ', 752, 65, 32, '#000'], ['１０ m', 429, 68, 24, '#000'], ['８ m', 103, 318, 24, '#000'],
    ['χ m', 575, 590, 24, '#808000'], ['χ m', 760, 415, 24, '#808000'],
  ];
  const TITLE = '長方形の花壇';
  const BED = [150, 100, 600, 480];
  const ROAD_WIDTH = 60;

  const rgb = (c) => 'rgb(' + c[0] + ',' + c[1] + ',' + c[2] + ')';
  const fontOf = (px) => px + 'px "' + FACE + '"';

  function bytesOf(id) {
    const text = atob(document.getElementById(id).textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function place(e, p) {
    e.style.left = p[0] + 'px';
    e.style.top = p[1] + 'px';
    e.style.width = p[2] + 'px';
    e.style.height = p[3] + 'px';
  }

  function control(c) {
    let outer;
    let caption;
    if (c.kind === 'button') {
      outer = document.createElement('button');
      outer.type = 'button';
      outer.disabled = c.enabled !== 1;
      caption = outer;
    } else if (c.kind === 'check' || c.kind === 'option') {
      outer = document.createElement('label');
      const input = document.createElement('input');
      input.type = c.kind === 'check' ? 'checkbox' : 'radio';
      if (c.kind === 'option') input.name = c.name;
      input.checked = c.value === 1;
      input.disabled = c.enabled !== 1;
      if (input.disabled) outer.className = 'off';
      caption = document.createElement('span');
      outer.append(input, caption);
    } else {
      outer = document.createElement('div');
      outer.className = 'caption';
      caption = outer;
    }
    caption.textContent = c.caption;
    if (c.ownBack) outer.style.background = rgb(c.back);
    outer.style.color = c.enabled === 1 ? rgb(c.text) : '';
    outer.style.fontSize = Math.round(c.fontPx) + 'px';
    outer.style.fontWeight = c.bold ? 'bold' : 'normal';
    place(outer, c.place);
    return outer;
  }

  function show() {
    const form = document.createElement('div');
    form.style.background = rgb(L.back);
    place(form, [0, 0, L.width, L.height]);
    root.appendChild(form);
    const canvas = document.createElement('canvas');
    canvas.width = L.board[2];
    canvas.height = L.board[3];
    place(canvas, L.board);
    root.appendChild(canvas);
    for (const c of L.controls) root.appendChild(control(c));
    root.hidden = false;

    const ctx = canvas.getContext('2d', { alpha: false });
    const ascent = new Map();
    for (const px of [24, 32, 37]) {
      ctx.font = fontOf(px);
      ascent.set(px, ctx.measureText('').fontBoundingBoxAscent);
    }
    ctx.font = fontOf(37);
    const title = ctx.measureText(TITLE);
    const titleBox = [8, 8, Math.round(title.width),
      Math.round(title.fontBoundingBoxAscent + title.fontBoundingBoxDescent)];
    let roadLeft = 570;

    const text = (t, x, y, px, colour) => {
      ctx.font = fontOf(px);
      ctx.fillStyle = colour;
      ctx.fillText(t, x, y + Math.round(ascent.get(px)));
    };
    // The border is drawn inside the box, as a bordered rectangle of the figure is.
    const box = (b, fill, border) => {
      ctx.fillStyle = '#000';
      ctx.fillRect(b[0], b[1], b[2], b[3]);
      ctx.fillStyle = fill;
      ctx.fillRect(b[0] + border, b[1] + border, b[2] - 2 * border, b[3] - 2 * border);
    };
    const paint = () => {
      ctx.fillStyle = rgb(L.boardBack);
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      for (const [t, x, y, px, colour] of TEXTS) text(t, x, y, px, colour);
      ctx.fillStyle = '#00f';
      ctx.fillRect(titleBox[0], titleBox[1], titleBox[2], titleBox[3]);
      text(TITLE, 8, 8, 37, '#fff');
      box(BED, '#c0ffc0', 2);
      box([roadLeft, BED[1], ROAD_WIDTH, BED[3]], '#ffffc0', 4);
    };
    paint();

    let held = -1;
    let lastX = 0;
    canvas.addEventListener('pointerdown', (e) => {
      const x = e.clientX - L.board[0];
      const y = e.clientY - L.board[1];
      if (e.button !== 0 || x < roadLeft || x >= roadLeft + ROAD_WIDTH || y < BED[1] || y >= BED[1] + BED[3]) return;
      canvas.setPointerCapture(e.pointerId);
      held = e.pointerId;
      lastX = e.clientX;
    });
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerId !== held) return;
      roadLeft += e.clientX - lastX;
      lastX = e.clientX;
      paint();
    });
    const release = (e) => {
      if (e.pointerId === held) held = -1;
    };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
  }

  const face = new FontFace(FACE, bytesOf('floor-face'));
  document.fonts.add(face);
  face.load().then(show);
})();
