// The page's own loader of the compiled rules (src/ui/web/rules_loader.js), in Node on the module
// scripts/web.sh built: it gives every function the module imports, its views follow the memory
// as it grows, and a fault inside the rules reaches the page as an Error.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const S = require('./support');

const KadanRules = require(path.join(S.ROOT, 'src/ui/web/rules_loader.js'));
const compiled = new WebAssembly.Module(fs.readFileSync(path.join(S.ROOT, 'build/web-wasm/kadan_web.wasm')));

function load() {
  return KadanRules({
    instantiateWasm: (imports, receive) => receive(new WebAssembly.Instance(compiled, imports), compiled),
    // Every text 10 px wide a character and as tall as its size.
    kadanMeasureText: (ptr, length, px) => ((length * 10) << 16) | px,
  });
}

function layoutOf(rules) {
  const at = rules._kadan_layout();
  return JSON.parse(new TextDecoder().decode(rules.HEAPU8.subarray(at, rules.HEAPU8.indexOf(0, at))));
}

describe('the rules\' loader', () => {
  test('gives the module all it imports: the rules start and lay the window out', async () => {
    const rules = await load();
    rules._kadan_start();
    const captions = layoutOf(rules).controls.map((c) => c.caption);
    for (const caption of ['道の幅', '面　積', 'メモ']) assert.ok(captions.includes(caption), caption);
  });

  test('its views are made anew when the memory grows', async () => {
    const rules = await load();
    rules._kadan_start();
    const before = rules.HEAPU8.length;
    const size = 64 * 1024 * 1024;
    const at = rules._malloc(size);
    assert.notEqual(at, 0);
    assert.ok(rules.HEAPU8.length > before, `${rules.HEAPU8.length} bytes, as many as before`);
    assert.ok(at + size <= rules.HEAPU8.length, 'the block lies inside the view');
    for (const view of [rules.HEAP32, rules.HEAPF64]) assert.equal(view.buffer, rules.HEAPU8.buffer);
    // The last byte of the block is in reach of the views, and the rules still work after it.
    rules.HEAPU8[at + size - 1] = 7;
    assert.equal(rules.HEAPU8[at + size - 1], 7);
    assert.ok(layoutOf(rules).controls.length > 0);
  });

  test('a block the memory cannot hold ends the call with an Error', async () => {
    const rules = await load();
    rules._kadan_start();
    // Room for a text of 2 GB: more than a 32-bit module holds.
    assert.throws(() => rules._kadan_text_buffer(0x7fffffff), (e) => e instanceof Error && /the rules stopped/.test(e.message));
  });
});
