// The page without its window: why the board cannot run here, or that the lesson ended.

import { root } from './page.js';
import { listen } from './guard.js';

// `actions`: the buttons beneath the lines, side by side, each { caption, run }.
export function plainScreen(lines, actions = []) {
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
