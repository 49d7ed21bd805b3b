// WebKitGTK (Safari's engine) driven through its W3C WebDriver: Debian's
// WebKitWebDriver and the MiniBrowser it starts, on a virtual display of
// the run's own; the session's calls, pointer, keys and screenshots.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { serve } from './harness.mjs';

export const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
export const ESCAPE = '\uE00C';
export const ENTER = '\uE007';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(what, check, timeout = 10000) {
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
export function start(command, args, options = {}) {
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

export function stop(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const ended = new Promise((resolve) => child.once('exit', resolve));
  try { process.kill(-child.pid, 'SIGTERM'); } catch { return Promise.resolve(); }
  const late = setTimeout(() => { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ } }, 3000);
  return ended.finally(() => clearTimeout(late));
}

// Xvfb picks a free display itself and writes its number when it is ready.
export async function startDisplay(screen = '1280x1024') {
  const xvfb = start(process.env.XVFB || 'Xvfb', ['-displayfd', '3', '-screen', '0', `${screen}x24`, '-nolisten', 'tcp',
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
export async function startDriver(display, home, extraEnv = {}) {
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, XDG_CACHE_HOME: path.join(home, 'cache'),
                XDG_CONFIG_HOME: path.join(home, 'config'), XDG_DATA_HOME: path.join(home, 'data'), ...extraEnv };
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
export class Session {
  constructor(port, id, shots = null) {
    this.shots = shots;
    this.port = port;
    this.base = `/session/${id}`;
  }

  // `shots`: the folder screenshots are kept in, or null.
  static async open(port, shots = null) {
    const created = await call(port, 'POST', '/session', { capabilities: { alwaysMatch: {} } });
    const session = new Session(port, created.sessionId, shots);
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
    if (this.shots && name) fs.writeFileSync(path.join(this.shots, name), png);
    return decodePng(png);
  }

  viewport() { return this.script('return [innerWidth, innerHeight, devicePixelRatio]'); }

  // The window made as large as gives a viewport of the wanted size: the
  // browser's own bars take a part of the window.
  async fitViewport({ width, height }) {
    await this.send('POST', '/window/rect', { x: 0, y: 0, width, height });
    for (let attempt = 0; attempt < 10; ++attempt) {
      await sleep(100);
      const [w, h] = await this.viewport();
      if (w === width && h === height) return;
      // The frame around the viewport, read once the window has settled: a
      // resize still under way (a loaded machine) shows the old viewport.
      const rect = await this.send('GET', '/window/rect');
      const [again, againH] = await this.viewport();
      if (again !== w || againH !== h) continue;
      const wanted = { width: rect.width + width - w, height: rect.height + height - h };
      if (wanted.width > 0 && wanted.height > 0) await this.send('POST', '/window/rect', wanted);
    }
    const [w, h] = await this.viewport();
    assert.deepEqual([w, h], [width, height], 'the viewport could not be given its size');
  }
}

// The screenshot's pixels (8-bit RGB or RGBA, not interlaced, as WebKit
// writes them), read with zlib: no page is asked to read them.
export function decodePng(png) {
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

// What a run starts (the display, the driver) and the folder of its own the
// browser keeps its caches and settings in; stopped from outside (a time
// limit, Ctrl+C), all of it ends and the folder goes.
export function ownProcesses(name) {
  const children = [];
  const home = fs.mkdtempSync(path.join(os.tmpdir(), `${name}-`));
  for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(signal, () => {
      for (const child of children) { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ } }
      fs.rmSync(home, { recursive: true, force: true });
      process.exit(1);
    });
  }
  return { children, home };
}

// A run in WebKitGTK: the build at `root` served, a display and a driver of
// the run's own and a session on them; `body({ session, origin, server })`
// runs there, and all of it ends after, passed or not. The process exits
// with the outcome.
export async function runInWebKit(name, root, shots, body, { screen, env } = {}) {
  const { children, home } = ownProcesses(name);
  let server = null;
  let session = null;
  let failed = false;
  try {
    server = await serve(root);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const { xvfb, display } = await startDisplay(screen);
    children.push(xvfb);
    const { driver, port } = await startDriver(display, home, env);
    children.push(driver);
    session = await Session.open(port, shots);
    console.log(`${session.capabilities.browserName} ${session.capabilities.browserVersion} on ${display}`);
    await body({ session, origin, server });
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
    if (server?.listening) server.close();
    fs.rmSync(home, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}
