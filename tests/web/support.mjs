// What the page's tests share: a static server of the web build on this
// machine, Debian's headless Chromium, and reading the windows the page
// shows.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.woff2': 'font/woff2', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
                '.json': 'application/json' };

// Serves `root` on 127.0.0.1 at a free port; resolves to the server.
export function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
  });
}

// The windows shown, lowest first, with their places as the page lays
// them out (CSS pixels of the viewport, after any scaling).
export async function shownWindows(page) {
  return page.$$eval('.zv-window', (elements) => elements
    .filter((e) => e.style.display !== 'none')
    .map((e) => {
      const r = e.getBoundingClientRect();
      return { title: e.dataset.title, role: e.getAttribute('role'), left: r.left, top: r.top, width: r.width,
               height: r.height, z: Number(e.style.zIndex), inert: e.inert };
    })
    .sort((a, b) => a.z - b.z));
}

export function waitForWindowCount(page, count, timeout = 10000) {
  return page.waitForFunction((n) => [...document.querySelectorAll('.zv-window')]
    .filter((e) => e.style.display !== 'none').length === n, { timeout }, count);
}

// Reads the warning and starts the program; resolves once it has drawn.
export async function startProgram(page, origin) {
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForSelector('#start:not([disabled])', { timeout: 10000 });
  await page.click('#start');
  await page.waitForSelector('html[data-zorvela=running]', { timeout: 20000 });
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
