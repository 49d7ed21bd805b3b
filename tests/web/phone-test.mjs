// The web build on a phone, emulated in Debian's headless Chromium: an
// 844 x 390 screen at 3 device pixels a CSS pixel, touch only. The launcher
// is scaled to fit whole and drawn at the device's ratio; taps press its
// buttons; "Старт" covers the screen, asks for full screen and a wake lock,
// and covers it still when the phone turns; the back button closes the
// topmost window without leaving the page, and leaving full screen closes
// the exercise screen. With ZORVELA_BROWSER=firefox in Firefox ESR, whose
// headless screen MOZ_HEADLESS_WIDTH and MOZ_HEADLESS_HEIGHT make the
// phone's (there the phone does not turn in full screen).
//   node phone-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  FLASH_WARNING, pause, shownWindows, waitForFlashWarning, waitForWindowCount, withProgram,
} from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const LANDSCAPE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The launcher's outer size, and where its buttons lie in it (frame
// included), in the layouts' pixels.
const LAUNCHER = { width: 808, height: 634 };
const START_BUTTON = [3 + 24 + 52, 25 + 244 + 10];
const FIRST_PAGE_BUTTON = [3 + 68, 25 + 66];

// The launcher lies whole on the screen, centred, scaled down as one
// piece where it must be, and then fills most of the screen one way.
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

async function shot(page, name) {
  if (shots) fs.writeFileSync(path.join(shots, name), await page.screenshot({ type: 'png' }));
}

// A tap at a point of a window given in its own layout pixels.
async function tapIn(page, window, scale, [x, y]) {
  await page.touchscreen.tap(window.left + x * scale, window.top + y * scale);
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

await withProgram(root, async ({ page, engine }) => {
  // The launcher, whole and centred, scaled to the screen's height; its
  // canvas has a device pixel for every one of the screen's.
  let windows = await shownWindows(page);
  assert.equal(windows.length, 1);
  let launcher = windows[0];
  assertFitsWhole(launcher, LANDSCAPE);
  const scale = launcher.width / LAUNCHER.width;
  const backing = await page.$eval('.zv-window[style*="block"] canvas', (c) => [c.width, c.height]);
  assert.deepEqual(backing, [Math.round(LAUNCHER.width * scale * 3), Math.round(LAUNCHER.height * scale * 3)],
                   'the canvas is drawn at the device ratio');
  // Two fingers may zoom the launcher in; the page never moves by itself.
  assert.equal(await page.$eval('.zv-window[style*="block"] canvas', (c) => c.style.touchAction), 'manipulation');
  await pause(300);
  await shot(page, 'web-phone-launcher.png');

  // A tap opens a reading page; the back button closes it and the page
  // stays, the program running.
  await tapIn(page, launcher, scale, FIRST_PAGE_BUTTON);
  await waitForWindowCount(page, 2);
  windows = await shownWindows(page);
  const reading = windows[1];
  assert.ok(reading.left >= 0 && reading.left + reading.width <= LANDSCAPE.width + 0.5 &&
            reading.top >= 0 && reading.top + reading.height <= LANDSCAPE.height + 0.5,
            'the page fits the screen whole: ' + JSON.stringify(reading));
  const url = page.url();
  await page.evaluate(() => history.back());
  await waitForWindowCount(page, 1);
  assert.equal(page.url(), url);
  assert.equal(await page.$eval('html', (e) => e.dataset.zorvela), 'running');

  // "Старт": the exercise screen covers the whole screen, in full screen,
  // with the screen kept awake; it takes every touch itself.
  await tapIn(page, launcher, scale, START_BUTTON);
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')].some((e) => {
    const r = e.getBoundingClientRect();
    return e.style.display !== 'none' && Math.abs(r.width - innerWidth) < 1 && Math.abs(r.height - innerHeight) < 1;
  }), { timeout: 10000 });
  windows = await shownWindows(page);
  let exercise = windows[windows.length - 1];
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

  // "Занятие N 1" (0, 32 of the left panel under the 41-pixel top panel),
  // the photosensitivity warning taken by a tap on its button, then its
  // question and its get-ready box answered by Enter; the lesson runs.
  await page.touchscreen.tap(40 * scale, (41 + 32 + 11) * scale);
  await waitForFlashWarning(page);
  await pause(200);
  const warning = (await shownWindows(page)).pop();
  assert.equal(warning.title, FLASH_WARNING);
  await shot(page, 'web-phone-flash-warning.png');
  assert.equal(await page.$$eval('.zv-window[role=alertdialog]', (e) => e.length), 0, 'a question came with the warning');
  const take = await page.$$eval(`.zv-window[data-title="${FLASH_WARNING}"] [role=button]`, (elements) => {
    const e = elements.find((b) => /Понятно/.test(b.getAttribute('aria-label') || b.textContent));
    if (!e) return null;
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  assert.ok(take, 'no button that takes the warning');
  await page.touchscreen.tap(take.x, take.y);
  await page.waitForSelector('.zv-window[role=alertdialog][style*="block"]', { timeout: 10000 });
  await pause(200);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelectorAll('.zv-window[role=alertdialog]').length === 1 &&
    document.querySelector('.zv-window[role=alertdialog]').dataset.title !== 'Confirm', { timeout: 10000 });
  await pause(200);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('.zv-window[role=alertdialog]'), { timeout: 10000 });
  await pause(1500);
  await shot(page, 'web-phone-lesson.png');

  // The phone turns: the exercise screen covers the screen still. (Not in
  // Firefox, whose full screen is its headless screen, which WebDriver BiDi
  // cannot turn: setting the viewport in full screen closes the tab.)
  if (engine !== 'firefox') {
  await page.setViewport(PORTRAIT);
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')].some((e) => {
    const r = e.getBoundingClientRect();
    return e.style.display !== 'none' && Math.abs(r.width - innerWidth) < 1 && Math.abs(r.height - innerHeight) < 1 &&
           innerWidth === 390;
  }), { timeout: 10000 });
  await pause(300);
  await shot(page, 'web-phone-lesson-portrait.png');
  windows = await shownWindows(page);
  launcher = windows[0];
  // The launcher under it is centred on the turned screen, and fits it.
  assertFitsWhole(launcher, PORTRAIT);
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
  windows = await shownWindows(page);
  launcher = windows[0];
  await tapIn(page, launcher, scale, START_BUTTON);
  await waitForWindowCount(page, 2);
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: 5000 });
  await page.evaluate(() => document.exitFullscreen());
  await waitForWindowCount(page, 1);
  // No history entry is left behind for a window that is gone.
  assert.equal(await page.evaluate(() => history.state), null);

  // From the smallest phone up, either way round, the launcher and a
  // reading page over it fit whole.
  for (const [width, height] of [[320, 568], [568, 320], [360, 640], [768, 1024], [1280, 800]]) {
    await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.waitForFunction((w) => innerWidth === w, { timeout: 5000 }, width);
    await pause(200);
    launcher = (await shownWindows(page))[0];
    assertFitsWhole(launcher, { width, height });
    await tapIn(page, launcher, launcher.width / LAUNCHER.width, FIRST_PAGE_BUTTON);
    await waitForWindowCount(page, 2);
    const over = (await shownWindows(page))[1];
    assert.ok(over.left >= 0 && over.top >= 0 && over.left + over.width <= width + 0.5 &&
              over.top + over.height <= height + 0.5, `the page on ${width} x ${height}: ` + JSON.stringify(over));
    await page.evaluate(() => history.back());
    await waitForWindowCount(page, 1);
  }

  console.log(`phone (${engine}): the launcher fits, taps press, the exercise screen covers the screen ` +
              `${engine === 'firefox' ? '' : 'either way round'}, ` +
              'and back and leaving full screen close the topmost window');
}, { viewport: LANDSCAPE, prepare: (page) => page.evaluateOnNewDocument(recordWakeLocks) });
