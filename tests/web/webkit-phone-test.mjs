// The web build in WebKitGTK (Safari's engine) the size of a phone, held
// upright and then turned: a 450 x 844 and an 844 x 390 viewport at two
// device pixels a CSS pixel (GTK's scale of 2, as a browser zoomed to 200 %
// shows it), so the phone's views are shown. Every window's targets at
// least 48 x 48 and on the screen, its texts at least 16 px as drawn; a
// reading page's text scrolled to its last line by the wheel, the page
// turned and scrolled again; a lesson started by presses and left by its
// "X". No error reaches the page.
//   node webkit-phone-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
// The driver and the display server are taken from $WEBKIT_WEBDRIVER and
// $XVFB when set.
import assert from 'node:assert/strict';
import path from 'node:path';
import { FLASH_WARNING, shortfalls, targetPlace, topmostMeasures, topmostTextLeft } from './harness.mjs';
import { runInWebKit, sleep, waitFor } from './webkit-driver.mjs';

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
// The step counters shown (one counts up, one down).
const COUNTERS = `return [...document.querySelectorAll('[aria-live=polite]')].map((e) => e.textContent.trim())
  .filter((t) => /^\\d+$/.test(t)).join(' ')`;
const WATCH_ERRORS = `window.zorvelaProblems = [];
  addEventListener('error', (e) => zorvelaProblems.push('error: ' + e.message + ' at ' + e.filename + ':' + e.lineno));
  addEventListener('unhandledrejection', (e) => zorvelaProblems.push('rejection: ' + String(e.reason)));`;

// A press at the middle of the topmost window's target of this name, its
// content first turned into view by the wheel.
async function press(session, name) {
  for (let turn = 0; turn < 40; ++turn) {
    const place = await waitFor(`"${name}" to press`, () => session.script(`return (${targetPlace})(arguments[0])`, name));
    if (!place.above && !place.below) {
      await session.click(place.middle[0], place.middle[1]);
      return;
    }
    const span = (place.bottom - place.top) / 3;
    await session.send('POST', '/actions', { actions: [{
      type: 'wheel', id: 'wheel', actions: [{ type: 'scroll', x: Math.round(place.x),
        y: Math.round((place.top + place.bottom) / 2), deltaX: 0, deltaY: Math.round(place.below ? span : -span),
        duration: 0, origin: 'viewport' }],
    }] });
    await session.send('DELETE', '/actions');
    await sleep(50);
  }
  throw new Error(`"${name}" could not be turned into view`);
}

const windowCount = (session, n) => waitFor(`${n} windows`, async () => (await session.script(WINDOW_COUNT)) === n);

// The topmost window's text box turned by the wheel over it until its last
// line shows: what of it was left below, and is after.
async function wheelToEnd(session) {
  const left = () => session.script(`return (${topmostTextLeft})()`);
  const first = await left();
  if (!first) return null;
  let now = first;
  for (let i = 0; i < 40 && now.left > 1; ++i) {
    await session.send('POST', '/actions', { actions: [{
      type: 'wheel', id: 'wheel', actions: [{ type: 'scroll', x: Math.round(now.x), y: Math.round(now.y),
                                              deltaX: 0, deltaY: 300, duration: 0, origin: 'viewport' }],
    }] });
    await session.send('DELETE', '/actions');
    await sleep(50);
    now = await left();
  }
  return { overflow: first.left, left: now.left };
}

await runInWebKit('zorvela-webkit-phone', root, shots, async ({ session, origin, server }) => {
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
      if (page === 'Описание программы') {
        assert.ok(scrolled && scrolled.overflow > 0, `${where}: the page's text is longer than the screen`);
        await session.screenshot(`webkit-phone-${name}-reading-page.png`);
        // Turned mid-page: the page covers the turned screen, laid out for
        // it, and scrolls to its end there too. (Not mid-lesson: WebKit
        // leaves full screen when its window is resized, and leaving full
        // screen closes the exercise screen.)
        const turned = size === PORTRAIT ? LANDSCAPE : PORTRAIT;
        await session.fitViewport(turned);
        await waitFor('the page to cover the turned screen', async () => {
          const now = await session.script(MEASURE);
          return now.window.width === turned.width && now.window.height === turned.height;
        });
        await sleep(200);
        const across = await session.script(MEASURE);
        problems.push(...shortfalls(across, `${where} turned, ${page}`));
        const again = await wheelToEnd(session);
        if (again && again.left > 1) problems.push(`${where} turned, ${page}: ${again.left} px of its text left below`);
        await session.screenshot(`webkit-phone-${name}-reading-page-turned.png`);
        await session.fitViewport(size);
        await waitFor('the page to cover the screen again', async () => {
          const now = await session.script(MEASURE);
          return now.window.width === size.width && now.window.height === size.height;
        });
      }
      await press(session, 'Закрыть');
      await windowCount(session, 1);
    }

    // A lesson started by presses, in the phone's alerts.
    await press(session, 'Старт');
    await windowCount(session, 2);
    // WebKit's full screen changes the viewport: the screen is measured
    // once it covers the new one, as it does after any display change.
    const covering = await waitFor('the exercise screen to cover the viewport', async () => {
      const m = await session.script(MEASURE);
      const w = m.window;
      return w.left <= 0 && w.top <= 0 && w.left + w.width >= m.viewport.width - 1 &&
        w.top + w.height >= m.viewport.height - 1 ? m : null;
    });
    problems.push(...shortfalls(covering, `${where} exercise screen`));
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
    const ready = await session.script(COUNTERS);
    await waitFor('the lesson to count', async () => (await session.script(COUNTERS)) !== ready);

    await sleep(300);
    await session.screenshot(`webkit-phone-${name}-lesson.png`);
    problems.push(...shortfalls(await session.script(MEASURE), `${where} the lesson`));
    await press(session, 'X');
    await windowCount(session, 1);

    const errors = await session.script('return window.zorvelaProblems');
    assert.deepEqual(errors, [], `${where}: the page reported errors`);
    console.log(`webkit phone ${where}: every window measured, a page turned, a lesson started and left`);
  }
  for (const p of problems) console.log('SHORT: ' + p);
  assert.equal(problems.length, 0, `${problems.length} shortfalls (SHORT above)`);
  console.log('webkit phone: targets >= 48 px, texts >= 16 px, upright and turned');
}, {
  // Room for the turned window at GTK's scale of 2.
  screen: '2000x2000', env: { GDK_SCALE: '2' },
});
