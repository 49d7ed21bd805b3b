// What the page tests share: the web build served from this machine, Debian's
// headless Chromium at the launcher, and the page read as a screen reader
// reads it: Chromium's accessibility tree (CDP), each node's place on the
// page from the box of its element, and presses as the pointer gives them
// (at the node's place) or as assistive technology gives them (a click on
// the element alone).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.woff2': 'font/woff2', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
                '.json': 'application/json' };

// Serves on 127.0.0.1, at a free port, what `answer(pathname)` gives: a
// file's path, { body, type } for a page made by the test, or null (404).
export function serveWith(answer) {
  const server = http.createServer((request, response) => {
    const found = answer(decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    if (found && typeof found === 'object') {
      response.writeHead(200, { 'Content-Type': found.type });
      response.end(found.body);
      return;
    }
    if (!found || !fs.existsSync(found) || !fs.statSync(found).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(found)] || 'application/octet-stream' });
    fs.createReadStream(found).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A path of the URL as a file below `root`, or null outside it.
export function fileBelow(root, name) {
  const file = path.join(root, name);
  return file.startsWith(root + path.sep) ? file : null;
}

// Serves a folder, its index.html at "/".
export function serve(folder) {
  const root = path.resolve(folder);
  return serveWith((name) => fileBelow(root, name === '/' ? 'index.html' : name));
}

export const HTML_TYPE = TYPES['.html'];

// Chromium's switches that keep a hidden page's timers running at full
// speed, which puppeteer sets unless told not to.
export const BACKGROUND_SWITCHES = ['--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
                                    '--disable-renderer-backgrounding'];

// Debian's Chromium or Firefox ESR (over WebDriver BiDi), headless; no
// browser is downloaded. `throttled` leaves a hidden page's timers to the
// browser, as a person's browser has them.
// `prefs` are Firefox's own preferences.
export function launchBrowser(engine = 'chromium', { throttled = false, prefs = {} } = {}) {
  if (engine === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      extraPrefsFirefox: { 'full-screen-api.warning.timeout': 0, 'full-screen-api.transition-duration.enter': '0 0',
                           'full-screen-api.transition-duration.leave': '0 0', ...prefs },
    });
  }
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
    ignoreDefaultArgs: throttled ? BACKGROUND_SWITCHES : false,
  });
}

// Presses the control whose accessible element has this caption, with the
// pointer at its middle (for engines whose accessibility tree puppeteer
// cannot read).
export async function clickCaption(page, caption, timeout = 10000) {
  const handle = await page.waitForFunction((text) => {
    const found = [...document.querySelectorAll('.zv-a-button, .zv-a-boxbutton, .zv-a-close')]
      .find((e) => e.textContent.replace(/\s+/g, ' ').trim() === text && e.getClientRects().length &&
                   !e.closest('[inert]'));
    if (!found) return null;
    const r = found.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  }, { timeout }, caption);
  const [x, y] = await handle.jsonValue();
  await page.mouse.click(x, y);
}

// Reads the warning and starts the program; resolves once it has drawn.
// `beforeStart(page)` runs while the warning is up, its button enabled.
export async function startProgram(page, origin, beforeStart = null) {
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForSelector('#start:not([disabled])', { timeout: 10000 });
  if (beforeStart) await beforeStart(page);
  await page.click('#start');
  await page.waitForSelector('html[data-zorvela=running]', { timeout: 20000 });
}

// The engine is Chromium unless ZORVELA_BROWSER names Firefox.
export const ENGINE = process.env.ZORVELA_BROWSER || 'chromium';

// The build served and a browser of `engine` launched (with
// launchBrowser's `options`); `run` gets { browser, origin }, the browser
// and the server are closed after it, and the process exits with 1 when it
// throws.
export async function withBrowser(root, run, engine = ENGINE, options = {}) {
  const server = await serve(root);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser(engine, options);
  let failed = false;
  try {
    await run({ browser, origin });
  } catch (error) {
    failed = true;
    console.error(error);
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(failed ? 1 : 0);
}

// The program running in a page, past its warning; `run` gets
// { browser, page, cdp, problems, origin } and the browser is closed after
// it. Exits the process with 1 when `run` throws or the page reported an
// error. Options: the viewport (1024 x 768 unless given), `prepare(page)`,
// run before the page is loaded, and `beforeStart(page)`, while the
// warning is up. `cdp` is null in Firefox (WebDriver BiDi has no
// accessibility tree to read).
export async function withProgram(root, run, options = {}) {
  await withBrowser(root, async ({ browser, origin }) => {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    await page.setViewport(options.viewport || { width: 1024, height: 768, deviceScaleFactor: 1 });
    if (options.prepare) await options.prepare(page);
    await startProgram(page, origin, options.beforeStart);
    let cdp = null;
    if (ENGINE === 'chromium') {
      cdp = await page.createCDPSession();
      await cdp.send('Accessibility.enable');
      await cdp.send('DOM.enable');
    }
    await run({ browser, page, cdp, problems, origin, engine: ENGINE });
    if (problems.length) throw new Error('the page reported errors: ' + problems.join('; '));
  });
}

// ---------------------------------------------------------------- the tree

function property(node, name) {
  const p = (node.properties || []).find((q) => q.name === name);
  return p ? p.value.value : undefined;
}

// The nodes a screen reader is given (ignored ones left out), each as
// { id, parent, children, role, name, description, live, disabled, focused,
//   focusable, backend }.
export async function accessibilityTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map();
  for (const n of nodes) {
    byId.set(n.nodeId, {
      id: n.nodeId, parentId: n.parentId, childIds: n.childIds || [], ignored: !!n.ignored,
      role: n.role && n.role.value, name: (n.name && n.name.value) || '',
      description: (n.description && n.description.value) || '',
      live: property(n, 'live'), disabled: !!property(n, 'disabled'), focused: !!property(n, 'focused'),
      focusable: !!property(n, 'focusable'), modal: property(n, 'modal'), backend: n.backendDOMNodeId,
    });
  }
  const shown = [...byId.values()].filter((n) => !n.ignored);
  for (const n of shown) {
    // Its nearest ancestor a screen reader is given.
    let p = byId.get(n.parentId);
    while (p && p.ignored) p = byId.get(p.parentId);
    n.parent = p || null;
  }
  return shown;
}

export function within(nodes, ancestor) {
  return nodes.filter((n) => {
    for (let p = n.parent; p; p = p.parent) if (p === ancestor) return true;
    return false;
  });
}

// A node by its role and name; runs of spaces count as one, as they are
// read.
export function findNode(nodes, role, name) {
  const spoken = (s) => s.replace(/\s+/g, ' ');
  const found = nodes.filter((n) => n.role === role && spoken(n.name) === spoken(name));
  if (found.length !== 1) {
    const seen = nodes.filter((n) => n.role === role).map((n) => JSON.stringify(n.name)).join(', ');
    throw new Error(`${found.length} nodes "${role}" named ${JSON.stringify(name)}; of that role: ${seen}`);
  }
  return found[0];
}

// Where a node's element lies on the page: its border box, in CSS pixels.
export async function placeOf(cdp, node) {
  const { model } = await cdp.send('DOM.getBoxModel', { backendNodeId: node.backend });
  const q = model.border;
  return { left: q[0], top: q[1], width: model.width, height: model.height };
}

// A press with the pointer at the middle of a node's place: it reaches the
// canvas, as a person's click does.
export async function clickNode(page, cdp, node) {
  const r = await placeOf(cdp, node);
  await page.mouse.click(r.left + r.width / 2, r.top + r.height / 2);
}

// A press as a screen reader gives it: a click event on the element alone,
// with no pointer before it.
export async function activateNode(cdp, node) {
  const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: node.backend });
  await cdp.send('Runtime.callFunctionOn', { objectId: object.objectId, functionDeclaration: 'function () { this.click(); }' });
}

// --------------------------------------------------------------- windows

// The screenshot's pixels, read back in a page of their own.
export async function pixelsOf(browser, png) {
  const reader = await browser.newPage();
  const pixels = await reader.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, data: Array.from(context.getImageData(0, 0, bitmap.width, bitmap.height).data) };
  }, Buffer.from(png).toString('base64'));
  await reader.close();
  return (x, y) => {
    const i = (y * pixels.width + x) * 4;
    return pixels.data.slice(i, i + 3);
  };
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

export async function waitForWindowCount(page, count, timeout = 10000) {
  await page.waitForFunction((n) => [...document.querySelectorAll('.zv-window')]
    .filter((e) => e.style.display !== 'none').length === n, { timeout }, count);
}

export async function waitForBox(page, title, timeout = 10000) {
  await page.waitForFunction((t) => [...document.querySelectorAll('.zv-window[role=alertdialog]')]
    .some((e) => e.style.display !== 'none' && e.dataset.title === t), { timeout }, title);
}

export async function waitForNoBox(page, timeout = 10000) {
  await page.waitForFunction(() => ![...document.querySelectorAll('.zv-window[role=alertdialog]')]
    .some((e) => e.style.display !== 'none'), { timeout });
}

// Polls the accessibility tree until `test(nodes)` gives a value.
export async function untilTree(cdp, test, what, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = test(await accessibilityTree(cdp));
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function saveShot(folder, name, png) {
  if (folder) fs.writeFileSync(path.join(folder, name), png);
}

// ------------------------------------------------- the flash warning

export const FLASH_WARNING = 'Внимание: вспышки света';

export async function waitForFlashWarning(page, timeout = 10000) {
  await page.waitForFunction((t) => [...document.querySelectorAll('.zv-window')]
    .some((e) => e.style.display !== 'none' && e.dataset.title === t), { timeout }, FLASH_WARNING);
}

// The photosensitivity warning before a run's first lesson, once it shows,
// read and taken with Enter; resolves once it is gone.
export async function takeFlashWarning(page, timeout = 10000) {
  await waitForFlashWarning(page, timeout);
  await pause(100);
  await page.keyboard.press('Enter');
  await page.waitForFunction((t) => ![...document.querySelectorAll('.zv-window')]
    .some((e) => e.style.display !== 'none' && e.dataset.title === t), { timeout }, FLASH_WARNING);
}

// ------------------------------------------------- sizes as a person sees them

// A phone in the hand, as Chromium emulates one: `width` x `height` CSS
// pixels at 3 device pixels each, touch only.
export function phoneViewport(width, height, deviceScaleFactor = 3) {
  return { width, height, deviceScaleFactor, isMobile: true, hasTouch: true, isLandscape: width > height };
}

// The topmost window shown, as the person sees it: its title; its targets
// (the accessible elements a finger presses: the controls' buttons, a
// box's buttons, the close box), each by its name with its box in CSS
// pixels as shown (any scaling of the desktop included); its texts to read
// (the text boxes), each with its font's size as drawn; and the viewport.
// A window whose close box has no element of its own gives the box as its
// frame draws it (16 x 14 of its pixels, scaled as it is).
export function measureTopmost(page) {
  return page.evaluate(`(${topmostMeasures})()`);
}

// The same, run in the page (its source is given to engines driven over
// WebDriver: `return (${topmostMeasures})()`).
export function topmostMeasures() {
  {
    const shown = [...document.querySelectorAll('.zv-window')].filter((e) => e.style.display !== 'none');
    const top = shown.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex))[0];
    if (!top) return null;
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    };
    // CSS pixels as shown per layout pixel of the element.
    const scaleOf = (e) => (e.offsetWidth ? e.getBoundingClientRect().width / e.offsetWidth : 1);
    const visible = (e) => e.style.display !== 'none' && e.getClientRects().length > 0;
    const targets = [...top.querySelectorAll('.zv-a-button, .zv-a-boxbutton, .zv-a-close')].filter(visible)
      .map((e) => ({ name: (e.getAttribute('aria-label') || e.textContent).replace(/\s+/g, ' ').trim(), ...box(e) }));
    // The text boxes, and a message box's text (drawn on the canvas, its
    // element in the drawn face at its place).
    const texts = [...top.querySelectorAll('.zv-text, .zv-a-text')].filter(visible).map((e) => ({
      name: e.getAttribute('aria-label') || '',
      px: parseFloat(getComputedStyle(e).fontSize) * scaleOf(e),
      ...box(e),
    }));
    // A copy: WebDriver BiDi gives an object met twice only once.
    const closeTarget = targets.find((t) => t.name === 'Закрыть');
    let close = closeTarget ? { ...closeTarget } : null;
    if (!close) {
      // The desktop frame's close box: 16 x 14, 5 in from the right, 6 down.
      const r = top.getBoundingClientRect();
      const s = r.width / top.offsetWidth;
      const covers = r.left <= 0 && r.top <= 0 && r.right >= innerWidth - 1 && r.bottom >= innerHeight - 1;
      if (!covers) close = { name: 'Закрыть', left: r.right - 21 * s, top: r.top + 6 * s, width: 16 * s, height: 14 * s,
                             drawn: true };
    }
    // A window whose content a finger's drag scrolls (a phone's page).
    const scrolls = top.querySelector('canvas').style.touchAction === 'pinch-zoom';
    return { title: top.dataset.title, role: top.getAttribute('role'), window: box(top), targets, texts, close,
             scrolls, viewport: { width: innerWidth, height: innerHeight } };
  }
}

// The topmost window's text box: how much of it lies below what shows (the
// window's bottom, the screen's, or its own box where it scrolls itself),
// in CSS pixels, and where a swipe over it goes from and to. Run in the page.
export function topmostTextLeft() {
  const shown = [...document.querySelectorAll('.zv-window')].filter((e) => e.style.display !== 'none');
  const top = shown.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex))[0];
  const e = top && [...top.querySelectorAll('.zv-text')].find((t) => t.style.display !== 'none');
  if (!e) return null;
  const r = e.getBoundingClientRect();
  const w = top.getBoundingClientRect();
  const bottom = Math.min(w.bottom, innerHeight);
  return { left: Math.max(0, r.bottom - bottom) + (e.scrollHeight - e.clientHeight - e.scrollTop),
           x: r.left + r.width / 2, y: (Math.max(r.top, w.top) + Math.min(r.bottom, bottom)) / 2,
           from: Math.min(r.bottom, bottom) - 30, to: Math.max(r.top, w.top) + 30 };
}

// What a finger presses on a phone, at least, and a text to read (CSS px).
export const MIN_TARGET = 48;
export const MIN_TEXT = 16;
export const rounded = (v) => Math.round(v * 10) / 10;
export const sizeOf = (r) => `${rounded(r.width)}x${rounded(r.height)}`;

// Why a window's measures fall short on a phone, one line each: a target
// smaller than a finger, off the screen or over another; a text too small.
export function shortfalls(m, where) {
  const found = [];
  for (const t of [...m.targets, ...(m.close && m.close.drawn ? [m.close] : [])]) {
    if (t.width < MIN_TARGET - 0.01 || t.height < MIN_TARGET - 0.01)
      found.push(`${where}: "${t.name}" is ${sizeOf(t)}, under ${MIN_TARGET} x ${MIN_TARGET}`);
    // Off the screen across, or down where no drag brings it into view.
    if (t.left < -0.5 || t.left + t.width > m.viewport.width + 0.5 ||
        (!m.scrolls && (t.top < -0.5 || t.top + t.height > m.viewport.height + 0.5)))
      found.push(`${where}: "${t.name}" lies off the screen at ${JSON.stringify(t)}`);
  }
  // No target lies over another: a finger would press both.
  for (let i = 0; i < m.targets.length; ++i)
    for (let j = i + 1; j < m.targets.length; ++j) {
      const a = m.targets[i], b = m.targets[j];
      const across = Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left);
      const down = Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top);
      if (across > 0.5 && down > 0.5) found.push(`${where}: "${a.name}" and "${b.name}" overlap`);
    }
  for (const t of m.texts)
    if (t.px < MIN_TEXT - 0.01) found.push(`${where}: the text "${t.name}" is drawn at ${rounded(t.px)} px`);
  return found;
}

// Where the topmost window's target of this name lies, and whether it shows:
// its middle; above or below what shows of the window's content (inside the
// window, the screen and every element it lies in: a scrolled box's clips
// it); the shown part's top and bottom and the window's middle across.
// Run in the page; null while there is no such target.
export function targetPlace(wanted) {
  const shown = [...document.querySelectorAll('.zv-window')].filter((e) => e.style.display !== 'none');
  const top = shown.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex))[0];
  if (!top || top.inert) return null;
  const found = [...top.querySelectorAll('.zv-a-button, .zv-a-boxbutton, .zv-a-close')].find((e) =>
    (e.getAttribute('aria-label') || e.textContent).replace(/\s+/g, ' ').trim() === wanted && e.getClientRects().length);
  if (!found) return null;
  const r = found.getBoundingClientRect();
  const w = top.getBoundingClientRect();
  let clipTop = Math.max(0, w.top), clipBottom = Math.min(innerHeight, w.bottom);
  for (let e = found.parentElement; e && e !== top; e = e.parentElement) {
    const p = e.getBoundingClientRect();
    clipTop = Math.max(clipTop, p.top);
    clipBottom = Math.min(clipBottom, p.bottom);
  }
  return { middle: [r.left + r.width / 2, r.top + r.height / 2], above: r.top < clipTop - 0.5,
           below: r.bottom > clipBottom + 0.5, x: w.left + w.width / 2, top: clipTop, bottom: clipBottom };
}

// A tap at the middle of the topmost window's target of this name, the
// window's content first dragged by a finger until the target is in view;
// with `mouse`, a click, the content turned into view by the wheel.
export async function tapTarget(page, name, timeout = 10000, { mouse = false } = {}) {
  for (let swipe = 0; swipe < 40; ++swipe) {
    const place = await page.evaluate(`(${targetPlace})(${JSON.stringify(name)})`);
    if (!place || (!place.above && !place.below)) break;
    if (swipe === 39) throw new Error(`"${name}" could not be brought into view: ${JSON.stringify(place)}`);
    // A third of the window's height at a time, from its lower part up
    // (content further down) or the other way.
    const span = (place.bottom - place.top) / 3;
    const from = place.below ? place.bottom - span / 2 : place.top + span * 1.5;
    if (mouse) {
      await page.mouse.move(Math.round(place.x), Math.round(from));
      await page.mouse.wheel({ deltaY: Math.round(place.below ? span : -span) });
      await pause(50);
      continue;
    }
    const cdp = await page.target().createCDPSession();
    await cdp.send('Input.synthesizeScrollGesture', { x: Math.round(place.x), y: Math.round(from),
      yDistance: Math.round(place.below ? -span : span), gestureSourceType: 'touch', speed: 3000 });
    await cdp.detach();
  }
  const handle = await page.waitForFunction(`(${targetPlace})(${JSON.stringify(name)})?.middle`, { timeout });
  const [x, y] = await handle.jsonValue();
  if (mouse) await page.mouse.click(x, y);
  else await page.touchscreen.tap(x, y);
}

export async function waitForTopmost(page, title, timeout = 10000) {
  await page.waitForFunction((t) => {
    const shown = [...document.querySelectorAll('.zv-window')].filter((e) => e.style.display !== 'none');
    const top = shown.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex))[0];
    return top && top.dataset.title === t;
  }, { timeout }, title);
}

// ------------------------------------------------------------------- axe

const AXE = path.join(path.dirname(new URL(import.meta.url).pathname), 'node_modules', 'axe-core', 'axe.min.js');

// axe-core's audit of the page as it is now, WCAG 2.2 A and AA and its
// best practices: the serious and critical violations, each as its rule,
// impact and the elements it found (their names).
export async function seriousViolations(page) {
  if (!await page.evaluate(() => typeof window.axe === 'object')) await page.addScriptTag({ path: AXE });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
      resultTypes: ['violations'],
    });
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => ({
      rule: v.id, impact: v.impact,
      nodes: v.nodes.slice(0, 4).map((n) => n.target.join(' ') + (n.failureSummary ? ': ' + n.failureSummary.split('\n')[1] : '')),
    }));
  });
}
