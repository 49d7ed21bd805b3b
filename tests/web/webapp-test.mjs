// The web build as an installed, offline app in Debian's headless Chromium,
// served as `make web-serve` serves it (Python's http.server): the manifest
// and its icons, installability, the service worker; then with the server
// gone, the page, the warning and the program start from the cache; nothing
// is stored beyond the app's own files and nothing is asked of another host;
// and a published change takes over at the next load, never under a running
// program, and its old cache goes.
//   node webapp-test.mjs BUILD_WEB_DIR CMAKE WEB_SOURCE_DIR
// (SERVER_LOG=1 shows the server's log of requests.)
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { pixelsOf } from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const cmake = process.argv[3] || 'cmake';
const webSource = path.resolve(process.argv[4] || path.join(root, '..', 'web'));
const LAUNCHER_COLOUR = '#4b4642';
const DESCRIPTION = 'Зорвела — тренажёр для тех, кто бросает курить. Внимание: занятия мигают, в том числе ' +
                    'насыщенным красным, и опасны для людей со светочувствительной эпилепсией.';

// Where a failure or a hang happened.
const step = (what) => console.log(`web app: ${what}`);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the app is made of, read from the folder: every one of these must be
// cached, and nothing else may be.
function appFiles(dir) {
  const under = (sub, ext) => fs.readdirSync(path.join(dir, sub)).filter((n) => n.endsWith(ext)).map((n) => `${sub}/${n}`);
  return ['index.html', 'zorvela.js', 'zorvela.wasm', 'manifest.webmanifest',
          ...under('fonts', '.woff2'), ...under('icons', '.png')].sort();
}

function pngSize(file) {
  const bytes = fs.readFileSync(file);
  assert.equal(bytes.toString('latin1', 1, 4), 'PNG', file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

function workerVersion(dir) {
  const match = /const VERSION = '([0-9a-f]{16})';/.exec(fs.readFileSync(path.join(dir, 'service-worker.js'), 'utf8'));
  assert.ok(match, 'the service worker carries its version');
  return match[1];
}

async function freePort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// `make web-serve`'s server, on a port of this test's.
async function serve(dir, port) {
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)],
                       { stdio: ['ignore', 'ignore', process.env.SERVER_LOG ? 'inherit' : 'pipe'] });
  let log = '';
  if (server.stderr) server.stderr.on('data', (data) => { log += data; });
  const exited = new Promise((resolve) => server.on('exit', resolve));
  for (let tries = 0; ; ++tries) {
    const up = await new Promise((resolve) => http.get(`http://127.0.0.1:${port}/`, (response) => {
      response.resume();
      resolve(response.statusCode === 200);
    }).on('error', () => resolve(false)));
    if (up) break;
    if (tries > 100 || server.exitCode !== null) throw new Error(`the server did not start: ${log}`);
    await sleep(100);
  }
  return { stop: async () => { server.kill(); await exited; } };
}

// Evaluated again until it holds, across the page's own reloads.
async function until(page, test, what, arg) {
  const end = Date.now() + 30000;
  for (;;) {
    try {
      const value = await page.evaluate(test, arg);
      if (value) return value;
    } catch (error) {
      if (!/context|navigat|detached/i.test(String(error))) throw error;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// The warning, then the program: the launcher is drawn with its title bar.
async function startsAndDrawsTheLauncher(browser, page) {
  assert.match(await page.$eval('#warning', (e) => e.innerText), /эпилепси/);
  await page.waitForSelector('#start:not([disabled])', { timeout: 15000 });
  await page.click('#start');
  await page.waitForSelector('html[data-zorvela=running]', { timeout: 20000 });
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')]
    .some((e) => e.style.display !== 'none' && e.dataset.title === 'Зорвела'), { timeout: 10000 });
  const launcher = await page.$eval('.zv-window', (e) => ({ left: e.offsetLeft, top: e.offsetTop, width: e.offsetWidth }));
  assert.equal(launcher.width, 808);
  await sleep(300);
  const pixel = await pixelsOf(browser, await page.screenshot({ type: 'png' }));
  assert.deepEqual(pixel(launcher.left + 300, launcher.top + 12), [0, 84, 166], 'the launcher\'s title bar');
  assert.notDeepEqual(pixel(launcher.left + 403, launcher.top + 45), [240, 240, 240], 'the header picture');
}

function cacheState(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const entries = {};
    for (const name of names) entries[name] = (await (await caches.open(name)).keys()).map((r) => r.url).sort();
    return { names, entries };
  });
}

const files = appFiles(root);
const version = workerVersion(root);
const port = await freePort();
const origin = `http://127.0.0.1:${port}`;
const scope = `${origin}/`;
let server = await serve(root, port);
const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvela-webapp-'));
// Every other host is reached through a proxy that only notes the request:
// the page, the service worker and anything they start go past it.
// The browser's own services (its updater, clock, sign-in and form filling)
// go that way too and are no request of the app's.
const BROWSER_SERVICES = new Set(['clients2.google.com', 'update.googleapis.com', 'accounts.google.com',
                                  'content-autofill.googleapis.com', 'optimizationguide-pa.googleapis.com']);
const elsewhere = [];
const noted = (target, host) => { if (!BROWSER_SERVICES.has(host)) elsewhere.push(target); };
const trap = http.createServer((request, response) => {
  noted(request.url, URL.canParse(request.url) ? new URL(request.url).hostname : '');
  response.writeHead(502);
  response.end();
});
trap.on('connect', (request, socket) => {
  noted(`CONNECT ${request.url}`, request.url.replace(/:\d+$/, ''));
  socket.destroy();
});
await new Promise((resolve) => trap.listen(0, '127.0.0.1', resolve));
// No debugger on the service workers: the browser would wait for a worker
// under one to fall idle before it lets a new version take over.
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  targetFilter: (target) => target.type() !== 'service_worker',
  args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none',
         `--proxy-server=http://127.0.0.1:${trap.address().port}`],
});
let failed = false;
try {
  // The page's requests; anything asked of another host, by the page or a
  // worker, reaches the trap instead.
  const requests = [];
  const page = await browser.newPage();
  page.on('request', (request) => requests.push(request.url()));
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await page.goto(scope, { waitUntil: 'load' });

  step('manifest');
  // The manifest, as the server hands it out, and what the page links.
  const manifestUrl = await page.$eval('link[rel=manifest]', (e) => e.href);
  assert.equal(manifestUrl, `${origin}/manifest.webmanifest`);
  const served = await page.evaluate(async (names) => Promise.all(names.map(async (name) => {
    const response = await fetch(name, { cache: 'no-store' });
    return [name, response.status, response.headers.get('Content-Type')];
  })), ['manifest.webmanifest', 'zorvela.wasm', 'zorvela.js']);
  assert.deepEqual(served.map(([name, status, type]) => [name, status, type.split(';')[0]]),
                   [['manifest.webmanifest', 200, 'application/manifest+json'],
                    ['zorvela.wasm', 200, 'application/wasm'],
                    ['zorvela.js', 200, 'text/javascript']]);
  const manifest = JSON.parse(fs.readFileSync(path.join(root, 'manifest.webmanifest'), 'utf8'));
  assert.deepEqual(
    [manifest.name, manifest.short_name, manifest.lang, manifest.dir, manifest.start_url, manifest.scope,
     manifest.display, manifest.display_override, manifest.background_color, manifest.theme_color],
    ['Зорвела', 'Зорвела', 'ru', 'ltr', './', './', 'fullscreen', ['fullscreen', 'standalone'],
     LAUNCHER_COLOUR, LAUNCHER_COLOUR]);
  assert.equal(manifest.description, DESCRIPTION);
  assert.equal(await page.$eval('meta[name=description]', (e) => e.content), DESCRIPTION,
               'the manifest warns as the page does');
  assert.equal(await page.$eval('meta[name=theme-color]', (e) => e.content), LAUNCHER_COLOUR);
  assert.equal(await page.$eval('meta[name=apple-mobile-web-app-capable]', (e) => e.content), 'yes');
  const touchIcon = await page.$eval('link[rel=apple-touch-icon]', (e) => e.href);
  assert.deepEqual(pngSize(path.join(root, new URL(touchIcon).pathname)), [180, 180]);

  step('icons');
  // Its icons: each at the size it claims, in the file and as the browser
  // decodes it; the maskable one keeps its artwork inside the safe circle
  // (80 % of the width) on the launcher's colour.
  assert.deepEqual(manifest.icons.map((i) => [i.sizes, i.purpose]).sort(),
                   [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
  for (const icon of manifest.icons) {
    const url = new URL(icon.src, manifestUrl).href;
    const [width, height] = icon.sizes.split('x').map(Number);
    assert.deepEqual(pngSize(path.join(root, new URL(url).pathname)), [width, height], icon.src);
    const look = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const hex = (i) => '#' + [0, 1, 2].map((c) => data[i + c].toString(16).padStart(2, '0')).join('');
      const outside = new Set();
      let insideArtwork = 0;
      const half = canvas.width / 2;
      for (let y = 0; y < canvas.height; ++y)
        for (let x = 0; x < canvas.width; ++x) {
          const i = (y * canvas.width + x) * 4;
          if (Math.hypot(x + 0.5 - half, y + 0.5 - half) > 0.4 * canvas.width) outside.add(hex(i) + data[i + 3]);
          else if (hex(i) === '#ff0000') ++insideArtwork;
        }
      return { size: [image.naturalWidth, image.naturalHeight], outside: [...outside], insideArtwork };
    }, url);
    assert.deepEqual(look.size, [width, height], icon.src);
    assert.ok(look.insideArtwork > 0.05 * width * height, `${icon.src} shows the icon's red`);
    if (icon.purpose === 'maskable')
      assert.deepEqual(look.outside, [LAUNCHER_COLOUR + '255'], 'only the background outside the safe circle');
    else
      assert.ok(look.outside.every((c) => c.endsWith('255')), `${icon.src} is opaque`);
  }

  step('service worker');
  // The service worker activates and caches the app.
  assert.equal(await until(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && registration.active.state === 'activated' && registration.scope;
  }, 'the service worker'), scope);
  const client = await page.createCDPSession();
  await page.reload({ waitUntil: 'load' });
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the page is the worker\'s');
  const appManifest = await client.send('Page.getAppManifest');
  assert.equal(appManifest.url, manifestUrl);
  assert.deepEqual(appManifest.errors, []);
  assert.deepEqual((await client.send('Page.getInstallabilityErrors')).installabilityErrors, [],
                   'the browser would install the app');

  step('offline');
  // Offline: the server is gone, yet the page, its warning and the program
  // start from the cache.
  await server.stop();
  server = null;
  await page.reload({ waitUntil: 'load' });
  await startsAndDrawsTheLauncher(browser, page);

  step('storage');
  // Nothing kept but the app's own files, in one cache of this version.
  const expectedUrls = files.map((name) => `${origin}/${name}`);
  const cacheName = `zorvela ${scope} ${version}`;
  assert.deepEqual(await cacheState(page), { names: [cacheName], entries: { [cacheName]: expectedUrls } });
  assert.deepEqual((await client.send('Storage.getCookies')).cookies, []);
  assert.deepEqual(await page.evaluate(async () => [localStorage.length, sessionStorage.length,
                                                    (await indexedDB.databases()).length]), [0, 0, 0]);

  step('update');
  // A published change: a copy of the app with its page changed and its
  // worker written again by the build's own step.
  for (const name of files) {
    fs.mkdirSync(path.dirname(path.join(copy, name)), { recursive: true });
    fs.copyFileSync(path.join(root, name), path.join(copy, name));
  }
  const page2 = fs.readFileSync(path.join(copy, 'index.html'), 'utf8')
    .replace('<title>', '<meta name="zorvela-build" content="next">\n<title>');
  fs.writeFileSync(path.join(copy, 'index.html'), page2);
  execFileSync(cmake, [`-DAPP_DIR=${copy}`, `-DTEMPLATE=${path.join(webSource, 'service-worker.js')}`,
                       '-P', path.join(webSource, 'service-worker.cmake')], { stdio: 'inherit' });
  const nextVersion = workerVersion(copy);
  assert.notEqual(nextVersion, version, 'a changed page is a new version');
  server = await serve(copy, port);

  step('update while running');
  // Found by another window's visit while the program runs here, it waits:
  // the running program is neither reloaded nor swapped, and the other
  // window, not the app's only one, stays with the old version too.
  await page.evaluate(() => { window.zorvelaSameDocument = true; });
  const other = await browser.newPage();
  other.on('request', (request) => requests.push(request.url()));
  other.on('pageerror', (error) => problems.push(String(error)));
  await other.goto(scope, { waitUntil: 'load' });
  await until(other, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration.waiting && registration.waiting.state === 'installed';
  }, 'the new version to install');
  // Loaded again now that the new version waits, it asks for it and is
  // refused, as it is not the app's only window; its warning is there.
  await other.reload({ waitUntil: 'load' });
  await other.waitForSelector('#start:not([disabled])', { timeout: 15000 });
  await sleep(1000);
  for (const view of [page, other])
    assert.deepEqual(await view.evaluate(async () => [!!document.querySelector('meta[name=zorvela-build]'),
                                                (await navigator.serviceWorker.getRegistration()).waiting.state]),
                     [false, 'installed'], 'both windows keep the old version');
  assert.deepEqual(await page.evaluate(() => [window.zorvelaSameDocument, document.documentElement.dataset.zorvela]),
                   [true, 'running'], 'the running program stays as it was');
  assert.deepEqual((await cacheState(page)).names.sort(),
                   [cacheName, `zorvela ${scope} ${nextVersion}`].sort());
  await other.close();

  step('next load');
  // The next load is the new version's, and the old cache is gone.
  // The browser lets the old version go once it has nothing left to do and
  // the closed window is gone; a load before that keeps the old version and
  // starts as it is.
  for (let load = 1; ; ++load) {
    await page.reload({ waitUntil: 'load' });
    const which = await until(page, () => document.querySelector('meta[name=zorvela-build]') ? 'new'
      : document.querySelector('#start:not([disabled])') && 'old', 'the page to be ready');
    if (which === 'new') break;
    if (load === 5) throw new Error('the new version did not take over');
    await sleep(1000);
  }
  const nextCache = `zorvela ${scope} ${nextVersion}`;
  await until(page, async () => (await caches.keys()).length === 1, 'the old cache to go');
  assert.deepEqual(await cacheState(page), { names: [nextCache], entries: { [nextCache]: expectedUrls } });

  step('offline again');
  // And it too runs offline.
  await server.stop();
  server = null;
  await page.reload({ waitUntil: 'load' });
  assert.ok(await page.evaluate(() => !!document.querySelector('meta[name=zorvela-build]')));
  await startsAndDrawsTheLauncher(browser, page);

  assert.deepEqual(problems, []);
  assert.deepEqual(requests.filter((u) => !u.startsWith(scope) && !u.startsWith('data:')), [],
                   'the page asked another host');
  assert.deepEqual(elsewhere, [], 'requests to another host');
  assert.ok(requests.some((u) => u === `${origin}/zorvela.wasm`), 'the requests were watched');
  console.log(`web app: installable, offline from one cache (${files.length} files), nothing stored, ` +
              `version ${version} replaced by ${nextVersion} at the next load`);
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  await browser.close();
  trap.close();
  if (server) await server.stop();
  fs.rmSync(copy, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
