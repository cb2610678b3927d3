// Hit areas for fingers: taps near a control on a touch screen.

import { root } from './page.js';
import { listen } from './guard.js';

// The least a finger's target measures each way, in CSS pixels.
const HIT_PX = 44;

export class Hits {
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
}
