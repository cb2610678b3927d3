// The compiled rules' loader: the module instantiated against the few functions it imports, and its
// memory and exports handed to the page.
//
//   KadanRules({ instantiateWasm(imports, receive), kadanMeasureText }) -> a promise of the rules:
//   their memory as HEAPU8, HEAP32 and HEAPF64 (made anew whenever it grows), and each exported
//   function `f` as `_f`.
//
// Emscripten's own loader (the kadan_web.js it links) does this too, with a great deal the page
// never uses around it: files, a main, the script's own URL, fetching. On the page's way to its
// first frame it cost 2 to 4 ms of the first paint (docs/page-start.md). The functions below are
// the ones the rules' link leaves to JavaScript, as Emscripten 3.1.6's own loader writes them. A
// module that needs one more fails to instantiate with a LinkError: at build time already, where
// tools/floor_page instantiates it, and in tests/web/rules_loader.test.js.
//
// A classic script, not one of the page's modules: the page bundles it as the rules' script, and
// Node requires it (module.exports) to lay the floor page out at build time.
var KadanRules = (function () {
  'use strict';

  // WebAssembly's pages, and the most a 32-bit module may hold.
  var PAGE_BYTES = 65536;
  var MOST_BYTES = 2147483648;

  return function KadanRules(options) {
    var rules = { kadanMeasureText: options.kadanMeasureText, HEAPU8: null, HEAP32: null, HEAPF64: null };
    var exports = null;
    var memory = null;

    function views() {
      var buffer = memory.buffer;
      rules.HEAPU8 = new Uint8Array(buffer);
      rules.HEAP32 = new Int32Array(buffer);
      rules.HEAPF64 = new Float64Array(buffer);
    }

    function stopped(what) {
      throw new Error('the rules stopped: ' + what);
    }

    // The memory grown to at least `requested` bytes; false where it cannot be. As Emscripten's
    // loader: a fifth more than it holds, or as little more as is asked where that fails.
    function grow(requested) {
      requested >>>= 0;
      if (requested > MOST_BYTES) return false;
      var held = memory.buffer.byteLength;
      for (var cut = 1; cut <= 4; cut *= 2) {
        var wanted = Math.min(held * (1 + 0.2 / cut), requested + 100663296);
        var size = Math.min(MOST_BYTES, Math.ceil(Math.max(requested, wanted) / PAGE_BYTES) * PAGE_BYTES);
        try {
          memory.grow((size - held + PAGE_BYTES - 1) >>> 16);
          views();
          return true;
        } catch (e) {
          // Too much at once: try with less.
        }
      }
      return false;
    }

    var env = {
      kadan_measure_text: function (text, length, pixelSize, bold, exact) {
        return rules.kadanMeasureText(text, length, pixelSize, bold, exact);
      },
      emscripten_memcpy_big: function (to, from, length) {
        rules.HEAPU8.copyWithin(to, from, from + length);
      },
      emscripten_resize_heap: grow,
      abort: function () {
        stopped('abort');
      },
      // The rules catch no exception (they are built without), so one thrown ends the call: its
      // object is made where the rules expect it, and the page's error boundary gets an Error.
      __cxa_allocate_exception: function (size) {
        return exports.malloc(size + 16) + 16;
      },
      __cxa_throw: function () {
        stopped('exception');
      },
    };

    return new Promise(function (resolve) {
      options.instantiateWasm({ env: env }, function (instance) {
        exports = instance.exports;
        memory = exports.memory;
        views();
        // Each export defined as a property of its own: some forty stores of computed names would
        // make the engine keep the object as a dictionary, slower at every call the page makes.
        for (var name in exports) {
          if (typeof exports[name] !== 'function') continue;
          Object.defineProperty(rules, '_' + name, {
            value: exports[name], writable: true, enumerable: true, configurable: true,
          });
        }
        exports.__wasm_call_ctors();
        resolve(rules);
      });
    });
  };
})();

if (typeof module === 'object' && module.exports) module.exports = KadanRules;
