// The three browser engines behind one small interface, so that one list of tests runs in each:
// Debian's Chromium through playwright-core, Debian's Firefox ESR through puppeteer-core over
// WebDriver BiDi, and WebKitGTK through Debian's WebKitWebDriver with plain W3C WebDriver calls.
// None of them downloads a browser.
//
// A tab opens the page from disk at a viewport of exactly the size asked for, and offers pointer
// steps ([kind, ...] with kind 'move' x y, 'down' button, 'up' button), keys, touch and pen
// strokes where the driver can send them, a visit elsewhere and back, screenshots as PNG and what
// went wrong on the page.
'use strict';

const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const S = require('../support');

const FIREFOX = process.env.KADAN_FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.KADAN_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.KADAN_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// What each driver cannot do, and why: the tests that need it are skipped with that reason.
const UNSUPPORTED = {
  chromium: {},
  firefox: {
    pen: 'Firefox\'s WebDriver answers pen actions with "Unimplemented pointerMove for pointerType pen", ' +
      'and puppeteer-core has no pen input of its own',
  },
  webkit: {
    pixelRatio: 'WebKitWebDriver has no way to set the device pixel ratio',
    touch: 'WebKitWebDriver on GTK takes touch actions but delivers them as mouse events',
    pen: 'WebKitWebDriver on GTK takes pen actions but delivers no pointer event for them',
    otherButtons: 'after a press of the middle or right button WebKitWebDriver on GTK delivers no ' +
      'pointer event at all, not even that button\'s release',
  },
};

function waitForWindowScript() {
  const root = document.getElementById('kadan');
  return Boolean(root && !root.hidden && root.dataset.board === 'drawn' && document.fonts.status === 'loaded');
}

// What the page fetched besides itself, from its own Resource Timing record (Firefox, WebKit).
function requestsScript() {
  return performance.getEntriesByType('resource').map((e) => e.name);
}

// WebDriver refuses a pointer outside the viewport: a drag past its edge stops at the edge, where
// every road has long met its stop.
function inside(viewport, x, y) {
  return [Math.min(Math.max(Math.round(x), 0), viewport.width - 1),
    Math.min(Math.max(Math.round(y), 0), viewport.height - 1)];
}

async function pollPage(tab, what) {
  await S.waitFor(() => tab.evaluate(waitForWindowScript), what, 20000);
}

// ----- Chromium: playwright-core -----

async function chromiumEngine() {
  const browser = await S.launch();
  return {
    name: 'chromium',
    async open(options = {}) {
      const { page, context, problems } = await S.openKadan(browser, {
        viewport: { width: options.width || 1014, height: options.height || 700 },
        deviceScaleFactor: options.deviceScaleFactor || 1,
        hasTouch: options.touch || false,
        init: options.init,
        expectWindow: options.expectWindow,
      });
      let cdp = null;
      const session = async () => (cdp = cdp || (await context.newCDPSession(page)));
      return {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        async pointer(steps) {
          for (const [kind, a, b] of steps) {
            if (kind === 'move') await page.mouse.move(a, b);
            else if (kind === 'down') await page.mouse.down({ button: a || 'left' });
            else await page.mouse.up({ button: a || 'left' });
          }
        },
        async press(...keys) {
          await page.keyboard.press(keys.join('+'));
        },
        type: (text) => page.keyboard.type(text),
        async touch(points) {
          const c = await session();
          for (let k = 0; k < points.length; ++k) {
            const [x, y] = points[k];
            await c.send('Input.dispatchTouchEvent',
              { type: k === 0 ? 'touchStart' : 'touchMove', touchPoints: [{ x, y, id: 1 }] });
          }
          await c.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        },
        async pen(points) {
          const c = await session();
          const send = (type, [x, y], buttons) => c.send('Input.dispatchMouseEvent',
            { type, x, y, button: 'left', buttons, clickCount: 1, pointerType: 'pen' });
          await send('mousePressed', points[0], 1);
          for (const p of points.slice(1)) await send('mouseMoved', p, 1);
          await send('mouseReleased', points[points.length - 1], 0);
        },
        async leaveAndReturn() {
          await page.goto('about:blank');
          await page.goBack();
        },
        screenshot: () => page.screenshot(),
        resize: (width, height) => page.setViewportSize({ width, height }),
        problems: async () => problems,
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// ----- Firefox ESR: puppeteer-core over WebDriver BiDi -----

async function firefoxEngine() {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    protocol: 'webDriverBiDi',
  });
  return {
    name: 'firefox',
    async open(options = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => {
        if (m.type() === 'error') errors.push(m.text());
      });
      page.on('pageerror', (e) => errors.push(String(e)));
      const viewport = { width: options.width || 1014, height: options.height || 700 };
      await page.setViewport({
        ...viewport,
        deviceScaleFactor: options.deviceScaleFactor || 1,
        hasTouch: options.touch || false,
      });
      if (options.init) await page.evaluateOnNewDocument(options.init);
      await page.goto(S.PAGE_URL);
      const tab = {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        async pointer(steps) {
          for (const [kind, a, b] of steps) {
            if (kind === 'move') await page.mouse.move(...inside(viewport, a, b));
            else if (kind === 'down') await page.mouse.down({ button: a || 'left' });
            else await page.mouse.up({ button: a || 'left' });
          }
        },
        async press(...keys) {
          const last = keys.pop();
          for (const k of keys) await page.keyboard.down(k);
          await page.keyboard.press(last);
          for (const k of keys.reverse()) await page.keyboard.up(k);
        },
        type: (text) => page.keyboard.type(text),
        async touch(points) {
          const [first, ...rest] = points;
          await page.touchscreen.touchStart(...inside(viewport, ...first));
          for (const p of rest) await page.touchscreen.touchMove(...inside(viewport, ...p));
          await page.touchscreen.touchEnd();
        },
        async pen() {
          throw new Error(UNSUPPORTED.firefox.pen);
        },
        async leaveAndReturn() {
          await page.goto('about:blank');
          // goBack() waits for a load that a page restored from the back-forward cache never sends.
          await page.evaluate(() => history.back());
        },
        screenshot: () => page.screenshot(),
        async resize(width, height) {
          Object.assign(viewport, { width, height });
          await page.setViewport({ width, height });
        },
        problems: async () => ({ errors, requests: await page.evaluate(requestsScript) }),
        close: () => context.close(),
      };
      if (options.expectWindow !== false) await pollPage(tab, 'the window in Firefox');
      return tab;
    },
    close: () => browser.close(),
  };
}

// ----- WebKitGTK: WebKitWebDriver and its MiniBrowser, under a private Xvfb -----

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Xvfb picks a display no other server holds and writes its number to fd 3.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '2600x1800x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    xvfb.stderr.on('data', (d) => { err += d; });
    xvfb.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve({ process: xvfb, display: ':' + out.trim() });
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb exited (${code}) before it answered: ${err}`)));
    xvfb.once('error', reject);
  });
}

// WebKit offers no console to a classic WebDriver client: a copy of the page carries a recorder
// that runs before the page's own scripts, and the setup of a test where one is asked for.
const RECORDER = `<script>(() => {
  const seen = window.__kadanErrors = [];
  const original = console.error;
  console.error = function (...parts) { seen.push(parts.map(String).join(' ')); return original.apply(this, parts); };
  addEventListener('error', (e) => seen.push(String(e.error || e.message || e.type)), true);
  addEventListener('unhandledrejection', (e) => seen.push(String(e.reason)));
  addEventListener('securitypolicyviolation', (e) => seen.push('blocked ' + e.violatedDirective + ' ' + e.blockedURI));
})();</script>`;

function recordedCopy(dir, init) {
  const html = fs.readFileSync(S.PAGE, 'utf8');
  const charset = '<meta charset="utf-8">';
  const at = html.indexOf(charset);
  if (at < 0) throw new Error('the page has no <meta charset="utf-8"> to put the recorder after');
  const extra = RECORDER + (init ? `<script>(${init})();</script>` : '');
  const file = path.join(dir, `kadan-${init ? 'init-' + fs.readdirSync(dir).length : 'recorded'}.html`);
  const cut = at + charset.length;
  fs.writeFileSync(file, html.slice(0, cut) + extra + html.slice(cut));
  return pathToFileURL(file).href;
}

const KEYS = { Control: '\uE009', Shift: '\uE008', Enter: '\uE007', F2: '\uE032', Backspace: '\uE003' };
const BUTTONS = { left: 0, middle: 1, right: 2 };

async function webkitEngine() {
  const xvfb = await startXvfb();
  const port = await freePort();
  const driver = spawn(WEBKIT_DRIVER, ['--port=' + port], {
    stdio: ['ignore', 'ignore', 'inherit'],
    env: { ...process.env, DISPLAY: xvfb.display },
  });
  // Should the tests die before they close the engine, neither may outlive them.
  const stop = () => {
    driver.kill();
    xvfb.process.kill();
  };
  process.once('exit', stop);
  const base = `http://127.0.0.1:${port}`;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kadan-webkit-'));
  const recorded = recordedCopy(dir);

  async function call(method, where, body) {
    const response = await fetch(base + where, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }
  await S.waitFor(() => call('GET', '/status').then((v) => v.ready, () => false), 'WebKitWebDriver to answer');

  return {
    name: 'webkit',
    async open(options = {}) {
      const created = await call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } },
      });
      const session = `/session/${created.sessionId}`;
      const viewport = { width: options.width || 1014, height: options.height || 700 };
      const move = (x, y) => {
        const [vx, vy] = inside(viewport, x, y);
        return { type: 'pointerMove', x: vx, y: vy, duration: 0, origin: 'viewport' };
      };
      const tab = {
        async evaluate(fn, arg) {
          const script = `const arg = arguments[0];
            const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${fn})(arg))
              .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`;
          const result = await call('POST', `${session}/execute/async`, { script, args: [arg === undefined ? null : arg] });
          if (result.error) throw new Error('in the page: ' + result.error);
          return result.value;
        },
        pointer(steps) {
 const actions = steps.map(([kind, a, b]) => (kind === 'move'
            ? move(a, b)
            : { type: kind === 'down' ? 'pointerDown' : 'pointerUp', button: BUTTONS[a || 'left'] }));
          return call('POST', `${session}/actions`,
            { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
        },
        press(...keys) {
          const values = keys.map((k) => KEYS[k] || k);
          const actions = [...values.map((value) => ({ type: 'keyDown', value })),
            ...values.reverse().map((value) => ({ type: 'keyUp', value }))];
          return call('POST', `${session}/actions`, { actions: [{ type: 'key', id: 'keys', actions }] });
        },
        type(text) {
          const actions = [...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]);
          return call('POST', `${session}/actions`, { actions: [{ type: 'key', id: 'keys', actions }] });
        },
        touch(points) {
          return stroke('touch', points);
        },
        pen(points) {
          return stroke('pen', points);
        },
        async leaveAndReturn() {
          await call('POST', `${session}/url`, { url: 'about:blank' });
          await call('POST', `${session}/back`, {});
        },
        async screenshot() {
          return Buffer.from(await call('GET', `${session}/screenshot`), 'base64');
        },
        async resize(width, height) {
          Object.assign(viewport, { width, height });
          await fit(width, height);
        },
        async problems() {
          return tab.evaluate(() => ({ errors: window.__kadanErrors || ['no recorder on the page'],
            requests: performance.getEntriesByType('resource').map((e) => e.name) }));
        },
        close: () => call('DELETE', session),
      };
      function stroke(pointerType, points) {
        const moves = points.map(([x, y]) => move(x, y));
        const actions = [moves[0], { type: 'pointerDown', button: 0 }, ...moves.slice(1), { type: 'pointerUp', button: 0 }];
        return call('POST', `${session}/actions`,
          { actions: [{ type: 'pointer', id: pointerType, parameters: { pointerType }, actions }] });
      }
      // The window's rect takes in MiniBrowser's own bar: the viewport is what is left of it.
      const viewportNow = () => tab.evaluate(() =>
        [document.documentElement.clientWidth, document.documentElement.clientHeight]);
      async function fit(width, height) {
        for (let tries = 0; tries < 3; ++tries) {
          const [w, h] = await viewportNow();
          if (w === width && h === height) return;
          const rect = await call('GET', `${session}/window/rect`);
          await call('POST', `${session}/window/rect`,
            { width: rect.width + width - w, height: rect.height + height - h });
          await S.waitFor(async () => {
            const [w2, h2] = await viewportNow();
            return w2 !== w || h2 !== h || (w2 === width && h2 === height);
          }, 'the viewport to follow the window', 5000).catch(() => {});
        }
        const [w, h] = await viewportNow();
        if (w !== width || h !== height) throw new Error(`WebKit's viewport is ${w}×${h}, not ${width}×${height}`);
      }
      try {
        await fit(viewport.width, viewport.height);
        await call('POST', `${session}/url`, { url: options.init ? recordedCopy(dir, options.init) : recorded });
        await fit(viewport.width, viewport.height);
        if (options.expectWindow !== false) await pollPage(tab, 'the window in WebKit');
      } catch (e) {
        await tab.close().catch(() => {});
        throw e;
      }
      return tab;
    },
    async close() {
      process.removeListener('exit', stop);
      stop();
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

const ENGINES = { chromium: chromiumEngine, firefox: firefoxEngine, webkit: webkitEngine };

function launchEngine(name) {
  const make = ENGINES[name];
  if (!make) throw new Error(`no engine "${name}"; one of ${Object.keys(ENGINES).join(', ')}`);
  return make();
}

module.exports = { ENGINES: Object.keys(ENGINES), UNSUPPORTED, launchEngine };
