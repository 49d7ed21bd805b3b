// The web build in Debian's headless Chromium beside its floor (floor.html, a
// bare page drawing the same pixels on the same schedule): each lesson's
// length against its nominal length, which frame drew each tick, the bytes a
// first visit transfers and the time to the first frame. Prints figures and
// asserts nothing.
//   node web-bench.mjs BUILD_WEB_DIR
//   LESSONS="1 2 3 4 5"  the lessons, each run by the program, then the floor
//   RUNS=3               runs of each lesson (lessons 1 to 4 take some 3.5
//                        minutes a run each, lesson 5 about 49 s)
//   STARTUP_RUNS=5       first visits of each page
//   SIZE=1024x768        the viewport: the program's screen
//   CHROMIUM=/usr/bin/chromium
//   WHO="program floor"  which of the two run the lessons
//   SHOTS=DIR            keeps a screenshot of each lesson's screen as it
//                        starts, before its first tick, the program's and the
//                        floor's, and prints how many of their pixels differ
//   RECORDS=DIR          keeps each lesson run's record there (JSON: ticks as
//                        [deadline, woke, done], paints as [frame time, now,
//                        ticks run by then], frames as [frame time, now] pairs)
// The program's lesson starts as a person starts it: the warning's button,
// "Старт" on the launcher, the lesson's button on the exercise screen, Enter
// on the question (its default button, Yes) and on the notice after it. The
// page asks the program for its tick record by setting
// window.zorvelaTickTrace before the program starts (backends/web/page.js).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const build = path.resolve(process.argv[2] || 'build-web');
const here = path.dirname(fileURLToPath(import.meta.url));
// puppeteer-core as the page tests install it, pinned by their lock file.
const require = createRequire(path.join(build, 'web-tests', 'package.json'));
const puppeteer = require('puppeteer-core');

const lessons = (process.env.LESSONS || '1 2 3 4 5').split(/\s+/).filter(Boolean).map(Number)
  .filter((n) => n >= 1 && n <= 5);
const runs = Math.max(1, Number(process.env.RUNS || 3));
const startupRuns = Math.max(1, Number(process.env.STARTUP_RUNS || 5));
const [width, height] = (process.env.SIZE || '1024x768').split('x').map(Number);
const who = (process.env.WHO || 'program floor').split(/\s+/).filter((w) => w === 'program' || w === 'floor');
const shots = process.env.SHOTS ? path.resolve(process.env.SHOTS) : null;
const records = process.env.RECORDS ? path.resolve(process.env.RECORDS) : null;
const FRAME_MS = 1000 / 60;

// --- serving, every file gzipped as a static server would send it
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.woff2': 'font/woff2', '.png': 'image/png', '.json': 'application/json' };
const gzipped = new Map();
function fileFor(name) {
  if (name === '/floor.html') return path.join(here, 'floor.html');
  const file = path.join(build, name === '/' ? 'index.html' : name);
  return file.startsWith(build + path.sep) ? file : null;
}
// Bodies sent, by path, for each visit.
let sent = [];
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = fileFor(name);
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    // Isolated across origins, so that performance.now() counts in 5 us steps,
    // not 100 us: the page asks nothing of any other origin.
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store',
                      'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      const key = file + ':' + fs.statSync(file).mtimeMs;
      if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    sent.push({ name, bytes: body.length });
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- what the pages record, set up before any of their scripts runs
function recorder() {
  window.zorvelaTickTrace = { ticks: [], paints: [] };
  // Every animation frame's time, so that frames can be counted.
  window.benchFrames = [];
  const frame = (time) => { window.benchFrames.push(time, performance.now()); requestAnimationFrame(frame); };
  requestAnimationFrame(frame);
  window.benchMarks = {};
  addEventListener('click', (event) => {
    if (event.target && event.target.id === 'start') window.benchMarks.click = performance.now();
  }, true);
  document.addEventListener('DOMContentLoaded', () => {
    const start = document.getElementById('start');
    if (!start) return;
    const ready = () => { if (!start.disabled && !window.benchMarks.ready) window.benchMarks.ready = performance.now(); };
    new MutationObserver(ready).observe(start, { attributes: true });
    ready();
  });
}

async function newPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(recorder);
  return { context, page, problems };
}

const shownWindows = (page) => page.$$eval('.zv-window', (elements) => elements
  .filter((e) => e.style.display !== 'none')
  .map((e) => ({ title: e.dataset.title, role: e.getAttribute('role'), left: e.offsetLeft, top: e.offsetTop,
                 width: e.offsetWidth, height: e.offsetHeight, z: Number(e.style.zIndex) }))
  .sort((a, b) => a.z - b.z));

// Waits without drawing in the page: a look from here every `every` ms (a
// wait inside the page would be one call, which the protocol gives up on
// after a few minutes).
async function waitFor(page, fn, timeout, every = 50, ...args) {
  const until = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(fn, ...args)) return;
    if (Date.now() > until) throw new Error(`gave up waiting after ${timeout} ms for ${fn}`);
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}
const boxShown = (title) => [...document.querySelectorAll('.zv-window[role=alertdialog]')]
  .some((e) => e.style.display !== 'none' && (title === null || e.dataset.title !== title));

// --- a first visit: bytes on the wire and the time to the first frame
async function firstVisit(browser, origin, who) {
  const { context, page, problems } = await newPage(browser);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const urls = new Map();
  let wire = 0;
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => {
    if ((urls.get(e.requestId) || '').startsWith(origin)) wire += e.encodedDataLength;
  });
  sent = [];
  if (who === 'program') {
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    await page.waitForSelector('#start:not([disabled])', { timeout: 20000 });
    await page.click('#start');
    await waitFor(page, () => document.documentElement.dataset.zorvela === 'running', 30000, 10);
  } else {
    await page.goto(`${origin}/floor.html`, { waitUntil: 'load' });
    await waitFor(page, () => document.documentElement.dataset.floor === 'running', 30000, 10);
  }
  // Whatever the first frame's requests still had on the way.
  await new Promise((resolve) => setTimeout(resolve, 300));
  const marks = await page.evaluate(() => ({ ...window.benchMarks, frame: window.zorvelaTickTrace.paints[0][1] }));
  const bodies = sent.slice();
  await context.close();
  if (problems.length) console.log(`${who}: page errors: ${problems.join('; ')}`);
  return { wire, body: bodies.reduce((s, b) => s + b.bytes, 0), files: bodies, marks };
}

// --- a lesson, in the program and in the floor
async function lessonInProgram(browser, origin, lesson, lengthMs) {
  const { context, page, problems } = await newPage(browser);
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForSelector('#start:not([disabled])', { timeout: 20000 });
  await page.click('#start');
  await waitFor(page, () => document.documentElement.dataset.zorvela === 'running', 30000);
  const [launcher] = await shownWindows(page);
  // "Старт": SpeedButton10 at 24, 244, 105 x 20 of the launcher's client area.
  await page.mouse.click(launcher.left + 3 + 76, launcher.top + 25 + 254);
  await waitFor(page, () => [...document.querySelectorAll('.zv-window')]
    .some((e) => e.style.display !== 'none' && e.offsetWidth === innerWidth && e.offsetHeight === innerHeight), 10000);
  // "Занятие N k": 81 x 22 at 0, 32 k on the left panel, under the 41-pixel top bar.
  await page.mouse.click(40, 41 + 32 * lesson + 11);
  await waitFor(page, boxShown, 10000, 50, null);
  await page.keyboard.press('Enter');  // Yes
  await waitFor(page, boxShown, 10000, 50, 'Confirm');
  await new Promise((resolve) => setTimeout(resolve, 100));
  await page.keyboard.press('Enter');  // the notice: the lesson's timer starts
  if (shots) await keepShot(page, `program-lesson${lesson}.png`);
  // The closing tick shows its message box.
  await waitFor(page, () => window.zorvelaTickTrace.ticks.length > 0 &&
    [...document.querySelectorAll('.zv-window[role=alertdialog]')].some((e) => e.style.display !== 'none'),
  lengthMs + 120000, 1000);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const record = await page.evaluate(() => ({ ...window.zorvelaTickTrace, frames: window.benchFrames }));
  await context.close();
  if (problems.length) console.log(`program lesson ${lesson}: page errors: ${problems.join('; ')}`);
  return record;
}

async function lessonInFloor(browser, origin, lesson, lengthMs) {
  const { context, page, problems } = await newPage(browser);
  await page.goto(`${origin}/floor.html?lesson=${lesson}`, { waitUntil: 'load' });
  await waitFor(page, () => document.documentElement.dataset.floor === 'running', 30000);
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.keyboard.press('Enter');  // the lesson's timer starts, as the program's does
  if (shots) await keepShot(page, `floor-lesson${lesson}.png`);
  await waitFor(page, () => document.documentElement.dataset.floor === 'ended', lengthMs + 120000, 1000);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const record = await page.evaluate(() => ({ ...window.zorvelaTickTrace, frames: window.benchFrames }));
  await context.close();
  if (problems.length) console.log(`floor lesson ${lesson}: page errors: ${problems.join('; ')}`);
  return record;
}

// The screen a moment after the lesson started, its first tick still to come.
async function keepShot(page, name) {
  await new Promise((resolve) => setTimeout(resolve, 150));
  fs.mkdirSync(shots, { recursive: true });
  fs.writeFileSync(path.join(shots, name), await page.screenshot({ type: 'png' }));
}

// How many pixels of two screenshots differ, and by how much at most, read
// back in a page of their own.
async function comparePictures(browser, a, b) {
  const reader = await browser.newPage();
  const result = await reader.evaluate(async (first, second) => {
    const read = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await read(first), await read(second)];
    if (x.width !== y.width || x.height !== y.height) return null;
    let differing = 0;
    let most = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                         Math.abs(x.data[i + 2] - y.data[i + 2]));
      if (d > 0) ++differing;
      most = Math.max(most, d);
    }
    return { differing, pixels: x.width * x.height, most };
  }, fs.readFileSync(a).toString('base64'), fs.readFileSync(b).toString('base64'));
  await reader.close();
  return result;
}

// The lessons' designed schedules: the intervals their ticks set, had every
// deadline been met (lesson 3 draws them from the class library's generator).
function designedIntervals(lesson) {
  const intervals = [lesson <= 2 ? 500 : 1000];
  let seed = 22695477n + 1n;
  const random = (n) => {
    seed = (seed * ((346n << 32n) + 20021n) + 1n) & ((1n << 64n) - 1n);
    return Number((seed >> 32n) & 0x7FFFFFFFn) % n;
  };
  let step = 0;
  // Whether the panel shows the colour whose turn moves the step on: lesson
  // 1's black (it starts white), lesson 2's and 3's red (they start red),
  // lesson 4's white (it starts red).
  let turns = lesson === 2 || lesson === 3;
  for (;;) {
    let interval = 50;
    if (lesson === 1 || lesson === 2 || lesson === 4) interval = 450 - step;
    if (lesson === 3) interval = random(450) + 1;
    if (lesson === 4) random(height);
    if (lesson === 5) {
      ++step;
      if (step >= height + 200) return intervals;
    } else if ((lesson <= 2 && interval === 10) || (lesson >= 3 && step === 450)) {
      return intervals;
    } else if (lesson === 3 && !turns) {
      turns = true;
    } else {
      if (turns) {
        if (lesson === 3 && step >= 300) random(100);
        ++step;
      }
      turns = !turns;
    }
    intervals.push(interval);
  }
}

function percentile(values, fraction) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.round(fraction * (sorted.length - 1)))];
}
// Of an even count, the mean of the middle two.
function median(values) {
  if (!values.length) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  const half = sorted.length >> 1;
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}

// One run's figures from its record.
function figures(lesson, record) {
  const { ticks, paints } = record;
  const frames = record.frames.filter((_, i) => i % 2 === 0);
  const firstInterval = lesson <= 2 ? 500 : 1000;
  const enabled = ticks[0][0] - firstInterval;
  const last = ticks[ticks.length - 1];
  const designed = designedIntervals(lesson);
  const designedMs = designed.reduce((s, v) => s + v, 0);
  const lateness = ticks.map((t) => t[1] - t[0]);
  // Which frame drew each tick: the first frame painted once the tick had run.
  let p = 0;
  const long = { ticks: 0, byFrame: [0, 0, 0, 0], unpainted: 0, drawnAfter: [] };
  for (let i = 0; i + 1 < ticks.length; ++i) {
    while (p < paints.length && paints[p][2] < i + 1) ++p;
    const phase = ticks[i + 1][0] - ticks[i][0];
    if (phase < FRAME_MS) continue;
    ++long.ticks;
    if (p === paints.length) {
      ++long.unpainted;
      continue;
    }
    const frameTime = paints[p][0];
    // Frames that began after the deadline, up to the one that drew it.
    const deadline = ticks[i][0];
    let k = 0;
    for (const f of frames) if (f > deadline && f <= frameTime + 0.01) ++k;
    ++long.byFrame[Math.min(k, 3)];
    long.drawnAfter.push(paints[p][1] - deadline);
  }
  const intervals = [];
  for (let i = 1; i < frames.length; ++i) intervals.push(frames[i] - frames[i - 1]);
  return {
    ticks: ticks.length,
    designedTicks: designed.length,
    lengthMs: last[1] - enabled,
    nominalMs: last[0] - enabled,
    designedMs,
    latenessP50: median(lateness),
    latenessP99: percentile(lateness, 0.99),
    latenessMax: percentile(lateness, 1),
    handlerP50: median(ticks.map((t) => t[2] - t[1])),
    long,
    firstFrameShare: long.ticks ? (100 * (long.byFrame[0] + long.byFrame[1])) / long.ticks : NaN,
    frameP50: median(intervals),
    frames: frames.length,
    paints: paints.length,
  };
}

function printRun(who, lesson, run, f) {
  const l = f.long;
  console.log(`${who} lesson ${lesson} run ${run}: ticks ${f.ticks} (designed ${f.designedTicks}); length ` +
    `${f.lengthMs.toFixed(3)} ms against nominal ${f.nominalMs.toFixed(3)} (${(f.lengthMs - f.nominalMs).toFixed(3)} ms) ` +
    `and designed ${f.designedMs} (${(f.lengthMs - f.designedMs).toFixed(3)} ms); lateness median ` +
    `${f.latenessP50.toFixed(3)} p99 ${f.latenessP99.toFixed(3)} max ${f.latenessMax.toFixed(3)} ms; tick median ` +
    `${f.handlerP50.toFixed(3)} ms; ticks a frame or more apart ${l.ticks}: drawn in the frame that began before ` +
    `the deadline ${l.byFrame[0]}, the first after it ${l.byFrame[1]}, the second ${l.byFrame[2]}, later ` +
    `${l.byFrame[3]}, never ${l.unpainted}; deadline to drawn median ${median(l.drawnAfter).toFixed(2)} p99 ` +
    `${percentile(l.drawnAfter, 0.99).toFixed(2)} ms; frames ${f.frames}, every ${f.frameP50.toFixed(2)} ms, ` +
    `${f.paints} painted`);
}

function printSummary(summary) {
  if (summary.length) {
    console.log(`== lessons, median of ${runs} runs: the program beside the floor. "first frame": of the ticks a frame ` +
                'or more apart, the share drawn by the first animation frame that began after the deadline (or by ' +
                'an earlier one whose callbacks ran after it), from the frames counted, not clocks read');
    const column = (text, width) => String(text).padStart(width);
    console.log(['lesson', 'length-nominal ms', 'floor', 'diff', 'lateness p99 ms', 'floor', 'first frame %', 'floor',
                 'points'].map((h, i) => column(h, [6, 18, 8, 8, 16, 8, 14, 8, 8][i])).join(' '));
    for (const { lesson, results } of summary) {
      const of = (runner, figure) => median(results[runner].map(figure));
      const error = (runner) => of(runner, (f) => f.lengthMs - f.nominalMs);
      const p99 = (runner) => of(runner, (f) => f.latenessP99);
      const share = (runner) => of(runner, (f) => f.firstFrameShare);
      const fixed = (v, digits) => (Number.isFinite(v) ? v.toFixed(digits) : '-');
      console.log([lesson, fixed(error('program'), 3), fixed(error('floor'), 3), fixed(error('program') - error('floor'), 3),
                   fixed(p99('program'), 3), fixed(p99('floor'), 3), fixed(share('program'), 2), fixed(share('floor'), 2),
                   fixed(share('program') - share('floor'), 2)]
        .map((v, i) => column(v, [6, 18, 8, 8, 16, 8, 14, 8, 8][i])).join(' '));
    }
    // All runs' ticks together, where one tick of a run may be a point.
    for (const { lesson, results } of summary) {
      const pooled = (runner) => {
        const all = results[runner].reduce((sum, f) => ({ first: sum.first + f.long.byFrame[0] + f.long.byFrame[1],
                                                           ticks: sum.ticks + f.long.ticks }), { first: 0, ticks: 0 });
        return `${all.first} of ${all.ticks} (${all.ticks ? ((100 * all.first) / all.ticks).toFixed(2) : '-'} %)`;
      };
      const lengths = (runner) => results[runner].map((f) => (f.lengthMs - f.nominalMs).toFixed(3)).join(' ');
      console.log(`lesson ${lesson}, all runs: drawn by the first frame after the deadline, program ${pooled('program')}, ` +
                  `floor ${pooled('floor')}; length - nominal, ms, program ${lengths('program') || '-'}, floor ` +
                  `${lengths('floor') || '-'}`);
    }
  }
}

const kb = (bytes) => (bytes / 1024).toFixed(1);

// REPLAY=DIR reads the records a run kept (RECORDS=DIR) and prints their
// figures again, with no browser.
if (process.env.REPLAY) {
  const summary = [];
  for (const lesson of lessons) {
    const results = { program: [], floor: [] };
    for (let run = 1; run <= runs; ++run)
      for (const runner of who) {
        const file = path.join(path.resolve(process.env.REPLAY), `${runner}-lesson${lesson}-run${run}.json`);
        if (!fs.existsSync(file)) continue;
        const f = figures(lesson, JSON.parse(fs.readFileSync(file, 'utf8')));
        printRun(runner, lesson, run, f);
        results[runner].push(f);
      }
    summary.push({ lesson, results });
  }
  printSummary(summary);
  process.exit(0);
}

const server = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
});
try {
  console.log(`Chromium ${await browser.version()}, headless; viewport ${width}x${height}`);

  console.log(`== first visit: bytes (gzip -9 bodies; on the wire, headers included) and time to the first frame, ` +
              `${startupRuns} visits of each, interleaved`);
  const visits = { program: [], floor: [] };
  for (let i = 0; i < startupRuns; ++i)
    for (const who of ['program', 'floor']) visits[who].push(await firstVisit(browser, origin, who));
  for (const who of ['program', 'floor'])
    console.log(`${who} files: ` + visits[who][0].files.map((f) => `${f.name} ${f.bytes}`).join(', '));
  const program = visits.program;
  const floor = visits.floor;
  const pBody = median(program.map((v) => v.body));
  const fBody = median(floor.map((v) => v.body));
  const pWire = median(program.map((v) => v.wire));
  const fWire = median(floor.map((v) => v.wire));
  console.log(`bytes: program ${kb(pBody)} KiB bodies, ${kb(pWire)} KiB on the wire; floor ${kb(fBody)} KiB, ` +
              `${kb(fWire)} KiB; ratio ${(pBody / fBody).toFixed(2)} (wire ${(pWire / fWire).toFixed(2)})`);
  // The floor draws the exercise screen, which has no pictures; the
  // launcher, the program's first frame, shows nine.
  const pictures = path.join(here, '..', '..', 'resources', 'pictures');
  const launcherPictures = fs.readdirSync(pictures).filter((f) => f.endsWith('.jpg') && !f.includes('@'))
    .reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(pictures, f)), { level: 9 }).length, 0);
  console.log(`the launcher's nine pictures at 1x, as files (gzip -9): ${kb(launcherPictures)} KiB; the floor with ` +
              `them ${kb(fBody + launcherPictures)} KiB, ratio program / that ${(pBody / (fBody + launcherPictures)).toFixed(2)}`);
  const ready = program.map((v) => v.marks.ready);
  const clickToFrame = program.map((v) => v.marks.frame - v.marks.click);
  const navToFrame = program.map((v) => v.marks.ready + v.marks.frame - v.marks.click);
  const floorFrame = floor.map((v) => v.marks.frame);
  const spread = (values) => `(runs: ${values.map((v) => v.toFixed(1)).join(' ')})`;
  console.log(`program: navigation to the warning's button enabled (faces loaded) median ${median(ready).toFixed(1)} ms ` +
              spread(ready));
  console.log(`program: click on the button to the first frame median ${median(clickToFrame).toFixed(1)} ms ` +
              spread(clickToFrame));
  console.log(`program: the two together (navigation to the first frame, with no wait before the click) median ` +
              `${median(navToFrame).toFixed(1)} ms ${spread(navToFrame)}`);
  console.log(`floor: navigation to the first frame (the exercise screen, faces loaded) median ${median(floorFrame).toFixed(1)} ms ${spread(floorFrame)}`);
  console.log(`ratio program / floor ${(median(navToFrame) / median(floorFrame)).toFixed(2)}`);

  const summary = [];
  for (const lesson of lessons) {
    const lengthMs = designedIntervals(lesson).reduce((s, v) => s + v, 0);
    console.log(`== lesson ${lesson}: ${runs} runs, program then floor (about ${(lengthMs / 1000).toFixed(0)} s each)`);
    const results = { program: [], floor: [] };
    for (let run = 1; run <= runs; ++run) {
      for (const runner of who) {
        const record = runner === 'program' ? await lessonInProgram(browser, origin, lesson, lengthMs)
          : await lessonInFloor(browser, origin, lesson, lengthMs);
        if (records) {
          fs.mkdirSync(records, { recursive: true });
          fs.writeFileSync(path.join(records, `${runner}-lesson${lesson}-run${run}.json`), JSON.stringify(record));
        }
        const f = figures(lesson, record);
        printRun(runner, lesson, run, f);
        results[runner].push(f);
      }
    }
    summary.push({ lesson, results });
    const shown = shots && ['program', 'floor'].map((runner) => path.join(shots, `${runner}-lesson${lesson}.png`));
    if (shown && shown.every((f) => fs.existsSync(f))) {
      const d = await comparePictures(browser, ...shown);
      console.log(d ? `lesson ${lesson} as it starts: ${d.differing} of ${d.pixels} pixels differ between the program ` +
                      `and the floor, by at most ${d.most} of 255 (${shown.join(', ')})` : 'the screenshots differ in size');
    }
  }

  printSummary(summary);
} finally {
  await browser.close();
  server.close();
}
