// The browser's window onto the rules: HTML controls mirrored from the control records, the board
// drawn on a canvas from the picture the rules compute, and pointer input forwarded as whole board
// pixels. Everything the board does is decided by the compiled rules; this script only carries
// events in and pixels out.
'use strict';

(function () {
  const { FACE, ITEM_WORDS, drawPicture, mergeAreas, fontOf } = KadanPicture;
  // A pointer's actions and kinds as the rules' pointer gate takes them.
  const POINTER_DOWN = 0;
  const POINTER_MOVE = 1;
  const POINTER_UP = 2;
  const POINTER_CANCEL = 3;
  const POINTER_LEAVE = 4;
  const POINTER_KINDS = { mouse: 0, touch: 1, pen: 2 };
  // The rules' button codes, indexed by the Pointer Events button number.
  const BUTTON_CODES = [1, 4, 2];
  // Pointer Events `buttons` bits: left 1, right 2, middle 4, the same bits the rules use.
  const HELD_BITS = 7;
  const CURSORS = ['default', 'ew-resize', 'ns-resize', 'nwse-resize', 'move'];
  const CHECK_BOX_PX = 13;
  // The least a finger's target measures each way, in CSS pixels.
  const HIT_PX = 44;

  const root = document.getElementById('kadan');

  // ----- The error boundary -----
  //
  // Every handler of the page runs inside it. An exception nobody expected is logged and the
  // window shown again from the records, which hold the lesson as the rules last left it; a short
  // notice tells the class that the last action did nothing, and the next one works as usual.
  const NOTICE_MS = 4000;
  let notice = null;
  let noticeTimer = 0;

  function showNotice() {
    if (!notice) {
      notice = document.createElement('div');
      notice.className = 'failure-notice';
      notice.setAttribute('role', 'alert');
      document.body.appendChild(notice);
    }
    notice.textContent = '直前の操作を実行できませんでした。';
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      notice.hidden = true;
    }, NOTICE_MS);
  }

  function failed(error) {
    console.error('花壇: 操作に失敗しました', error);
    showNotice();
    // What the rules hold is shown again; a second fault here is left to the log.
    try {
      if (run) run.sync();
    } catch (again) {
      console.error('花壇: 画面を戻せませんでした', again);
    }
  }

  function guarded(handler) {
    return function (...args) {
      try {
        return handler.apply(this, args);
      } catch (error) {
        failed(error);
        return undefined;
      }
    };
  }

  function listen(target, type, handler, options) {
    target.addEventListener(type, guarded(handler), options);
  }
  // A window of controls, not a document: a press that wanders selects no text and drags nothing
  // away, which would swallow the pointer's next events.
  // The field S is text, edited as any other: its own selection stays (Ctrl+A, a double click).
  listen(root, 'dragstart', (e) => e.preventDefault());
  listen(root, 'selectstart', (e) => {
    if (!(e.target instanceof HTMLInputElement && e.target.type === 'text')) e.preventDefault();
  });

  // `actions`: the buttons beneath the lines, side by side, each { caption, run }.
  function plainScreen(lines, actions = []) {
    root.hidden = true;
    for (const old of document.querySelectorAll('.plain')) old.remove();
    const box = document.createElement('div');
    box.className = 'plain';
    box.setAttribute('role', 'main');
    for (const line of lines) {
      const p = document.createElement('p');
      p.textContent = line;
      box.appendChild(p);
    }
    for (const action of actions) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = action.caption;
      listen(button, 'click', action.run);
      box.appendChild(button);
    }
    document.body.appendChild(box);
    return box;
  }

  const hasWasm = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
  // The rules are stored deflated; a browser without DecompressionStream is as old as one
  // without WebAssembly (Safari before 16.4).
  if (!hasWasm || typeof DecompressionStream !== 'function') {
    plainScreen([
      'このブラウザでは花壇を動かせません。',
      (hasWasm ? 'このブラウザは古すぎます。' : '花壇には WebAssembly が必要です。') +
        '新しい版の Chrome、Edge、Firefox、Safari で開いてください。',
    ]);
    return;
  }

  function bytesOf(id) {
    const text = atob(document.getElementById(id).textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  const utf8 = new TextDecoder();
  const measureContext = document.createElement('canvas').getContext('2d');

  // The text-measuring half of the picture: the rules ask how wide a text is and how tall its
  // line, in the face this page draws with; the answer is packed as width << 16 | height.
  function measureText(text, px, bold) {
    measureContext.font = fontOf(px, bold);
    const m = measureContext.measureText(text);
    const width = Math.min(0x7fff, Math.round(m.width));
    const height = Math.min(0xffff, Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent));
    return (width << 16) | height;
  }

  let rules = null;  // the compiled module
  let run = null;    // the window while it is shown

  function cString(ptr) {
    const heap = rules.HEAPU8;
    let end = ptr;
    while (heap[end] !== 0) ++end;
    return utf8.decode(heap.subarray(ptr, end));
  }

  function css(rgb) {
    return 'rgb(' + rgb[0] + ',' + rgb[1] + ',' + rgb[2] + ')';
  }

  // ----- The window -----

  class Window {
    constructor() {
      rules._kadan_start();
      this.layout = JSON.parse(cString(rules._kadan_layout()));
      this.memoImage = null;
      this.memoAt = 0;
      this.memoPutter = (ctx, x, y, w, h) => this.putMemo(ctx, x, y, w, h);
      this.pointer = -1;
      this.readouts = ['', ''];
      this.build();
      this.fit();
      this.sync();
    }

    build() {
      const L = this.layout;
      // A document's title collapses runs of blanks; the caption's own spacing is kept.
      document.title = L.caption.replace(/ /g, '\u00a0');
      root.replaceChildren();
      root.hidden = false;
      this.form = document.createElement('div');
      this.form.className = 'form';
      this.form.style.background = css(L.back);
      root.appendChild(this.form);

      this.canvas = document.createElement('canvas');
      this.canvas.setAttribute('role', 'img');
      this.canvas.setAttribute('aria-label', '黒板');
      this.makeHitLayer();
      root.appendChild(this.canvas);
      // A canvas kept in main memory: WebKit's accelerated canvas spends some 0.2 ms on every
      // putImageData, however small, which is what each memo segment puts; Chromium and Firefox
      // draw it as fast either way.
      this.context = this.canvas.getContext('2d', { alpha: false, willReadFrequently: true });
      this.listenToBoard();
      // A finger's stroke is the board's alone: the browser makes no scroll of it, so it has no
      // fling to stop, and a tap on the strip right after a quick stroke is a tap, not a stop.
      this.canvas.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

      this.elements = L.controls.map((c, i) => this.makeControl(c, i));
      for (const e of this.elements) root.appendChild(e.outer);

      this.makePanel();
      this.makeStrip();
      this.statusWidth = this.makeStatus('道の幅');
      this.statusArea = this.makeStatus('面積');
      this.notice = this.makeStatus('授業');
      this.notice.classList.add('notice');
    }

    // A short line in the board's lower left corner, below the bed, gone at the next input.
    notify(text) {
      this.notice.textContent = text;
      this.notice.hidden = false;
      this.placeNotice();
    }

    hideNotice() {
      this.notice.hidden = true;
    }

    placeNotice() {
      const b = this.layout.board;
      this.place(this.notice, [b[0] + 6, b[1] + b[3] - 32, 0, 26]);
      this.notice.style.width = 'auto';
      this.notice.style.fontSize = Math.max(1, Math.round(16 * this.scale)) + 'px';
    }

    // ----- Hit areas for fingers -----
    //
    // On a touch screen every control takes taps within a square of at least HIT_PX CSS pixels
    // around its own box, its caption and the gap around it included: a transparent layer beneath
    // the controls and the board gives a tap that misses them all to the control nearest to it
    // whose square holds it. No pixel changes; a control's own box and the board keep their taps.

    makeHitLayer() {
      const layer = document.createElement('div');
      layer.className = 'hits';
      layer.setAttribute('aria-hidden', 'true');
      root.appendChild(layer);
      const coarse = matchMedia('(any-pointer: coarse)');
      const follow = () => {
        layer.hidden = !coarse.matches;
      };
      follow();
      listen(coarse, 'change', follow);
      listen(layer, 'click', (e) => {
        const target = this.nearestTarget(e.clientX, e.clientY);
        if (target) target.click();
      });
      this.hitLayer = layer;
    }

    nearestTarget(x, y) {
      const targets = this.elements.filter((e) => e.record.kind !== 'label').map((e) => e.input || e.outer);
      if (this.panelShown) targets.push(this.panelParts.apply);
      let best = null;
      let bestDistance = Infinity;
      for (const target of targets) {
        // The label of a tick box holds its caption: its box is the tick box's own.
        const r = (target.closest('label') || target).getBoundingClientRect();
        const growX = Math.max(0, (HIT_PX - r.width) / 2);
        const growY = Math.max(0, (HIT_PX - r.height) / 2);
        if (x < r.left - growX || x > r.right + growX || y < r.top - growY || y > r.bottom + growY) continue;
        const dx = Math.max(r.left - x, 0, x - r.right);
        const dy = Math.max(r.top - y, 0, y - r.bottom);
        const distance = dx * dx + dy * dy;
        if (distance < bestDistance) {
          best = target;
          bestDistance = distance;
        }
      }
      return best;
    }

    makePanel() {
      const panel = document.createElement('section');
      panel.className = 'panel';
      panel.setAttribute('aria-label', '式');
      panel.hidden = true;
      const part = (tag, name, text) => {
        const e = document.createElement(tag);
        e.className = 'part';
        e.dataset.part = name;
        if (text) e.textContent = text;
        panel.appendChild(e);
        return [name, e];
      };
      this.panelParts = Object.fromEntries([
        part('div', 'title', '式'), part('div', 'line'), part('div', 'prompt', 'S ='),
        part('input', 'field'), part('button', 'apply', 'この幅にする'),
        part('button', 'applyEven', '均等にしてこの幅にする'), part('div', 'message'),
        part('div', 'steps'),
      ]);
      const { field, apply, applyEven } = this.panelParts;
      field.type = 'text';
      field.setAttribute('aria-label', 'S');
      listen(field, 'input', () => {
        const bytes = new TextEncoder().encode(field.value);
        const at = rules._kadan_text_buffer(bytes.length);
        rules.HEAPU8.set(bytes, at);
        rules._kadan_panel_field();
        if (rules._kadan_lesson_changed()) queueKeep();
      });
      listen(field, 'keydown', (e) => {
        if (e.key === 'Enter' && !e.ctrlKey && !e.metaKey) {
          e.preventDefault();
          rules._kadan_panel_steps();
          this.sync();
        }
      });
      apply.type = 'button';
      listen(apply, 'click', () => this.applyWidth());
      applyEven.type = 'button';
      applyEven.hidden = true;
      listen(applyEven, 'click', () => {
        rules._kadan_panel_apply_even();
        this.sync();
      });
      this.panel = panel;
      this.panelShown = false;
      this.panelRecord = null;
      this.panelLayout = null;
      root.appendChild(panel);
    }

    // ----- The strip of touch buttons beneath the layout -----

    makeStrip() {
      // Shown by default where the primary pointer is a finger; the teacher's own choice wins.
      const remembered = rememberedStrip();
      rules._kadan_strip_start(fingerFirst() ? 1 : 0, remembered === null ? -1 : remembered);
      const canFullScreen = document.fullscreenEnabled || document.webkitFullscreenEnabled;
      this.strip = JSON.parse(cString(rules._kadan_strip()));
      if (!canFullScreen) {
        rules._kadan_strip_enable(this.strip.buttons.find((b) => b.name === 'FullScreen').action, 0);
        this.strip = JSON.parse(cString(rules._kadan_strip()));
      }
      this.stripBack = document.createElement('div');
      this.stripBack.className = 'strip';
      this.stripBack.style.background = css(this.layout.back);
      root.appendChild(this.stripBack);
      this.stripButtons = this.strip.buttons.map((b) => {
        const e = document.createElement('button');
        e.type = 'button';
        e.className = 'strip';
        e.textContent = b.caption;
        if (b.keys) e.title = b.keys;
        e.disabled = b.enabled !== 1;
        e.dataset.strip = b.name;
        e.addEventListener('click', () => this.stripAction(b.name));
        root.appendChild(e);
        return e;
      });
      this.showStrip();
    }

    showStrip() {
      this.strip = JSON.parse(cString(rules._kadan_strip()));
      const shown = this.strip.shown === 1;
      this.stripBack.hidden = !shown;
      for (const e of this.stripButtons) e.hidden = !shown;
    }

    // A Chromebook folded into a tablet, or a keyboard docked: the strip follows the pointer, unless
    // the teacher chose.
    pointerChanged() {
      if (rememberedStrip() !== null) return;
      rules._kadan_strip_start(fingerFirst() ? 1 : 0, -1);
      this.showStrip();
      this.fit();
    }

    toggleStrip() {
      const shown = this.strip.shown !== 1;
      rules._kadan_strip_show(shown ? 1 : 0);
      rememberStrip(shown);
      this.showStrip();
      this.fit();
    }

    // Every button of the strip comes here.
    stripAction(name) {
      switch (name) {
        case 'Undo':
        case 'Redo':
          rules._kadan_history(name === 'Redo' ? 1 : 0);
          this.sync();
          break;
        case 'Equation':
          rules._kadan_panel_toggle();
          this.sync();
          break;
        case 'Save':
          saveLesson();
          break;
        case 'Open':
          chooseLesson();
          break;
        case 'FullScreen':
          toggleFullScreen();
          break;
        case 'Print':
          // As Ctrl+P: the hand-out through the browser's own print.
          this.printView();
          window.print();
          break;
        default:
          break;
      }
    }

    applyWidth() {
      rules._kadan_panel_apply();
      this.sync();
    }

    // Every pointer move asks for the panel's record; the page is touched only when it changed,
    // since rewriting the steps' elements on each move costs a style pass even while hidden.
    syncPanel() {
      const ptr = rules._kadan_panel();
      if (!ptr) return;
      const record = cString(ptr);
      if (record === this.panelRecord) return;
      this.panelRecord = record;
      const p = JSON.parse(record);
      const parts = this.panelParts;
      const extraBefore = this.panelLayout ? this.panelLayout.extra : -1;
      this.panelLayout = p;
      for (const name of ['line', 'message', 'steps']) this.fillBlock(parts[name], p[name]);
      parts.applyEven.hidden = p.applyEven.shown !== 1;
      if (parts.field.value !== p.fieldText) parts.field.value = p.fieldText;
      const shown = p.shown === 1;
      if (shown !== this.panelShown || (shown && p.extra !== extraBefore)) {
        const opening = shown && !this.panelShown;
        this.panelShown = shown;
        this.panel.hidden = !shown;
        this.fit();
        if (opening) parts.field.focus();
      } else if (this.scale) {
        this.placePanel();
      }
    }

    // The lines as the rules wrapped them, one element a line; a radicand is drawn under the bar
    // of its √, pulled against the sign: each run starts where the rules' places say.
    fillBlock(element, block) {
      element.replaceChildren(...block.lines.map((runs) => {
        const line = document.createElement('div');
        line.className = 'line';
        let end = 0;
        for (const run of runs) {
          const span = document.createElement('span');
          span.textContent = run.text;
          if (run.overline === 1) span.className = 'radicand';
          span.dataset.gap = String(run.x - end);
          end = run.x + run.width;
          line.appendChild(span);
        }
        return line;
      }));
    }

    // The panel's parts at the window's scale, at the places the rules laid them out.
    placePanel() {
      const p = this.panelLayout;
      if (!p) return;
      const s = this.scale;
      const px = (v) => Math.max(1, Math.round(v * s)) + 'px';
      // Below the strip while it shows: where the rules arrange the two.
      this.strip = JSON.parse(cString(rules._kadan_strip()));
      const at = this.strip.panel;
      this.place(this.panel, at);
      const inside = (e, place) => {
        this.place(e, [at[0] + place[0], at[1] + place[1], place[2], place[3]]);
        // Parts sit inside the panel: their places are the panel's own.
        e.style.left = parseFloat(e.style.left) - parseFloat(this.panel.style.left) + 'px';
        e.style.top = parseFloat(e.style.top) - parseFloat(this.panel.style.top) + 'px';
      };
      for (const name of ['title', 'prompt', 'field', 'apply', 'applyEven']) {
        const e = this.panelParts[name];
        inside(e, p[name].place);
        e.style.fontSize = px(p[name].px);
        e.style.fontWeight = p[name].bold ? 'bold' : 'normal';
      }
      for (const name of ['line', 'message', 'steps']) {
        const e = this.panelParts[name];
        const block = p[name];
        inside(e, block.place);
        e.style.fontSize = px(block.px);
        e.style.lineHeight = block.lineHeight * s + 'px';
        for (const line of e.children) {
          line.style.height = block.lineHeight * s + 'px';
          for (const span of line.children) {
            span.style.marginLeft = Number(span.dataset.gap) * s + 'px';
            if (span.className === 'radicand') {
              span.style.textDecorationThickness = Math.max(1, block.barThickness * s) + 'px';
            }
          }
        }
      }
    }

    makeStatus(name) {
      const e = document.createElement('div');
      e.setAttribute('role', 'status');
      e.setAttribute('aria-label', name);
      e.hidden = true;
      root.appendChild(e);
      return e;
    }

    makeControl(c, i) {
      let outer;
      let input = null;
      let caption = null;
      if (c.kind === 'button') {
        outer = document.createElement('button');
        outer.type = 'button';
        caption = outer;
        listen(outer, 'click', () => this.click(i));
      } else if (c.kind === 'check' || c.kind === 'option') {
        outer = document.createElement('label');
        input = document.createElement('input');
        input.type = c.kind === 'check' ? 'checkbox' : 'radio';
        if (c.kind === 'option') input.name = c.name;
        caption = document.createElement('span');
        outer.append(input, caption);
        // The browser has toggled the box already; the rules decide, and the box shows their
        // value again, also when the rules left it as it was (the corner box stays ticked).
        listen(input, 'click', () => {
          this.click(i);
          this.show(this.elements[i], JSON.parse(cString(rules._kadan_control(i))));
        });
      } else {
        outer = document.createElement('div');
        outer.className = 'caption';
        caption = outer;
      }
      // The window's own names, so a control can be found by the name the rules give it.
      outer.dataset.name = c.name;
      outer.dataset.index = c.index;
      const e = { record: c, outer, input, caption };
      this.show(e, c);
      return e;
    }

    // Mirrors a control's record: caption, colours, weight, enabled state, value; place and font
    // size at the window's scale.
    show(e, c) {
      e.record = c;
      e.caption.textContent = c.caption;
      if (e.input && c.spoken !== c.caption) e.input.setAttribute('aria-label', c.spoken);
      const enabled = c.enabled === 1;
      e.outer.style.background = c.ownBack ? css(c.back) : '';
      // A disabled caption is grey, as on the desktop, whatever its own colour.
      e.outer.style.color = enabled ? css(c.text) : '';
      e.outer.style.fontWeight = c.bold ? 'bold' : 'normal';
      if (e.input) {
        e.input.disabled = !enabled;
        e.input.checked = c.value === 1;
        e.outer.classList.toggle('off', !enabled);
      } else if (c.kind === 'button') {
        e.outer.disabled = !enabled;
      }
      if (this.scale) this.placeControl(e);
    }

    placeControl(e) {
      const c = e.record;
      this.place(e.outer, c.place);
      e.outer.style.fontSize = Math.max(1, Math.round(c.fontPx * this.scale)) + 'px';
      if (e.input) {
        const box = Math.max(1, Math.round(CHECK_BOX_PX * this.scale)) + 'px';
        e.input.style.width = box;
        e.input.style.height = box;
        e.input.style.marginLeft = Math.round(2 * this.scale) + 'px';
        e.input.style.marginRight = Math.round(3 * this.scale) + 'px';
      }
    }

    // ----- Scaling: the whole window at one scale, centred, on whole pixels -----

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
      const stripFont = Math.max(1, Math.round(this.strip.fontPx * this.scale)) + 'px';
      this.strip.buttons.forEach((b, i) => {
        this.place(this.stripButtons[i], b.place);
        this.stripButtons[i].style.fontSize = stripFont;
      });
      this.placePanel();

      if (!this.notice.hidden) this.placeNotice();
      const board = this.place(this.canvas, L.board);
      // The canvas holds one pixel per device pixel; its picture is computed for that scale.
      this.deviceScale = this.scale * this.dpr;
      this.canvas.width = Math.max(1, Math.round(L.board[2] * this.deviceScale));
      this.canvas.height = Math.max(1, Math.round(L.board[3] * this.deviceScale));
      this.canvas.style.width = this.canvas.width / this.dpr + 'px';
      this.canvas.style.height = this.canvas.height / this.dpr + 'px';
      this.boardLeft = board.left;
      this.boardTop = board.top;
      rules._kadan_raster_scale(this.deviceScale);
      rules._kadan_picture_forget();
      this.drainRaster([]);
      this.repaint();
    }

    // A place of the form in page pixels: both corners rounded, so neighbours stay neighbours.
    place(element, p) {
      const s = this.scale;
      const l = Math.round(this.offX + p[0] * s);
      const t = Math.round(this.offY + p[1] * s);
      const r = Math.round(this.offX + (p[0] + p[2]) * s);
      const b = Math.round(this.offY + (p[1] + p[3]) * s);
      element.style.left = l + 'px';
      element.style.top = t + 'px';
      element.style.width = r - l + 'px';
      element.style.height = b - t + 'px';
      return { left: l, top: t };
    }

    // ----- The memo layer -----
    //
    // The rules keep the strokes, and beside them the layer as this canvas shows it, in the
    // canvas's own bytes. After every event the part that changed is put straight onto the canvas
    // as the picture's raster item, under the figure drawn over it: no copy of the layer, no
    // canvas of its own.

    drainRaster(dirty) {
      const at = rules._kadan_raster_changed() >> 2;
      const [l, t, w, h] = rules.HEAP32.subarray(at, at + 4);
      if (w > 0 && h > 0) dirty.push([l, t, w, h]);
    }

    // Puts the shown layer's pixels under (x, y, w, h) onto the canvas; false while there are none.
    putMemo(ctx, x, y, w, h) {
      const pixels = rules._kadan_raster_pixels();
      if (!pixels) return false;
      const width = rules._kadan_raster_width();
      const height = rules._kadan_raster_height();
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

    // Draws the areas that changed since the last picture, and `dirty` besides.
    repaint(dirty) {
      rules._kadan_picture(this.deviceScale);
      const heap = rules.HEAP32;
      const at = rules._kadan_picture_items() >> 2;
      const words = heap.subarray(at, at + 1 + heap[at] * ITEM_WORDS);
      const picture = {
        words, bytes: rules.HEAPU8, text: rules._kadan_picture_text(), back: css(this.layout.boardBack),
      };
      const areas = dirty ? dirty.slice() : [];
      const changed = rules._kadan_picture_areas() >> 2;
      for (let i = 0, o = changed + 1; i < heap[changed]; ++i, o += 4) areas.push(Array.from(heap.subarray(o, o + 4)));
      if (areas.length === 0) return;
      for (const area of mergeAreas(areas.filter((r) => r[2] > 0 && r[3] > 0))) {
        this.paintArea(picture, area);
      }
    }

    paintArea(picture, area) {
      const ctx = this.context;
      ctx.save();
      ctx.beginPath();
      ctx.rect(area[0], area[1], area[2], area[3]);
      ctx.clip();
      drawPicture(ctx, picture, area, this.memoPutter);
      ctx.restore();
    }

    // ----- Input -----

    toBoard(e) {
      // Whole board pixels, rounded to the nearest with halves up, as the desktop delivers them.
      return [
        Math.floor((e.clientX - this.boardLeft) / this.scale + 0.5),
        Math.floor((e.clientY - this.boardTop) / this.scale + 0.5),
      ];
    }

    // Every pointer goes to the rules, which decide the one the board follows.
    forward(action, button, e) {
      const [x, y] = this.toBoard(e);
      const kind = POINTER_KINDS[e.pointerType] || POINTER_KINDS.mouse;
      rules._kadan_pointer(action, e.pointerId, kind, button, e.shiftKey ? 1 : 0, x, y);
      this.sync();
    }

    listenToBoard() {
      const c = this.canvas;
      listen(c, 'pointerdown', (e) => {
        const button = BUTTON_CODES[e.button];
        if (!button) return;
        e.preventDefault();
        // From a press until its release the board keeps the pointer, also outside its area.
        c.setPointerCapture(e.pointerId);
        this.forward(POINTER_DOWN, button, e);
      });
      listen(c, 'pointermove', (e) => {
        const button = BUTTON_CODES[e.button];
        if (button) {
          // A second mouse button pressed or let go while another is held.
          this.forward((e.buttons & button) ? POINTER_DOWN : POINTER_UP, button, e);
          return;
        }
        this.forward(POINTER_MOVE, e.buttons & HELD_BITS, e);
      });
      listen(c, 'pointerup', (e) => {
        const button = BUTTON_CODES[e.button];
        if (!button) return;
        this.forward(POINTER_UP, button, e);
      });
      // A touch taken over by the browser ends like a release, so no drag is left hanging.
      listen(c, 'pointercancel', (e) => this.forward(POINTER_CANCEL, 0, e));
      // A pen out of reach no longer keeps the fingers off the board.
      listen(c, 'pointerleave', (e) => {
        if (e.pointerType === 'pen') this.forward(POINTER_LEAVE, 0, e);
      });
      listen(c, 'contextmenu', (e) => e.preventDefault());
    }

    click(i) {
      rules._kadan_click(i);
      this.sync();
    }

    // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo (with Cmd on a Mac).
    key(e) {
      if (e.key === 'F9' && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        this.toggleStrip();
        return;
      }
      if (e.key === 'F2' && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        rules._kadan_panel_toggle();
        this.sync();
        return;
      }
      if (e.key === 'Enter' && (e.ctrlKey || e.metaKey) && this.panelShown) {
        e.preventDefault();
        this.applyWidth();
        return;
      }
      if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
      const k = e.key.toLowerCase();
      if ((k === 's' || k === 'o') && !e.shiftKey) {
        e.preventDefault();
        if (k === 's') saveLesson();
        else chooseLesson();
        return;
      }
      if (this.boardKey(e, k)) return;
      const redo = k === 'y' || (k === 'z' && e.shiftKey);
      if (k !== 'z' && !redo) return;
      e.preventDefault();
      rules._kadan_history(redo ? 1 : 0);
      this.sync();
    }

    // ----- The board taken out: the hand-out, the clipboard, a PNG file -----

    // Ctrl+P prints the hand-out (the browser's own print builds it too), Ctrl+C copies the board
    // where nothing else is being copied, Ctrl+E downloads it. True when the key was taken.
    boardKey(e, k) {
      if (e.shiftKey) return false;
      if (k === 'p') {
        e.preventDefault();
        this.printView();
        window.print();
        return true;
      }
      if (k === 'c') {
        const field = document.activeElement && document.activeElement.tagName === 'INPUT';
        const selection = String(window.getSelection ? window.getSelection() : '');
        if (field || selection) return false;
        e.preventDefault();
        this.copyBoard();
        return true;
      }
      if (k === 'e') {
        e.preventDefault();
        this.downloadBoard();
        return true;
      }
      return false;
    }

    // The board with its strokes on a canvas of its own, at `scale` device pixels per board pixel.
    boardCanvas(scale) {
      const L = this.layout;
      const canvas = document.createElement('canvas');
      canvas.width = Math.round(L.board[2] * scale);
      canvas.height = Math.round(L.board[3] * scale);
      // The layer is kept at the screen's scale: it is put whole onto a canvas of its own, and
      // taken from there at this one, to the nearest pixel.
      let memo = null;
      const layer = document.createElement('canvas');
      layer.width = rules._kadan_raster_width();
      layer.height = rules._kadan_raster_height();
      if (layer.width > 0 && this.putMemo(layer.getContext('2d'), 0, 0, layer.width, layer.height)) {
        const k = layer.width / canvas.width;
        memo = (ctx, x, y, w, h) => {
          ctx.imageSmoothingEnabled = false;
          ctx.drawImage(layer, x * k, y * k, w * k, h * k, x, y, w, h);
          return true;
        };
      }
      rules._kadan_picture(scale);
      const heap = rules.HEAP32;
      const at = rules._kadan_picture_items() >> 2;
      const picture = {
        words: heap.subarray(at, at + 1 + heap[at] * ITEM_WORDS), bytes: rules.HEAPU8,
        text: rules._kadan_picture_text(), back: css(L.boardBack),
      };
      // Drawn aside and put back as pixels: a canvas drawn only by commands is printed by
      // replaying them at the printer's resolution of choice, which shrinks the ink to the
      // screen's pixels; one that holds pixels prints as them.
      const scratch = document.createElement('canvas');
      scratch.width = canvas.width;
      scratch.height = canvas.height;
      const drawn = scratch.getContext('2d', { alpha: false, willReadFrequently: true });
      drawPicture(drawn, picture, [0, 0, canvas.width, canvas.height], memo);
      canvas.getContext('2d', { alpha: false }).putImageData(drawn.getImageData(0, 0, canvas.width, canvas.height), 0, 0);
      // The next event is compared with the screen's picture, not this one.
      rules._kadan_picture_forget();
      this.repaint();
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

    // The sheet the rules laid out, placed in millimetres for the print stylesheet: the board as an
    // image at twice its pixels or the screen's own, whichever is finer, and the texts as text.
    printView() {
      const now = new Date();
      const sheet = JSON.parse(cString(rules._kadan_handout(now.getFullYear(), now.getMonth() + 1, now.getDate())));
      let view = document.getElementById('handout');
      if (!view) {
        view = document.createElement('div');
        view.id = 'handout';
        document.body.appendChild(view);
      }
      const mm = (v) => v / 10 + 'mm';
      const place = (e, box) => {
        e.style.left = mm(box[0]);
        e.style.top = mm(box[1]);
        e.style.width = mm(box[2]);
        e.style.height = mm(box[3]);
      };
      const board = this.boardCanvas(Math.max(2, this.deviceScale));
      board.setAttribute('role', 'img');
      board.setAttribute('aria-label', '黒板');
      place(board, sheet.board);
      const parts = [board];
      for (const t of sheet.texts) {
        const e = document.createElement('div');
        e.textContent = t.text;
        place(e, t.clip);
        e.style.fontSize = mm(t.px);
        e.style.fontWeight = t.bold ? 'bold' : 'normal';
        parts.push(e);
      }
      view.replaceChildren(...parts);
    }

    // ----- After every forwarded event: mirror what the rules changed -----

    sync() {
      const dirty = [];
      this.drainRaster(dirty);
      this.repaint(dirty);
      this.syncControls();
      const shape = rules._kadan_pointer_shape();
      if (shape !== this.pointer) {
        this.pointer = shape;
        this.canvas.style.cursor = CURSORS[shape] || 'default';
      }
      this.syncReadouts();
      this.syncPanel();
      if (rules._kadan_quit_requested()) quit();
      else if (rules._kadan_lesson_changed()) queueKeep();
    }

    syncControls() {
      const at = rules._kadan_changed_controls() >> 2;
      const changed = Array.from(rules.HEAP32.subarray(at + 1, at + 1 + rules.HEAP32[at]));
      for (const i of changed) this.show(this.elements[i], JSON.parse(cString(rules._kadan_control(i))));
    }

    syncReadouts() {
      const pairs = [[0, this.statusWidth], [1, this.statusArea]];
      for (const [which, element] of pairs) {
        const ptr = rules._kadan_readout(which);
        const text = ptr ? cString(ptr) : null;
        const key = text === null ? null : text;
        if (this.readouts[which] === key) continue;
        this.readouts[which] = key;
        element.hidden = text === null;
        element.textContent = text === null ? '' : text;
      }
    }
  }

  // ----- The strip's memory and full screen -----

  const STRIP_KEY = 'kadan.touchStrip';

  function fingerFirst() {
    return matchMedia('(pointer: coarse)').matches ||
      (navigator.maxTouchPoints > 0 && !matchMedia('(any-pointer: fine)').matches);
  }

  // 1 or 0 as the teacher last chose, or null. Storage may be refused (a private window, a file
  // opened where the browser keeps none): the strip then follows the pointer alone.
  function rememberedStrip() {
    try {
      const v = window.localStorage.getItem(STRIP_KEY);
      return v === '1' ? 1 : v === '0' ? 0 : null;
    } catch (e) {
      return null;
    }
  }

  function rememberStrip(shown) {
    try {
      window.localStorage.setItem(STRIP_KEY, shown ? '1' : '0');
    } catch (e) {
      // Not kept: the choice holds for this lesson only.
    }
  }

  function toggleFullScreen() {
    const d = document;
    const el = d.documentElement;
    if (d.fullscreenElement || d.webkitFullscreenElement) {
      (d.exitFullscreen || d.webkitExitFullscreen).call(d);
      return;
    }
    const request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;
    const pending = request.call(el);
    // A refusal (no user gesture, a policy) leaves the window as it was.
    if (pending && pending.catch) pending.catch(() => {});
  }

  // ----- Lesson files, and the copy that outlives the page -----
  //
  // The file's bytes come from the rules and go back to them whole; the page only moves them
  // between the module, the disk and the page's storage. The copy is kept after every step, once
  // the board is left alone, never while a press is under way.

  const LESSON_NAME = '花壇.kadan';
  const LESSON_SUFFIX = '.kadan';
  const KEPT_KEY = 'kadan.lesson';
  const ENDED_KEY = 'kadan.lesson.ended';
  // The desktop's notes of a lesson brought back.
  const RESTORED = '途中で終わった授業を復元しました';
  const NOT_RESTORED = '前回の授業は復元できませんでした';
  const KEEP_AFTER_QUIET_MS = 600;
  const KEEP_WITHIN_MS = 1000;

  function lessonBytes() {
    const at = rules._kadan_lesson_save();
    return rules.HEAPU8.slice(at, at + rules._kadan_lesson_size());
  }

  // Null when the board now shows the lesson, else why not; the board is then as it was.
  function openLessonBytes(bytes) {
    if (bytes.length > rules._kadan_lesson_limit()) return cString(rules._kadan_lesson_too_large());
    const at = rules._kadan_lesson_buffer(bytes.length);
    rules.HEAPU8.set(bytes, at);
    const message = rules._kadan_lesson_open();
    return message ? cString(message) : null;
  }

  // Storage may be missing or full (a private window, a school's policy): the lesson goes on.
  function stored(key) {
    try {
      return localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }
  function store(key, text) {
    try {
      if (text === null) localStorage.removeItem(key);
      else localStorage.setItem(key, text);
    } catch (e) {
      // The copy of the step before stays.
    }
  }

  // Writing the copy takes tens of milliseconds with ink on the board (the rules encode the
  // whole layer), so it waits until the board has been left alone for a moment: handwriting,
  // stroke after stroke, is never held up by it. Before the page goes it is written at once.
  let keepWanted = false;
  let keepTimer = 0;
  let keepIdle = null;
  function queueKeep() {
    keepWanted = true;
    restartKeep();
  }
  function restartKeep() {
    clearTimeout(keepTimer);
    if (keepIdle) keepIdle();
    keepIdle = null;
    if (!keepWanted) return;
    keepTimer = setTimeout(() => {
      if (typeof requestIdleCallback === 'function') {
        const id = requestIdleCallback(keepNow, { timeout: KEEP_WITHIN_MS });
        keepIdle = () => cancelIdleCallback(id);
      } else {
        keepNow();
      }
    }, KEEP_AFTER_QUIET_MS);
  }
  function cancelKeep() {
    keepWanted = false;
    restartKeep();
  }
  function keepNow() {
    // A press under way is no step yet: the copy waits for the board to be left alone again.
    if (run && rules._kadan_lesson_busy()) {
      restartKeep();
      return;
    }
    cancelKeep();
    if (run) store(KEPT_KEY, utf8.decode(lessonBytes()));
  }

  function lessonOpened() {
    run.hideNotice();
    run.sync();
    keepNow();
  }

  async function openLessonFile(file) {
    if (!run || !file) return;
    let message;
    if (file.size > rules._kadan_lesson_limit()) {
      // Refused unread.
      message = cString(rules._kadan_lesson_too_large());
    } else {
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch (e) {
        message = 'ファイルを読めませんでした（' + (e && e.message ? e.message : e) + '）。';
      }
      if (!run) return;
      if (bytes) message = openLessonBytes(bytes);
    }
    if (message) alert(message);
    else lessonOpened();
  }

  let chooser = null;
  function chooseLesson() {
    if (!chooser) {
      chooser = document.createElement('input');
      chooser.type = 'file';
      chooser.accept = LESSON_SUFFIX;
      chooser.hidden = true;
      chooser.addEventListener('change', () => {
        const file = chooser.files[0];
        chooser.value = '';
        openLessonFile(file);
      });
      document.body.appendChild(chooser);
    }
    chooser.click();
  }

  function download(bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = LESSON_NAME;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // The picker must be asked while the key press still counts as the teacher's own action, so
  // nothing is awaited before it.
  async function saveLesson() {
    const bytes = lessonBytes();
    if (typeof window.showSaveFilePicker !== 'function') {
      download(bytes);
      return;
    }
    let handle;
    try {
      handle = await window.showSaveFilePicker({
        suggestedName: LESSON_NAME,
        // The type the desktop's package registers for the suffix.
        types: [{ description: '花壇の授業', accept: { 'application/x-kadan-lesson': [LESSON_SUFFIX] } }],
      });
    } catch (e) {
      if (e && e.name === 'AbortError') return;
      // Refused here (a page opened from disk in some browsers): the download still works.
      download(bytes);
      return;
    }
    try {
      const out = await handle.createWritable();
      await out.write(bytes);
      await out.close();
    } catch (e) {
      // As the desktop says it: the file, then the reason.
      alert('保存できませんでした: ' + handle.name + '\n' + (e && e.message ? e.message : e));
    }
  }

  // ----- Quitting and starting again -----

  function quit() {
    // A clean end: the next start shows the initial screen, and the end screen can go on.
    cancelKeep();
    const ended = lessonBytes();
    store(ENDED_KEY, utf8.decode(ended));
    store(KEPT_KEY, null);
    rules._kadan_stop();
    run = null;
    window.close();
    // Browsers close only windows a script opened; elsewhere the page says so instead.
    if (!window.closed) {
      document.title = '花壇（終了）';
      root.replaceChildren();
      plainScreen(['花壇を終了しました。'], [
        { caption: 'もう一度始める', run: () => start() },
        { caption: '続きから始める', run: () => start(ended) },
      ]);
    }
  }

  // `lesson`: the bytes of a lesson to go on with; else the copy a page left unended, if any.
  function start(lesson) {
    for (const old of document.querySelectorAll('.plain')) old.remove();
    run = new Window();
    if (lesson) {
      if (!openLessonBytes(lesson)) lessonOpened();
      return;
    }
    const kept = stored(KEPT_KEY);
    if (!kept) return;
    const refused = openLessonBytes(new TextEncoder().encode(kept));
    run.sync();
    run.notify(refused ? NOT_RESTORED : RESTORED);
  }

  let resizeQueued = false;
  function onResize() {
    if (resizeQueued) return;
    resizeQueued = true;
    requestAnimationFrame(guarded(() => {
      resizeQueued = false;
      if (run) {
        run.fit();
      }
    }));
  }

  // Moving the window to another screen changes the device pixel ratio without a resize; the
  // query matches one ratio only, so it is made anew for each.
  function watchPixelRatio() {
    listen(matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)'), 'change', () => {
      onResize();
      watchPixelRatio();
    }, { once: true });
  }

  // The page's own measurement hooks: the memory the compiled rules hold; keeping the lesson's
  // copy now, and opening a lesson's text, each returning how long it took in ms.
  window.kadanRulesMemoryBytes = () => (rules ? rules.HEAPU8.buffer.byteLength : 0);
  window.kadanKeepLesson = () => {
    const t0 = performance.now();
    keepNow();
    return performance.now() - t0;
  };
  window.kadanOpenLesson = (text) => {
    const t0 = performance.now();
    if (openLessonBytes(new TextEncoder().encode(text))) return -1;
    lessonOpened();
    return performance.now() - t0;
  };

  // The compiled rules are stored deflated in the page.
  function inflated(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'));
    return new Response(stream).arrayBuffer().then((buffer) => new Uint8Array(buffer));
  }

  async function boot() {
    const face = new FontFace(FACE, bytesOf('kadan-face'));
    document.fonts.add(face);
    const wasmBinary = await inflated(bytesOf('kadan-wasm'));
    const [module] = await Promise.all([
      KadanRules({
        wasmBinary,
        kadanMeasureText: (ptr, length, px, bold) =>
          measureText(utf8.decode(rules.HEAPU8.subarray(ptr, ptr + length)), px, bold !== 0),
      }),
      face.load(),
    ]);
    rules = module;
    start();
    listen(window, 'resize', onResize);
    listen(window, 'keydown', (e) => {
      if (run) run.key(e);
    });
    // The browser's own print (its menu, or a print started by a script) prints the hand-out too.
    window.addEventListener('beforeprint', () => {
      if (run) run.printView();
    });
    // The sheet's canvas is a board at twice its pixels: it is let go once the sheet is printed.
    window.addEventListener('afterprint', () => {
      const view = document.getElementById('handout');
      if (view) view.replaceChildren();
    });
    // The notice of a lesson brought back goes with the first input.
    for (const type of ['pointerdown', 'keydown']) {
      window.addEventListener(type, () => {
        if (run) run.hideNotice();
        if (keepWanted) restartKeep();
      }, true);
    }
    // A file dropped anywhere on the page is opened as a lesson, never shown by the browser.
    const carriesFiles = (e) => e.dataTransfer && Array.from(e.dataTransfer.types).includes('Files');
    window.addEventListener('dragover', (e) => {
      if (!carriesFiles(e)) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = run ? 'copy' : 'none';
    });
    window.addEventListener('drop', (e) => {
      if (!carriesFiles(e)) return;
      e.preventDefault();
      openLessonFile(e.dataTransfer.files[0]);
    });
    // A step whose copy waits for idle time is kept before the page goes.
    window.addEventListener('pagehide', () => {
      if (keepWanted) keepNow();
    });
    watchPixelRatio();
    matchMedia('(pointer: coarse)').addEventListener('change', () => {
      if (run) run.pointerChanged();
    });
  }

  boot().catch((error) => {
    plainScreen(['花壇を始められませんでした。', String(error)]);
  });
})();
