// What every part of the page shares: the window's root element, the compiled rules, the window
// while it is shown, and reading what the rules answer.

import { ChangeWord } from './boundary.js';

export const root = document.getElementById('kadan');
export const utf8 = new TextDecoder();

export let rules = null;  // the compiled module
export let run = null;    // the window while it is shown

export function setRules(module) {
  rules = module;
}

export function setRun(shown) {
  run = shown;
}

export function cString(ptr) {
  const heap = rules.HEAPU8;
  // The layout's JSON runs to some kilobytes: the browser finds its end faster than a loop.
  return utf8.decode(heap.subarray(ptr, heap.indexOf(0, ptr)));
}

// A text the record of an input carries (its first word `record`): its start and length in the
// two words from `word` on, in the record's pool.
export function recordText(record, word) {
  const heap = rules.HEAP32;
  const from = heap[record + ChangeWord.pool] + heap[word];
  return utf8.decode(rules.HEAPU8.subarray(from, from + heap[word + 1]));
}

export function css(rgb) {
  return 'rgb(' + rgb[0] + ',' + rgb[1] + ',' + rgb[2] + ')';
}
