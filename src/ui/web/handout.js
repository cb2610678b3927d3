// The hand-out laid out by the rules, for the browser's print.

import { rules, cString } from './page.js';

export class Handout {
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
}
