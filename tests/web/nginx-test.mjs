// The published folder served by Debian's nginx with the shipped
// configuration (packaging/web/nginx), started by this test on 127.0.0.1
// with a prefix of its own: the folder holds exactly the app's files; at
// the site's root and at a sub-path (the shipped site, /zorvela/) every file
// comes with its type, compressed where that helps, with its cache
// lifetime; the address without its slash is redirected; and, in Chromium
// and in Firefox, the app installed at the sub-path reloads and starts with
// nginx gone. Prints the bytes of a first visit.
//   node nginx-test.mjs PUBLISHED_DIR NGINX_CONFIG_DIR
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, pause } from './harness.mjs';

const published = path.resolve(process.argv[2] || 'publish');
const configs = path.resolve(process.argv[3] || 'packaging/web/nginx');
const NGINX = process.env.NGINX || '/usr/sbin/nginx';
const step = (what) => console.log(`web nginx: ${what}`);

// The app's files, and how each is to come.
const FILES = {
  'index.html': ['text/html; charset=utf-8', true, 'no-cache'],
  'service-worker.js': ['text/javascript; charset=utf-8', true, 'no-cache'],
  'zorvela.js': ['text/javascript; charset=utf-8', true, 'max-age=31536000'],
  'zorvela.wasm': ['application/wasm', true, 'max-age=31536000'],
  'manifest.webmanifest': ['application/manifest+json; charset=utf-8', true, 'max-age=31536000'],
  'fonts/DejaVuSans.woff2': ['font/woff2', false, 'max-age=31536000'],
  'fonts/DejaVuSans-Bold.woff2': ['font/woff2', false, 'max-age=31536000'],
  'fonts/LiberationSans-Regular.woff2': ['font/woff2', false, 'max-age=31536000'],
  'fonts/LiberationSans-Bold.woff2': ['font/woff2', false, 'max-age=31536000'],
  'icons/icon-180.png': ['image/png', false, 'max-age=31536000'],
  'icons/icon-192.png': ['image/png', false, 'max-age=31536000'],
  'icons/icon-512.png': ['image/png', false, 'max-age=31536000'],
  'icons/icon-maskable-512.png': ['image/png', false, 'max-age=31536000'],
};

function filesUnder(dir, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => e.isDirectory()
    ? filesUnder(path.join(dir, e.name), `${prefix}${e.name}/`) : [`${prefix}${e.name}`]);
}

async function freePort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// One request as a browser makes it; the body as it came over the wire.
function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         wire: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

// nginx with the shipped site at one port (the app at /zorvela/) and the
// shipped snippet at the root of another.
async function startNginx(dir) {
  const [rootPort, sitePort] = [await freePort(), await freePort()];
  const snippet = path.join(configs, 'zorvela.conf');
  const site = fs.readFileSync(path.join(configs, 'zorvela-site.conf'), 'utf8')
    .replace('listen 80;', `listen 127.0.0.1:${sitePort};`)
    .replace('root /var/www;', `root ${path.join(dir, 'www')};`)
    .replace('/etc/nginx/snippets/zorvela.conf', snippet);
  assert.ok(site.includes(path.join(dir, 'www')) && site.includes(snippet), 'the shipped site names its folder and snippet');
  // The folder copied to the site's root as zorvela/ (here a link to it).
  fs.mkdirSync(path.join(dir, 'www'), { recursive: true });
  if (!fs.existsSync(path.join(dir, 'www', 'zorvela'))) fs.symlinkSync(published, path.join(dir, 'www', 'zorvela'));
  const temp = (name) => `${name}_temp_path ${path.join(dir, name)};`;
  fs.writeFileSync(path.join(dir, 'nginx.conf'), `
daemon off;
master_process off;
worker_processes 1;
pid ${path.join(dir, 'nginx.pid')};
error_log ${path.join(dir, 'error.log')} warn;
events { worker_connections 64; }
http {
  log_format wire '$bytes_sent $status $request_uri';
  access_log ${path.join(dir, 'access.log')} wire;
  ${['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map(temp).join('\n  ')}
  ${site}
  server {
    listen 127.0.0.1:${rootPort};
    location / {
      root ${published};
      include ${snippet};
    }
  }
}
`);
  const nginx = spawn(NGINX, ['-p', dir, '-e', path.join(dir, 'error.log'), '-c', path.join(dir, 'nginx.conf')],
                      { stdio: ['ignore', 'inherit', 'inherit'] });
  const exited = new Promise((resolve) => nginx.on('exit', resolve));
  for (let tries = 0; ; ++tries) {
    const up = await get(`http://127.0.0.1:${sitePort}/zorvela/`).then(() => true, () => false);
    if (up) break;
    if (tries > 100 || nginx.exitCode !== null) {
      throw new Error('nginx did not start: ' + fs.readFileSync(path.join(dir, 'error.log'), 'utf8'));
    }
    await pause(100);
  }
  return { root: `http://127.0.0.1:${rootPort}/`, site: `http://127.0.0.1:${sitePort}/zorvela/`,
           origin: `http://127.0.0.1:${sitePort}`, stop: async () => { nginx.kill(); await exited; } };
}

// What the app asks for while it is offline-ready and started.
async function visitAndGoOffline(engine, server) {
  const browser = await launchBrowser(engine);
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    await page.goto(server.site, { waitUntil: 'load' });
    await page.waitForSelector('#start:not([disabled])', { timeout: 20000 });
    // Every file kept by the worker before the server goes.
    await page.waitForFunction(async (count) => {
      const registration = await navigator.serviceWorker.ready;
      if (!registration.active) return false;
      const names = await caches.keys();
      if (names.length !== 1) return false;
      return (await (await caches.open(names[0])).keys()).length === count;
    }, { timeout: 30000, polling: 200 }, Object.keys(FILES).length - 1);
    await server.stop();
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('#start:not([disabled])', { timeout: 20000 });
    await page.click('#start');
    await page.waitForSelector('html[data-zorvela=running]', { timeout: 30000 });
    assert.deepEqual(problems, [], 'the page reported no errors');
    step(`${engine}: the app reloaded and started at ${server.site} with nginx gone`);
  } finally {
    await browser.close();
  }
}

let dir = null;
let server = null;
let failed = false;
try {
  assert.deepEqual(filesUnder(published).sort(), Object.keys(FILES).sort(), 'the folder holds the app\'s files alone');
  step(`the published folder: ${Object.keys(FILES).length} files`);
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvela-nginx-'));
  server = await startNginx(dir);

  for (const base of [server.root, server.site]) {
    let wire = 0;
    let raw = 0;
    for (const [name, [type, compressed, cache]] of Object.entries(FILES)) {
      const r = await get(base + name);
      assert.equal(r.status, 200, base + name);
      assert.equal(r.headers['content-type'], type, name);
      assert.equal(r.headers['content-encoding'], compressed ? 'gzip' : undefined, `${name} compressed or not`);
      assert.ok((r.headers['cache-control'] || '').includes(cache), `${name}: Cache-Control ${r.headers['cache-control']}`);
      assert.equal(r.headers['cross-origin-embedder-policy'], 'require-corp', name);
      const body = compressed ? zlib.gunzipSync(r.wire) : r.wire;
      assert.ok(body.equals(fs.readFileSync(path.join(published, name))), `${name} comes whole`);
      wire += r.wire.length;
      raw += body.length;
    }
    const page = await get(base);
    assert.equal(page.status, 200);
    assert.equal(page.headers['cache-control'], 'no-cache', 'the app\'s address is checked at every visit');
    step(`${base}: every file with its type, compression and lifetime; ${wire} bytes on the wire for ${raw}`);
  }
  const bare = await get(server.site.replace(/\/$/, ''));
  assert.equal(bare.status, 301, 'the address without its slash is redirected');
  assert.equal(bare.headers.location, '/zorvela/');
  step('/zorvela is redirected to /zorvela/');

  // A first visit as Chromium makes it, counted on the wire.
  {
    const browser = await launchBrowser('chromium');
    try {
      const page = await browser.newPage();
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      const logged = fs.readFileSync(path.join(dir, 'access.log'), 'utf8').trim().split('\n').length;
      let bytes = 0;
      let requests = 0;
      const urls = new Map();
      cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
      cdp.on('Network.loadingFinished', (e) => {
        bytes += e.encodedDataLength;
        ++requests;
        if (process.env.WIRE_LOG) console.log(e.encodedDataLength, urls.get(e.requestId));
      });
      await page.goto(server.origin + '/zorvela', { waitUntil: 'load' });
      assert.equal(new URL(page.url()).pathname, '/zorvela/', 'the slash-less address lands on the app');
      await page.waitForSelector('#start:not([disabled])', { timeout: 20000 });
      await page.click('#start');
      await page.waitForSelector('html[data-zorvela=running]', { timeout: 30000 });
      // The worker keeps the app's files too, on the same visit.
      await page.waitForFunction(async () => !!(await navigator.serviceWorker.ready).active, { timeout: 30000 });
      await pause(1000);
      const log = fs.readFileSync(path.join(dir, 'access.log'), 'utf8').trim().split('\n').map((l) => l.split(' '));
      const visit = log.slice(logged);
      const sent = visit.reduce((sum, [b]) => sum + Number(b), 0);
      if (process.env.WIRE_LOG) console.log(visit.map((l) => l.join(' ')).join('\n'));
      step(`a first visit, to the program started and kept for offline use: ${visit.length} responses, ` +
           `${sent} bytes sent by nginx, headers included (the page's own ${requests} requests: ${bytes} bytes)`);
      // 426 KB with the phone's views and their containers in the program.
      assert.ok(sent < 440 * 1024, `a first visit sends under 440 KB: ${sent}`);
    } finally {
      await browser.close();
    }
  }

  for (const engine of ['chromium', 'firefox']) {
    if (!server) server = await startNginx(dir);
    await visitAndGoOffline(engine, server);
    server = null;
  }
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  if (server) await server.stop();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
