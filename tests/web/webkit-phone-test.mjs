// The web build in WebKitGTK (Safari's engine) the size of a phone, held
// upright and then turned: a 450 x 844 and an 844 x 390 viewport at two
// device pixels a CSS pixel (GTK's scale of 2, as a browser zoomed to 200 %
// shows it), so the phone's views are shown. Every window's targets at
// least 48 x 48 and on the screen, its texts at least 16 px as drawn; a
// reading page's text scrolled to its last line by the wheel; a lesson
// started by presses, turned mid-lesson (the exercise screen covers the
// turned screen and the lesson goes on) and left by its "X". No error
// reaches the page.
//   node webkit-phone-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
// The driver and the display server are taken from $WEBKIT_WEBDRIVER and
// $XVFB when set.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { FLASH_WARNING, serve, shortfalls, topmostMeasures } from './harness.mjs';
import { Session, sleep, startDisplay, startDriver, stop, waitFor } from './webkit-driver.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
// MiniBrowser's window is no narrower than 447 CSS pixels here (its tool
// bar): the narrowest phone held upright that it shows.
const PORTRAIT = { width: 450, height: 844 };
const LANDSCAPE = { width: 844, height: 390 };
const PAGES = ['Курс 1 - описание', 'Описание программы', 'Инструкция по использованию', 'About'];

const MEASURE = `return (${topmostMeasures})()`;
const TOPMOST = `const shown = [...document.querySelectorAll('.zv-window')].filter((e) => e.style.display !== 'none');
  const top = shown.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex))[0];`;
const WINDOW_COUNT = `return [...document.querySelectorAll('.zv-window')].filter((e) => e.style.display !== 'none').length`;
const COUNTER = `return Math.max(-1, ...[...document.querySelectorAll('[aria-live=polite]')]
  .map((e) => e.textContent.trim()).filter((t) => /^\\d+$/.test(t)).map(Number))`;
const WATCH_ERRORS = `window.zorvelaProblems = [];
  addEventListener('error', (e) => zorvelaProblems.push('error: ' + e.message + ' at ' + e.filename + ':' + e.lineno));
  addEventListener('unhandledrejection', (e) => zorvelaProblems.push('rejection: ' + String(e.reason)));`;

// A press at the middle of the topmost window's target of this name.
async function press(session, name) {
  const at = await waitFor(`"${name}" to press`, () => session.script(`${TOPMOST}
    if (!top || top.inert) return null;
    const found = [...top.querySelectorAll('.zv-a-button, .zv-a-boxbutton, .zv-a-close')].find((e) =>
      (e.getAttribute('aria-label') || e.textContent).replace(/\\s+/g, ' ').trim() === arguments[0] &&
      e.getClientRects().length);
    if (!found) return null;
    const r = found.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];`, name));
  await session.click(at[0], at[1]);
}

const windowCount = (session, n) => waitFor(`${n} windows`, async () => (await session.script(WINDOW_COUNT)) === n);

// The topmost window's text box turned by the wheel over it until its last
// line shows: what is left of it below its box.
async function wheelToEnd(session) {
  const text = await session.script(`${TOPMOST}
    const e = [...top.querySelectorAll('.zv-text')].find((t) => t.style.display !== 'none');
    if (!e) return null;
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, overflow: e.scrollHeight - e.clientHeight };`);
  if (!text) return null;
  const left = () => session.script(`${TOPMOST}
    const e = [...top.querySelectorAll('.zv-text')].find((t) => t.style.display !== 'none');
    return e.scrollHeight - e.clientHeight - e.scrollTop;`);
  for (let i = 0; i < 40 && (await left()) > 1; ++i) {
    await session.send('POST', '/actions', { actions: [{
      type: 'wheel', id: 'wheel', actions: [{ type: 'scroll', x: Math.round(text.x), y: Math.round(text.y),
                                              deltaX: 0, deltaY: 400, duration: 0, origin: 'viewport' }],
    }] });
    await session.send('DELETE', '/actions');
    await sleep(50);
  }
  return { overflow: text.overflow, left: await left() };
}

const children = [];
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvela-webkit-phone-'));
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
  // Room for the turned window at GTK's scale of 2.
  const { xvfb, display } = await startDisplay('2000x2000');
  children.push(xvfb);
  const { driver, port } = await startDriver(display, home, { GDK_SCALE: '2' });
  children.push(driver);
  session = await Session.open(port, shots);
  console.log(`${session.capabilities.browserName} ${session.capabilities.browserVersion} on ${display}`);
  const problems = [];

  for (const [size, name] of [[PORTRAIT, 'portrait'], [LANDSCAPE, 'landscape']]) {
    await session.fitViewport(size);
    await session.go(`${origin}/`);
    const [, , ratio] = await session.viewport();
    assert.equal(ratio, 2, 'two device pixels a CSS pixel');
    await session.script(WATCH_ERRORS);
    const start = await session.find('#start');
    await waitFor('the warning\'s button to be enabled', () => session.element(start, 'enabled'));
    await session.clickElement(start);
    await waitFor('the program to draw', () => session.script(
      'return document.documentElement.dataset.zorvela === "running"'), 30000);
    await sleep(300);
    const where = `${size.width}x${size.height}`;
    const launcher = await session.script(MEASURE);
    assert.deepEqual([launcher.window.left, launcher.window.top, launcher.window.width, launcher.window.height],
                     [0, 0, size.width, size.height], `${where}: the launcher covers the screen`);
    problems.push(...shortfalls(launcher, `${where} launcher`));
    await session.screenshot(`webkit-phone-${name}-launcher.png`);

    for (const page of PAGES) {
      await press(session, page);
      await windowCount(session, 2);
      await sleep(150);
      const m = await session.script(MEASURE);
      problems.push(...shortfalls(m, `${where} ${page}`));
      const scrolled = await wheelToEnd(session);
      if (scrolled && scrolled.left > 1) problems.push(`${where} ${page}: ${scrolled.left} px of its text left below`);
      if (page === PAGES[0]) {
        assert.ok(scrolled && scrolled.overflow > 0, `${where}: the page's text is longer than its box`);
        await session.screenshot(`webkit-phone-${name}-reading-page.png`);
      }
      await press(session, 'Закрыть');
      await windowCount(session, 1);
    }

    // A lesson started by presses, in the phone's alerts.
    await press(session, 'Старт');
    await windowCount(session, 2);
    await sleep(200);
    problems.push(...shortfalls(await session.script(MEASURE), `${where} exercise screen`));
    await press(session, 'Занятие N 1');
    await waitFor('the warning', async () => (await session.script(MEASURE)).title === FLASH_WARNING);
    await sleep(200);
    problems.push(...shortfalls(await session.script(MEASURE), `${where} flash warning`));
    await press(session, 'Понятно, начать занятие');
    await waitFor('the question', async () => (await session.script(MEASURE)).role === 'alertdialog');
    await sleep(200);
    const box = await session.script(MEASURE);
    problems.push(...shortfalls(box, `${where} message box`));
    assert.ok(box.window.width <= size.width - 32 + 0.5, `${where}: the box is ${box.window.width} px wide`);
    await session.screenshot(`webkit-phone-${name}-message-box.png`);
    await press(session, 'Yes');
    await waitFor('the get-ready box', async () => {
      const m = await session.script(MEASURE);
      return m.role === 'alertdialog' && m.targets.some((t) => t.name === 'OK');
    });
    await press(session, 'OK');
    await waitFor('the lesson to count', async () => (await session.script(COUNTER)) > 0);

    // Turned mid-lesson: the exercise screen covers the turned screen, and
    // the lesson goes on.
    const turned = size === PORTRAIT ? LANDSCAPE : PORTRAIT;
    const before = await session.script(COUNTER);
    await session.fitViewport(turned);
    await waitFor('the exercise screen to cover the turned screen', async () => {
      const m = await session.script(MEASURE);
      return m.window.width === turned.width && m.window.height === turned.height;
    });
    await waitFor('the lesson to go on', async () => (await session.script(COUNTER)) > before);
    await sleep(200);
    await session.screenshot(`webkit-phone-${name}-turned-lesson.png`);
    const exercise = await session.script(MEASURE);
    problems.push(...shortfalls(exercise, `${where} turned, the lesson`));
    await press(session, 'X');
    await windowCount(session, 1);

    const errors = await session.script('return window.zorvelaProblems');
    assert.deepEqual(errors, [], `${where}: the page reported errors`);
    console.log(`webkit phone ${where}: every window measured, a lesson started, turned and left`);
  }
  for (const p of problems) console.log('SHORT: ' + p);
  assert.equal(problems.length, 0, `${problems.length} shortfalls (SHORT above)`);
  console.log('webkit phone: targets >= 48 px, texts >= 16 px, upright and turned');
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  if (session) await session.close().catch(() => {});
  for (const child of children.reverse()) await stop(child);
  if (server) server.close();
  fs.rmSync(home, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
