// Builds the floor page, build/web/floor.html, beside Kadan's (scripts/web.sh runs it once the
// page is built): the controls' places from the layout the compiled rules give, the face the very
// bytes Kadan's page embeds.
//
//   node tools/floor_page/bundle.js RULES_LOADER.js RULES.wasm KADAN.html OUT.html
'use strict';

const fs = require('fs');
const path = require('path');

const [rulesJs, rulesWasm, kadanHtml, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node tools/floor_page/bundle.js RULES_LOADER.js RULES.wasm KADAN.html OUT.html');
  process.exit(2);
}

function replaceOnce(text, key, value) {
  if (text.split(key).length !== 2) throw new Error(`floor_page: ${key} must occur exactly once`);
  return text.replace(key, () => value);
}

(async () => {
  // The layout of the controls does not depend on text widths: any measurer will do here. The
  // rules are instantiated by the page's own loader, so a module that imports anything it does
  // not give fails here, at build time.
  const compiled = new WebAssembly.Module(fs.readFileSync(rulesWasm));
  const rules = await require(path.resolve(rulesJs))({
    instantiateWasm: (imports, receive) => receive(new WebAssembly.Instance(compiled, imports), compiled),
    kadanMeasureText: (ptr, length, px) => (length * px) << 16 | px,
  });
  rules._kadan_start();
  const at = rules._kadan_layout();
  const layout = JSON.parse(new TextDecoder().decode(rules.HEAPU8.subarray(at, rules.HEAPU8.indexOf(0, at))));

  const face = /<script id="kadan-face" type="application\/octet-stream">([^<]*)<\/script>/
    .exec(fs.readFileSync(kadanHtml, 'utf8'));
  if (!face) throw new Error(`floor_page: no embedded face in ${kadanHtml}`);

  const here = __dirname;
  let page = fs.readFileSync(path.join(here, 'floor.html'), 'utf8');
  page = replaceOnce(page, 'FONT-WOFF2-BASE64', face[1]);
  page = replaceOnce(page, '/*LAYOUT*/', JSON.stringify(layout));
  page = replaceOnce(page, '/*FLOOR*/', fs.readFileSync(path.join(here, 'floor.js'), 'utf8'));
  fs.mkdirSync(path.dirname(out), { recursive: true });
  fs.writeFileSync(out, page);
  console.log(`floor_page: ${out} ${fs.statSync(out).size} bytes`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
