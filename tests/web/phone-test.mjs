// The web build on a phone, emulated in Debian's headless Chromium: an
// 844 x 390 screen at 3 device pixels a CSS pixel, touch only. Every window
// covers the screen in CSS pixels as they are (nothing scaled down), drawn
// at the device's ratio; taps press its buttons and its bar's close
// control; "Старт" covers the screen, asks for full screen and a wake lock;
// a lesson started by taps goes on while the phone turns, the exercise
// screen covering the turned screen; the back button closes the topmost
// window without leaving the page, and leaving full screen closes the
// exercise screen. With ZORVELA_BROWSER=firefox in Firefox ESR, whose
// headless screen MOZ_HEADLESS_WIDTH and MOZ_HEADLESS_HEIGHT make the
// phone's at 3x, with a mouse (there the phone does not turn in full
// screen).
//   node phone-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  FLASH_WARNING, measureTopmost, pause, phoneViewport, shownWindows, tapTarget, waitForFlashWarning,
  waitForWindowCount, withProgram,
} from './harness.mjs';
import { decodePng } from './webkit-driver.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const LANDSCAPE = phoneViewport(844, 390);
const PORTRAIT = phoneViewport(390, 844);
// The launcher's outer size on a desktop, in the layouts' pixels.
const LAUNCHER = { width: 808, height: 634 };

// The launcher of a desktop lies whole on the screen, centred, scaled down
// as one piece where it must be, and then fills most of the screen one way.
function assertFitsWhole(launcher, screen) {
  const what = JSON.stringify(launcher) + ' on ' + screen.width + ' x ' + screen.height;
  const scale = launcher.width / LAUNCHER.width;
  assert.ok(scale <= 1 && Math.abs(launcher.height - LAUNCHER.height * scale) < 1, 'scaled as one piece: ' + what);
  assert.ok(launcher.left >= 0 && launcher.top >= 0 && launcher.left + launcher.width <= screen.width + 0.5 &&
            launcher.top + launcher.height <= screen.height + 0.5, 'whole on the screen: ' + what);
  assert.ok(Math.abs(launcher.left + launcher.width / 2 - screen.width / 2) <= 1, 'centred across: ' + what);
  assert.ok(Math.abs(scale - 1) < 1e-6 || launcher.width >= 0.9 * screen.width || launcher.height >= 0.9 * screen.height,
            'scaled down no more than it needs: ' + what);
}

// A window of a phone covers its screen in CSS pixels as they are.
function assertCovers(window, screen, what) {
  assert.deepEqual([window.left, window.top, window.width, window.height], [0, 0, screen.width, screen.height],
                   `${what} covers the ${screen.width} x ${screen.height} screen: ${JSON.stringify(window)}`);
}

// A screenshot's pixels, read here (a page of their own would hide the
// program's, and Firefox then holds its frames).
function pixelsIn(png) {
  const { at } = decodePng(Buffer.from(png));
  return at;
}

async function shot(page, name) {
  if (shots) fs.writeFileSync(path.join(shots, name), await page.screenshot({ type: 'png' }));
}

// What the page asks of the screen wake lock, and how it went.
function recordWakeLocks() {
  window.wakeLocks = [];
  if (!navigator.wakeLock) return;
  const request = navigator.wakeLock.request.bind(navigator.wakeLock);
  navigator.wakeLock.request = (type) => {
    const entry = { type, state: 'asked' };
    window.wakeLocks.push(entry);
    return request(type).then((lock) => {
      entry.state = 'held';
      lock.addEventListener('release', () => { entry.state = 'released'; });
      return lock;
    }, (error) => { entry.state = 'refused: ' + error.name; throw error; });
  };
}

// The step counters the exercise screen shows (one counts up, one down).
const COUNTERS = () => [...document.querySelectorAll('[aria-live=polite]')].map((e) => e.textContent.trim())
  .filter((t) => /^\d+$/.test(t)).join(' ');

await withProgram(root, async ({ page, engine }) => {
  // A finger's phone gets the phone's views, and so does a mouse's at a
  // phone's size zoomed in (Firefox's headless screen at 3x); pressed by
  // taps or clicks, the content first brought into view.
  const touch = await page.evaluate(() => matchMedia('(pointer: coarse)').matches);
  const phone = touch || await page.evaluate(() => devicePixelRatio >= 1.5 && Math.min(innerWidth, innerHeight) < 600);
  const tap = (name) => tapTarget(page, name, 10000, { mouse: !touch });
  let windows = await shownWindows(page);
  assert.equal(windows.length, 1);
  let launcher = windows[0];
  if (phone) {
    assertCovers(launcher, LANDSCAPE, 'the launcher');
    // Its canvas has a device pixel for every one of the screen's.
    const backing = await page.$eval('.zv-window[style*="block"] canvas', (c) => [c.width, c.height]);
    assert.deepEqual(backing, [844 * 3, 390 * 3], 'the canvas is drawn at the device ratio');
  } else {
    assertFitsWhole(launcher, LANDSCAPE);
  }
  // Two fingers may zoom the launcher in; a finger's drag is the
  // program's (it scrolls a phone's page), the browser's on a desktop.
  assert.equal(await page.$eval('.zv-window[style*="block"] canvas', (c) => c.style.touchAction),
               phone ? 'pinch-zoom' : 'manipulation');
  await pause(300);
  await shot(page, 'web-phone-launcher.png');

  // A tap opens a reading page over the whole screen; the back button
  // closes it and the page stays, the program running; so does a tap on its
  // bar's close control.
  await tap('Курс 1 - описание');
  await waitForWindowCount(page, 2);
  windows = await shownWindows(page);
  const reading = windows[1];
  if (phone) assertCovers(reading, LANDSCAPE, 'the reading page');
  else assert.ok(reading.left >= 0 && reading.left + reading.width <= LANDSCAPE.width + 0.5 && reading.top >= 0 &&
                 reading.top + reading.height <= LANDSCAPE.height + 0.5, 'the page fits whole: ' + JSON.stringify(reading));
  const url = page.url();
  await page.evaluate(() => history.back());
  await waitForWindowCount(page, 1);
  assert.equal(page.url(), url);
  assert.equal(await page.$eval('html', (e) => e.dataset.zorvela), 'running');
  if (phone) {
    await tap('Курс 2 - описание');
    await waitForWindowCount(page, 2);
    const m = await measureTopmost(page);
    assert.ok(m.close && !m.close.drawn && m.close.width >= 48 && m.close.height >= 48,
              'the bar\'s close control, a finger\'s target: ' + JSON.stringify(m.close));
    await tap('Закрыть');
    await waitForWindowCount(page, 1);
    // The launcher is the active window again: its bar says so.
    await pause(300);
    const pixel = pixelsIn(await page.screenshot({ type: 'png' }));
    assert.deepEqual(pixel(200 * 3, 10 * 3), [0, 84, 166], 'the launcher\'s bar drawn active once the page is closed');
  }

  // "Старт": the exercise screen covers the whole screen, in full screen,
  // with the screen kept awake; it takes every touch itself.
  await tap('Старт');
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')].some((e) => {
    const r = e.getBoundingClientRect();
    return e.style.display !== 'none' && Math.abs(r.width - innerWidth) < 1 && Math.abs(r.height - innerHeight) < 1;
  }), { timeout: 10000 });
  windows = await shownWindows(page);
  const exercise = windows[windows.length - 1];
  // Its layout pixels are whole ones: it may reach past the screen's edge
  // by less than a pixel, never fall short of it.
  assert.deepEqual([exercise.left, exercise.top], [0, 0]);
  assert.ok(exercise.width >= 844 - 0.01 && exercise.width < 845 && exercise.height >= 390 - 0.01 &&
            exercise.height < 391, JSON.stringify(exercise));
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: 5000 });
  await page.waitForFunction(() => window.wakeLocks.length > 0 && window.wakeLocks[0].state !== 'asked',
                             { timeout: 5000 });
  assert.deepEqual(await page.evaluate(() => window.wakeLocks.map((l) => [l.type, l.state])), [['screen', 'held']]);
  const exerciseCanvas = await page.$$eval('.zv-window', (elements) =>
    elements.filter((e) => e.style.display !== 'none').map((e) => e.querySelector('canvas').style.touchAction));
  assert.equal(exerciseCanvas[exerciseCanvas.length - 1], 'none');

  // "Занятие N 1", the photosensitivity warning taken by a tap on its
  // button, its question and its get-ready box answered by taps; the
  // lesson runs.
  await tap('Занятие N 1');
  await waitForFlashWarning(page);
  await pause(200);
  assert.equal((await shownWindows(page)).pop().title, FLASH_WARNING);
  await shot(page, 'web-phone-flash-warning.png');
  assert.equal(await page.$$eval('.zv-window[role=alertdialog]', (e) => e.length), 0, 'a question came with the warning');
  await tap('Понятно, начать занятие');
  await page.waitForSelector('.zv-window[role=alertdialog][style*="block"]', { timeout: 10000 });
  await pause(200);
  if (phone) {
    // A phone's alert: its face under its bar is its own, not what lies
    // beneath, and it is at most the screen's width less 32 px.
    const box = await measureTopmost(page);
    assert.ok(box.window.width <= 844 - 32, 'the alert\'s width: ' + JSON.stringify(box.window));
    const pixel = pixelsIn(await page.screenshot({ type: 'png' }));
    const [x, y] = [box.window.left + 6, box.window.top + box.window.height - 6].map((v) => Math.round(v * 3));
    assert.deepEqual(pixel(x, y), [240, 240, 240], 'the alert\'s face');
    await shot(page, 'web-phone-message-box.png');
  }
  await tap('Yes');
  await page.waitForFunction(() => document.querySelectorAll('.zv-window[role=alertdialog]').length === 1 &&
    document.querySelector('.zv-window[role=alertdialog]').dataset.title !== 'Confirm', { timeout: 10000 });
  await pause(200);
  await tap('OK');
  await page.waitForFunction(() => !document.querySelector('.zv-window[role=alertdialog]'), { timeout: 10000 });
  const started = await page.evaluate(COUNTERS);
  await page.waitForFunction(`(${COUNTERS})() !== ${JSON.stringify(started)}`, { timeout: 10000 });
  await shot(page, 'web-phone-lesson.png');

  // The phone turns mid-lesson: the exercise screen covers the turned
  // screen, its "X" on it, and the lesson goes on. (Not in Firefox, whose
  // full screen is its headless screen, which WebDriver BiDi cannot turn:
  // setting the viewport in full screen closes the tab.)
  if (engine !== 'firefox') {
    const before = await page.evaluate(COUNTERS);
    await page.setViewport(PORTRAIT);
    await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')].some((e) => {
      const r = e.getBoundingClientRect();
      return e.style.display !== 'none' && Math.abs(r.width - innerWidth) < 1 && Math.abs(r.height - innerHeight) < 1 &&
             innerWidth === 390;
    }), { timeout: 10000 });
    await page.waitForFunction(`(${COUNTERS})() !== ${JSON.stringify(before)}`, { timeout: 10000 });
    await pause(300);
    await shot(page, 'web-phone-lesson-portrait.png');
    const turned = await measureTopmost(page);
    const x = turned.targets.find((t) => t.name === 'X');
    assert.ok(x && x.left >= 0 && x.top >= 0 && x.left + x.width <= 390 + 0.5 && x.top + x.height <= 844 + 0.5,
              '"X" on the turned screen: ' + JSON.stringify(x));
    windows = await shownWindows(page);
    launcher = windows[0];
    // The launcher under it covers the turned screen too.
    if (phone) assertCovers(launcher, PORTRAIT, 'the launcher, turned');
    else assertFitsWhole(launcher, PORTRAIT);
  }

  // The back button closes the exercise screen mid-lesson, the wake lock
  // and full screen go with it, and the page stays.
  await page.evaluate(() => history.back());
  await waitForWindowCount(page, 1);
  assert.equal(page.url(), url);
  await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
  await page.waitForFunction(() => window.wakeLocks.every((l) => l.state === 'released'), { timeout: 5000 });

  // Leaving full screen by the browser's own means closes it too.
  await page.setViewport(LANDSCAPE);
  await pause(300);
  await tap('Старт');
  await waitForWindowCount(page, 2);
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: 5000 });
  await page.evaluate(() => document.exitFullscreen());
  await waitForWindowCount(page, 1);
  // No history entry is left behind for a window that is gone (going back
  // in history is itself asynchronous).
  await page.waitForFunction(() => history.state === null, { timeout: 5000 })
    .catch(async () => assert.equal(await page.evaluate(() => history.state), null));

  // From the smallest phone up, either way round, the launcher and a
  // reading page over it cover the screen; a window keeps the view it was
  // made with, so on a screen as large as a tablet's the phone's launcher
  // covers it still, and a page opened there is a desktop's, fitted whole.
  for (const [width, height] of [[320, 568], [568, 320], [360, 640], [768, 1024], [1280, 800]]) {
    await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.waitForFunction((w) => innerWidth === w, { timeout: 5000 }, width);
    await pause(200);
    const screen = { width, height };
    launcher = (await shownWindows(page))[0];
    if (phone) assertCovers(launcher, screen, 'the launcher');
    else assertFitsWhole(launcher, screen);
    await tap('Курс 1 - описание');
    await waitForWindowCount(page, 2);
    const over = (await shownWindows(page))[1];
    // A window made now reads the views of the screen as it is now.
    if (phone && Math.min(width, height) < 600) assertCovers(over, screen, 'the reading page');
    else assert.ok(over.left >= 0 && over.top >= 0 && over.left + over.width <= width + 0.5 &&
                   over.top + over.height <= height + 0.5 && (over.width < width - 1 || over.height < height - 1),
                   `the page on ${width} x ${height}, a desktop's, whole: ` + JSON.stringify(over));
    await page.evaluate(() => history.back());
    await waitForWindowCount(page, 1);
  }

  console.log(`phone (${engine}): ${phone ? 'every window covers the screen 1:1' : 'the desktop fits'}, taps press, ` +
              `a lesson goes on ${engine === 'firefox' ? '' : 'as the phone turns'}, ` +
              'and back and leaving full screen close the topmost window');
}, { viewport: LANDSCAPE, prepare: (page) => page.evaluateOnNewDocument(recordWakeLocks) });
