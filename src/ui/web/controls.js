// The window's controls mirrored from their records, the two readouts and the lesson's notice.

import { ChangeWord, ControlChange, ControlWord } from './boundary.js';
import { root, rules, css, recordText } from './page.js';
import { listen } from './guard.js';

const CHECK_BOX_PX = 13;

export class Controls {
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
    this.notice.style.fontSize = this.fontPx(16);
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
      // The browser has toggled the box already; the rules decide, and the record names the
      // box, so it shows their value again, also when the rules left it as it was (the corner
      // box stays ticked).
      listen(input, 'click', () => this.click(i));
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
    e.outer.style.fontSize = this.fontPx(c.fontPx);
    if (e.input) {
      const box = this.fontPx(CHECK_BOX_PX);
      e.input.style.width = box;
      e.input.style.height = box;
      e.input.style.marginLeft = Math.round(2 * this.scale) + 'px';
      e.input.style.marginRight = Math.round(3 * this.scale) + 'px';
    }
  }

  click(i) {
    this.sync(rules._kadan_click(i));
  }

  // The controls the record at word `r` names, each with its record.
  mirrorControls(r) {
    const heap = rules.HEAP32;
    const count = heap[r + ChangeWord.controlCount];
    for (let k = 0, o = r + heap[r + ChangeWord.controlsAt]; k < count; ++k, o += ControlChange.WORDS) {
      const i = heap[o + ControlWord.index];
      this.show(this.elements[i], JSON.parse(recordText(r, o + ControlWord.text)));
    }
  }

  showReadouts(r) {
    const heap = rules.HEAP32;
    const readouts = [
      [0, this.statusWidth, ChangeWord.widthReadoutShown, ChangeWord.widthReadoutText],
      [1, this.statusArea, ChangeWord.areaReadoutShown, ChangeWord.areaReadoutText],
    ];
    for (const [which, element, shown, text] of readouts) {
      const key = heap[r + shown] === 1 ? recordText(r, r + text) : null;
      if (this.readouts[which] === key) continue;
      this.readouts[which] = key;
      element.hidden = key === null;
      element.textContent = key === null ? '' : key;
    }
  }
}
