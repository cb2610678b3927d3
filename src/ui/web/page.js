// What every part of the page shares: the window's root element, the compiled rules, the window
// while it is shown, and reading what the rules answer.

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
  let end = ptr;
  while (heap[end] !== 0) ++end;
  return utf8.decode(heap.subarray(ptr, end));
}

export function css(rgb) {
  return 'rgb(' + rgb[0] + ',' + rgb[1] + ',' + rgb[2] + ')';
}
