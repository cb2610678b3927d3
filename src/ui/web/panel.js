// The panel 式: its parts, filled and placed from the record the rules give.

import { root, rules, cString } from './page.js';
import { listen } from './guard.js';

export class Panel {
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
      this.sync(rules._kadan_panel_field());
    });
    listen(field, 'keydown', (e) => {
      if (e.key === 'Enter' && !e.ctrlKey && !e.metaKey) {
        e.preventDefault();
        this.sync(rules._kadan_panel_steps());
      }
    });
    apply.type = 'button';
    listen(apply, 'click', () => this.applyWidth());
    applyEven.type = 'button';
    applyEven.hidden = true;
    listen(applyEven, 'click', () => {
      this.sync(rules._kadan_panel_apply_even());
    });
    this.panel = panel;
    this.panelShown = false;
    this.panelRecord = null;
    this.panelLayout = null;
    root.appendChild(panel);
  }

  applyWidth() {
    this.sync(rules._kadan_panel_apply());
  }

  // The panel's record and layout as JSON, when an input changed them; the page is touched only
  // then, since rewriting the steps' elements on each move costs a style pass even while hidden.
  showPanel(record) {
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
    const px = (v) => this.fontPx(v);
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
}
