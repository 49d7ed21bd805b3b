// The web build in WebKitGTK (Safari's engine), driven through its W3C
// WebDriver (Debian's WebKitWebDriver and the MiniBrowser it starts) on a
// virtual display of its own: the warning comes before the program, the
// launcher is drawn where the class library centres it, "Старт" opens the
// exercise screen over the whole page, a lesson's button asks in a message
// box, Yes starts the lesson and its screen flashes, and Escape leaves it;
// then, the app kept by its service worker, it reloads and starts offline.
// No error reaches the page.
//   node webkit-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
// The driver and the display server are taken from $WEBKIT_WEBDRIVER and
// $XVFB when set.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const VIEWPORT = { width: 1024, height: 768 };
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const ESCAPE = '\uE00C';
const ENTER = '\uE007';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, check, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await sleep(50);
  }
}

// A process of ours in a process group of its own, so that what it starts
// (the driver's browser and its web processes) ends with it.
function start(command, args, options = {}) {
  const child = spawn(command, args, { detached: true, ...options });
  const log = [];
  for (const stream of [child.stdout, child.stderr]) {
    if (stream) stream.on('data', (chunk) => { log.push(String(chunk)); });
  }
  child.log = () => log.join('');
  child.failure = new Promise((resolve) => {
    child.on('error', (error) => resolve(`${command} did not start: ${error.message}`));
    child.on('exit', (code, signal) => resolve(`${command} ended (${signal || code}): ${child.log()}`));
  });
  return child;
}

function stop(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const ended = new Promise((resolve) => child.once('exit', resolve));
  try { process.kill(-child.pid, 'SIGTERM'); } catch { return Promise.resolve(); }
  const late = setTimeout(() => { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ } }, 3000);
  return ended.finally(() => clearTimeout(late));
}

// Xvfb picks a free display itself and writes its number when it is ready.
async function startDisplay() {
  const xvfb = start(process.env.XVFB || 'Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp',
                                                  '-noreset'],
                     { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let written = '';
  const display = await Promise.race([
    new Promise((resolve) => xvfb.stdio[3].on('data', (chunk) => {
      written += chunk;
      if (written.includes('\n')) resolve(`:${written.trim()}`);
    })),
    xvfb.failure.then((why) => { throw new Error(why); }),
    sleep(20000).then(() => { throw new Error('Xvfb wrote no display number in 20 s: ' + xvfb.log()); }),
  ]);
  return { xvfb, display };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function call(port, method, pathname, body) {
  const data = body === undefined ? null : Buffer.from(JSON.stringify(body));
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, method, path: pathname,
                                   headers: data ? { 'Content-Type': 'application/json',
                                                     'Content-Length': data.length } : {} }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const text = Buffer.concat(chunks).toString();
        let answer;
        try { answer = JSON.parse(text); } catch {
          reject(new Error(`${method} ${pathname}: HTTP ${response.statusCode}, not JSON: ${text.slice(0, 200)}`));
          return;
        }
        const value = answer.value;
        if (response.statusCode !== 200 || (value && value.error)) {
          reject(new Error(`${method} ${pathname}: ${value && value.error}: ${value && value.message}`));
        } else {
          resolve(value);
        }
      });
    });
    request.on('error', reject);
    if (data) request.write(data);
    request.end();
  });
}

// The browser keeps its caches and settings in a folder of the run's own,
// so that every run starts as on a new machine and leaves nothing behind.
async function startDriver(display, home) {
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, XDG_CACHE_HOME: path.join(home, 'cache'),
                XDG_CONFIG_HOME: path.join(home, 'config'), XDG_DATA_HOME: path.join(home, 'data') };
  delete env.WAYLAND_DISPLAY;
  const driver = start(process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver', [`--port=${port}`],
                       { stdio: ['ignore', 'pipe', 'pipe'], env });
  await Promise.race([
    waitFor('WebKitWebDriver to answer', () => call(port, 'GET', '/status').then((s) => s.ready, () => false), 20000),
    driver.failure.then((why) => { throw new Error(why); }),
  ]);
  return { driver, port };
}

// One WebDriver session: the browser's window and the page in it.
class Session {
  constructor(port, id) {
    this.port = port;
    this.base = `/session/${id}`;
  }

  static async open(port) {
    const created = await call(port, 'POST', '/session', { capabilities: { alwaysMatch: {} } });
    const session = new Session(port, created.sessionId);
    session.capabilities = created.capabilities;
    return session;
  }

  send(method, pathname, body) { return call(this.port, method, this.base + pathname, body); }
  close() { return this.send('DELETE', ''); }
  script(source, ...args) { return this.send('POST', '/execute/sync', { script: source, args }); }
  go(url) { return this.send('POST', '/url', { url }); }
  async find(selector) {
    return (await this.send('POST', '/element', { using: 'css selector', value: selector }))[ELEMENT];
  }
  element(id, what) { return this.send('GET', `/element/${id}/${what}`); }
  clickElement(id) { return this.send('POST', `/element/${id}/click`, {}); }

  // A press and release of the left button at a place of the viewport.
  async click(x, y) {
    await this.send('POST', '/actions', { actions: [{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) },
                { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 30 }, { type: 'pointerUp', button: 0 }],
    }] });
    await this.send('DELETE', '/actions');
  }

  async press(key) {
    await this.send('POST', '/actions', { actions: [{
      type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: key }, { type: 'keyUp', value: key }],
    }] });
    await this.send('DELETE', '/actions');
  }

  async screenshot(name) {
    const png = Buffer.from(await this.send('GET', '/screenshot'), 'base64');
    if (shots && name) fs.writeFileSync(path.join(shots, name), png);
    return decodePng(png);
  }

  viewport() { return this.script('return [innerWidth, innerHeight, devicePixelRatio]'); }

  // The window made as large as gives a viewport of the wanted size: the
  // browser's own bars take a part of the window.
  async fitViewport({ width, height }) {
    await this.send('POST', '/window/rect', { x: 0, y: 0, width, height });
    for (let attempt = 0; attempt < 3; ++attempt) {
      const [w, h] = await this.viewport();
      if (w === width && h === height) return;
      const rect = await this.send('GET', '/window/rect');
      await this.send('POST', '/window/rect', { width: rect.width + width - w, height: rect.height + height - h });
      await sleep(100);
    }
    const [w, h] = await this.viewport();
    assert.deepEqual([w, h], [width, height], 'the viewport could not be given its size');
  }
}

// The screenshot's pixels (8-bit RGB or RGBA, not interlaced, as WebKit
// writes them), read with zlib: no page is asked to read them.
function decodePng(png) {
  assert.equal(png.subarray(0, 8).toString('hex'), '89504e470d0a1a0a', 'the screenshot is not a PNG');
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const [depth, colour, , , interlace] = data.subarray(8);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0)
        throw new Error(`a PNG of depth ${depth}, colour type ${colour}, interlace ${interlace} is not read here`);
    } else if (type === 'IDAT') {
      compressed.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = above[i];
      const c = i >= channels ? above[i - channels] : 0;
      let predicted;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) >> 1; break;
        case 4: {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: throw new Error(`PNG filter ${filter} on row ${y}`);
      }
      out[i] = (line[i] + predicted) & 255;
    }
  }
  const at = (x, y) => {
    const i = y * stride + x * channels;
    return [pixels[i], pixels[i + 1], pixels[i + 2]];
  };
  return { width, height, at };
}

const SHOWN_WINDOWS = `return [...document.querySelectorAll('.zv-window')]
  .filter((e) => e.style.display !== 'none')
  .map((e) => ({ title: e.dataset.title, role: e.getAttribute('role'), left: e.offsetLeft, top: e.offsetTop,
                 width: e.offsetWidth, height: e.offsetHeight, z: Number(e.style.zIndex) }))
  .sort((a, b) => a.z - b.z);`;

// Errors of the page, kept by the page itself until asked for.
const WATCH_ERRORS = `window.zorvelaProblems = [];
  addEventListener('error', (e) => zorvelaProblems.push('error: ' + e.message + ' at ' + e.filename + ':' + e.lineno));
  addEventListener('unhandledrejection', (e) => zorvelaProblems.push('rejection: ' + String(e.reason)));`;

const LAUNCHER = { width: 808, height: 634 };
const WHITE = [255, 255, 255], BLACK = [0, 0, 0];

const children = [];
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvela-webkit-'));
// Stopped from outside (a time limit, Ctrl+C): what the run started ends too.
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    for (const child of children) { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ } }
    fs.rmSync(home, { recursive: true, force: true });
    process.exit(1);
  });
}
let server = null;
let session = null;
let failed = false;
try {
  server = await serve(root);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const { xvfb, display } = await startDisplay();
  children.push(xvfb);
  const { driver, port } = await startDriver(display, home);
  children.push(driver);
  session = await Session.open(port);
  console.log(`${session.capabilities.browserName} ${session.capabilities.browserVersion} on ${display}`);
  await session.fitViewport(VIEWPORT);
  await session.go(`${origin}/`);
  const [, , pixelRatio] = await session.viewport();
  assert.equal(pixelRatio, 1);
  await session.script(WATCH_ERRORS);
  const loaded = () => session.script('return performance.getEntriesByType("resource").map((e) => e.name)');

  // The warning is read first: the program is not even loaded until then.
  const warning = await session.find('#warning');
  assert.match(await session.element(warning, 'text'), /эпилепси/);
  const button = await session.find('#start');
  await waitFor('the warning\'s button to be enabled', () => session.element(button, 'enabled'));
  assert.ok(!(await loaded()).some((u) => u.endsWith('/zorvela.js')), 'the program loads before the warning is read');
  await session.clickElement(button);
  await waitFor('the program to draw', () => session.script(
    'return document.documentElement.dataset.zorvela === "running"'), 30000);

  // The launcher: one window, centred by the class library with the page
  // as the screen, its frame and client drawn.
  let windows = await session.script(SHOWN_WINDOWS);
  assert.equal(windows.length, 1, JSON.stringify(windows));
  const launcher = windows[0];
  assert.equal(launcher.title, 'Зорвела');
  assert.equal(launcher.role, 'dialog');
  assert.deepEqual([launcher.left, launcher.top, launcher.width, launcher.height], [108, 67, 808, 634]);
  await sleep(300);
  const shot = await session.screenshot('webkit-launcher.png');
  assert.deepEqual([shot.width, shot.height], [VIEWPORT.width, VIEWPORT.height], 'the screenshot is the viewport');
  const at = (x, y) => shot.at(launcher.left + x, launcher.top + y);
  assert.deepEqual(shot.at(5, 5), [0x3a, 0x6e, 0xa5], 'the page behind the windows');
  assert.deepEqual(at(1, 300), [240, 240, 240], 'the frame');
  assert.deepEqual(at(300, 12), [0, 84, 166], 'the active title bar');
  assert.notDeepEqual(at(3 + 400, 25 + 20), [240, 240, 240], 'the header picture');

  // "Старт" (SpeedButton10 at 24, 244, 105 x 20 of the launcher's client)
  // opens the exercise screen in the browser's full screen, over the whole
  // of it (here the browser's window, its bars gone).
  await session.click(launcher.left + 3 + 76, launcher.top + 25 + 254);
  await waitFor('full screen', () => session.script('return document.fullscreenElement === document.documentElement'));
  const fullPage = `return [...document.querySelectorAll('.zv-window')].some((e) => e.style.display !== 'none'
    && e.offsetWidth === innerWidth && e.offsetHeight === innerHeight)`;
  // The browser may still be growing its window into the full screen: the
  // viewport is read once it has kept its size for a moment.
  let viewport = '';
  await waitFor('the full screen to keep its size', async () => {
    const now = JSON.stringify(await session.script('return [innerWidth, innerHeight]'));
    const kept = now === viewport;
    viewport = now;
    if (!kept) await sleep(250);
    return kept;
  });
  await waitFor('the exercise screen', () => session.script(fullPage));
  const [width, height] = await session.script('return [innerWidth, innerHeight]');
  assert.ok(width >= VIEWPORT.width && height >= VIEWPORT.height, `full screen is ${width} x ${height}`);
  windows = await session.script(SHOWN_WINDOWS);
  const exercise = windows[windows.length - 1];
  assert.deepEqual([exercise.left, exercise.top, exercise.width, exercise.height], [0, 0, width, height]);
  await sleep(200);
  const before = await session.screenshot('webkit-exercise.png');

  // "Занятие N 1" (at 0, 32 of the left panel, under the 41-pixel top
  // panel) asks first: a message box with Yes and No over the screen.
  const shownBox = `return [...document.querySelectorAll('.zv-window[role=alertdialog]')]
    .some((e) => e.style.display !== 'none')`;
  await session.click(40, 41 + 32 + 11);
  // The photosensitivity warning first, before the run's first lesson:
  // taken with Enter.
  const shownWarning = `return [...document.querySelectorAll('.zv-window')]
    .some((e) => e.style.display !== 'none' && e.dataset.title === 'Внимание: вспышки света')`;
  await waitFor('the photosensitivity warning', () => session.script(shownWarning));
  assert.ok(!(await session.script(shownBox)), 'a question came with the warning');
  await sleep(200);
  await session.screenshot('webkit-flash-warning.png');
  await session.press(ENTER);
  await waitFor('the warning to be taken', async () => !(await session.script(shownWarning)));
  await waitFor('the question', () => session.script(shownBox));
  windows = await session.script(SHOWN_WINDOWS);
  const box = windows[windows.length - 1];
  assert.equal(box.role, 'alertdialog');
  assert.equal(box.title, 'Confirm');
  assert.ok(box.left > 0 && box.top > 0 && box.left + box.width < width && box.top + box.height < height,
            'the box lies over the middle of the screen: ' + JSON.stringify(box));
  await sleep(200);
  await session.screenshot('webkit-message-box.png');
  // Yes, the first of two 75 x 23 buttons centred 12 pixels above the
  // bottom of the box's client area (a 3-pixel frame around it).
  const buttonsWidth = 2 * 75 + 6;
  const yes = { x: box.left + 3 + Math.floor((box.width - 6 - buttonsWidth) / 2) + 37,
                y: box.top + box.height - 3 - 12 - 11 };
  await session.click(yes.x, yes.y);
  // Then "get ready", whose one button Enter presses; the lesson starts.
  await waitFor('the question to be answered', async () => {
    const shown = await session.script(SHOWN_WINDOWS);
    const top = shown[shown.length - 1];
    return top.role === 'alertdialog' && top.title !== 'Confirm';
  });
  await session.press(ENTER);
  await waitFor('the last message box to close', async () => !(await session.script(shownBox)));

  // The lesson flashes the screen between white and black, ever faster,
  // and its counters (at the right of the bottom panel) step: sampled
  // places turn from one colour to the other, and the counters show new
  // figures, within a few steps of the lesson.
  const counters = (frame) => {
    const rows = [];
    for (let y = height - 41; y < height; ++y) for (let x = width - 180; x < width; ++x) rows.push(frame.at(x, y).join());
    return rows.join(' ');
  };
  // Per sampled place: its last colour and how often it turned between
  // white and black (the lesson starts on white, so once is not a flash).
  const places = new Map();
  const counterStates = new Set([counters(before)]);
  let changedFrames = 0;
  let flashing = 0;
  let frames = 0;
  let last = before;
  await waitFor('the lesson to flash and count', async () => {
    const frame = await session.screenshot(frames === 0 ? 'webkit-lesson.png' : null);
    ++frames;
    let changed = false;
    for (let y = 41; y < height - 41; y += 8) {
      for (let x = 0; x < width; x += 8) {
        const p = frame.at(x, y).join();
        if (p !== last.at(x, y).join()) changed = true;
        if (p !== WHITE.join() && p !== BLACK.join()) continue;
        const key = y * width + x;
        const place = places.get(key) || { colour: p, turns: 0 };
        if (place.colour !== p) ++place.turns;
        place.colour = p;
        places.set(key, place);
      }
    }
    if (changed) ++changedFrames;
    counterStates.add(counters(frame));
    last = frame;
    flashing = [...places.values()].filter((place) => place.turns >= 2).length;
    return changedFrames >= 3 && flashing >= 20 && counterStates.size >= 3;
  }, 20000).then(() => {
    console.log(`the lesson: ${frames} screenshots, ${flashing} sampled places flashed, ` +
                `${counterStates.size} states of the counters`);
  }, (error) => {
    throw new Error(`${error.message}: in ${frames} screenshots the screen changed in ${changedFrames}, ` +
                    `${flashing} sampled places turned white and black twice, the counters showed ` +
                    `${counterStates.size} different states`);
  });

  // Escape on the exercise screen leaves it, as its "X" does, and full
  // screen with it.
  await session.press(ESCAPE);
  await waitFor('the launcher alone', async () => (await session.script(SHOWN_WINDOWS)).length === 1);
  await waitFor('full screen left', async () => !(await session.script('return document.fullscreenElement')));
  assert.deepEqual((await session.script(SHOWN_WINDOWS)).map((w) => [w.title, w.width, w.height]),
                   [['Зорвела', LAUNCHER.width, LAUNCHER.height]]);

  assert.deepEqual(await session.script('return zorvelaProblems'), []);
  assert.equal(await session.script('return document.documentElement.dataset.zorvela'), 'running');
  const requests = await loaded();
  assert.ok(requests.every((u) => u.startsWith(origin + '/') || u.startsWith('data:')),
            'a request off the origin: ' + requests.filter((u) => !u.startsWith(origin)).join(' '));
  console.log('webkit page: the warning, the launcher, the exercise screen, a lesson and Escape as they should be');

  // Offline: once the service worker keeps the app, the page reloads and
  // the program starts with the server gone.
  await waitFor('the app kept for offline use', () => session.script(`
    if (!window.zorvelaKept) {
      window.zorvelaKept = 'asking';
      navigator.serviceWorker.ready.then(async (registration) => {
        for (;;) {
          const names = await caches.keys();
          const cache = names.length === 1 && await caches.open(names[0]);
          if (registration.active && cache && (await cache.keys()).length === 12) break;
          await new Promise((resolve) => setTimeout(resolve, 200));
        }
        window.zorvelaKept = 'kept';
      });
    }
    return window.zorvelaKept === 'kept';`), 30000);
  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections?.();
  server = null;
  await session.go(`${origin}/`);
  const offlineButton = await session.find('#start');
  await waitFor('the warning offline', () => session.element(offlineButton, 'enabled'), 20000);
  await session.clickElement(offlineButton);
  await waitFor('the program to draw offline', () => session.script(
    'return document.documentElement.dataset.zorvela === "running"'), 30000);
  console.log('webkit page: reloaded and started with the server gone');
} catch (error) {
  failed = true;
  console.error(error);
  for (const child of children) {
    const log = child.log().trim();
    if (log) console.error(`--- ${child.spawnargs[0]}:\n${log}`);
  }
} finally {
  if (session) await session.close().catch((error) => console.error('closing the session:', error.message));
  for (const child of children.reverse()) await stop(child);
  if (server) server.close();
  fs.rmSync(home, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
