// Pointer input on the board and the window's keys, forwarded to the rules.

import { Button, PointerAction, PointerKind } from './boundary.js';
import { rules } from './page.js';
import { listen } from './guard.js';
import { saveLesson, chooseLesson } from './lesson.js';

// The rules' button codes, indexed by the Pointer Events button number (left, middle, right).
const BUTTON_CODES = [Button.Left, Button.Middle, Button.Right];
// Pointer Events `buttons` bits are left 1, right 2, middle 4: the rules' own codes, held together.
const HELD_BITS = Button.Left | Button.Right | Button.Middle;

export class Input {
  // Every pointer goes to the rules, which decide the one the board follows. The rules find the
  // whole board pixel under the pointer, as the desktop's board does. Their Shift key's place
  // is given 0: no rule reads it, and each event property the page reads costs it a call into
  // the browser at every move.
  forward(action, button, e) {
    const type = e.pointerType;
    const kind = type === 'touch' ? PointerKind.Touch : type === 'pen' ? PointerKind.Pen : PointerKind.Mouse;
    this.sync(rules._kadan_pointer(action, e.pointerId, kind, button, 0, e.clientX, e.clientY));
  }

  listenToBoard() {
    const c = this.canvas;
    listen(c, 'pointerdown', (e) => {
      const button = BUTTON_CODES[e.button];
      if (!button) return;
      e.preventDefault();
      // From a press until its release the board keeps the pointer, also outside its area.
      c.setPointerCapture(e.pointerId);
      this.forward(PointerAction.Down, button, e);
    });
    listen(c, 'pointermove', (e) => {
      // A move that changes no button says -1: no index of the table, and looked up as one it
      // would search the array's prototypes at every move.
      const changed = e.button;
      const button = changed >= 0 ? BUTTON_CODES[changed] : 0;
      if (button) {
        // A second mouse button pressed or let go while another is held.
        this.forward((e.buttons & button) ? PointerAction.Down : PointerAction.Up, button, e);
        return;
      }
      this.forward(PointerAction.Move, e.buttons & HELD_BITS, e);
    });
    listen(c, 'pointerup', (e) => {
      const button = BUTTON_CODES[e.button];
      if (!button) return;
      this.forward(PointerAction.Up, button, e);
    });
    // A touch taken over by the browser ends like a release, so no drag is left hanging.
    listen(c, 'pointercancel', (e) => this.forward(PointerAction.Cancel, 0, e));
    // A pen out of reach no longer keeps the fingers off the board.
    listen(c, 'pointerleave', (e) => {
      if (e.pointerType === 'pen') this.forward(PointerAction.Leave, 0, e);
    });
    listen(c, 'contextmenu', (e) => e.preventDefault());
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
      this.sync(rules._kadan_panel_toggle());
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
    this.sync(rules._kadan_history(redo ? 1 : 0));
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
}
