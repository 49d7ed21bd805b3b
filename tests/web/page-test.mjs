// The web build in Debian's headless Chromium (or Firefox ESR, with
// ZORVELA_BROWSER=firefox), served from this machine: the
// warning comes before the program, the launcher is drawn, a click on one
// of its buttons opens a reading page over it and its close box closes it,
// "Старт" opens the exercise screen over the whole page, a lesson's button
// asks in a message box that Escape answers, and Escape leaves the screen;
// a window opened while the page steps back in history keeps its entry.
//   node page-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { clickCaption, pixelsOf, shownWindows, takeFlashWarning, withProgram } from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
// Every request the page makes, from its first.
const requests = [];

await withProgram(root, async ({ browser, page, origin, engine }) => {
  // The launcher: one window, placed by the class library's centring with
  // the page as the screen (as on a simulated 1024 x 768 desktop), its frame
  // and client drawn.
  let windows = await shownWindows(page);
  assert.equal(windows.length, 1, JSON.stringify(windows));
  const launcher = windows[0];
  assert.equal(launcher.title, 'Зорвела');
  assert.deepEqual([launcher.left, launcher.top, launcher.width, launcher.height], [108, 67, 808, 634]);
  await new Promise((resolve) => setTimeout(resolve, 300));
  const png = await page.screenshot({ type: 'png' });
  if (shots) fs.writeFileSync(path.join(shots, 'web-launcher.png'), png);
  const pixel = await pixelsOf(browser, png);
  const at = (x, y) => pixel(launcher.left + x, launcher.top + y);
  // The page around the window; the frame's face; the active title bar.
  assert.deepEqual(pixel(5, 5), [0x3a, 0x6e, 0xa5], 'the page behind the windows');
  assert.deepEqual(at(1, 300), [240, 240, 240], 'the frame');
  assert.deepEqual(at(300, 12), [0, 84, 166], 'the active title bar');
  // The client area begins at (3, 25): the header picture is there, not the
  // frame's face.
  assert.notDeepEqual(at(3 + 400, 25 + 20), [240, 240, 240], 'the header picture');

  // "Курс 1 - описание" (SpeedButton1 at 0, 56, 137 x 20) opens its page.
  await page.mouse.click(launcher.left + 3 + 68, launcher.top + 25 + 66);
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')]
    .filter((e) => e.style.display !== 'none').length === 2, { timeout: 10000 });
  windows = await shownWindows(page);
  const reading = windows[windows.length - 1];
  assert.equal(reading.title, 'Зорвела');
  // Centred at its designed size, then made 799 x 600 by its handler, as on
  // the simulated desktop; modal over the launcher, which takes no input.
  assert.deepEqual([reading.left, reading.top, reading.width, reading.height], [103, 68, 799, 600]);
  assert.ok(reading.z > windows[0].z, 'the page lies above the launcher');
  assert.deepEqual(await page.$$eval('.zv-window', (elements) => elements
    .filter((e) => e.style.display !== 'none').map((e) => [e.inert, e.getAttribute('aria-modal')])
    .sort()), [[false, 'true'], [true, null]]);
  await new Promise((resolve) => setTimeout(resolve, 300));
  if (shots) fs.writeFileSync(path.join(shots, 'web-reading-page.png'), await page.screenshot({ type: 'png' }));

  // Its close box (the frame's top right) closes it; the launcher takes
  // input again.
  await page.mouse.click(reading.left + reading.width - 3 - 2 - 8, reading.top + 10);
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')]
    .filter((e) => e.style.display !== 'none').length === 1, { timeout: 10000 });
  assert.deepEqual((await shownWindows(page)).map((w) => w.title), ['Зорвела']);
  assert.equal(await page.$eval('.zv-window[style*="block"]', (e) => e.inert), false);

  // "Старт" (SpeedButton10 at 24, 244, 105 x 20 of the launcher's client)
  // opens the exercise screen over the whole page.
  await page.mouse.click(launcher.left + 3 + 76, launcher.top + 25 + 254);
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')]
    .some((e) => e.style.display !== 'none' && e.offsetWidth === innerWidth && e.offsetHeight === innerHeight),
    { timeout: 10000 });
  windows = await shownWindows(page);
  const exercise = windows[windows.length - 1];
  // The page in the browser's full screen: Chromium's headless screen is
  // the viewport, Firefox's its own 1366 x 768.
  const screen = await page.evaluate(() => [innerWidth, innerHeight]);
  assert.deepEqual([exercise.left, exercise.top, exercise.width, exercise.height], [0, 0, ...screen]);

  // "Занятие N 1" (at 0, 32 of the left panel, under the 41-pixel top
  // panel) asks first, in a message box of the backend's own over it: an
  // alert dialog with Yes and No, their mnemonics underlined, not shown.
  await page.mouse.click(40, 41 + 32 + 11);
  await takeFlashWarning(page);
  await page.waitForSelector('.zv-window[role=alertdialog][style*="block"]', { timeout: 10000 });
  windows = await shownWindows(page);
  const box = windows[windows.length - 1];
  assert.equal(box.role, 'alertdialog');
  assert.equal(box.title, 'Confirm');
  assert.ok(box.left > 0 && box.top > 0 && box.left + box.width < screen[0] && box.top + box.height < screen[1],
            'the box lies over the middle of the screen: ' + JSON.stringify(box));
  await new Promise((resolve) => setTimeout(resolve, 200));
  if (shots) fs.writeFileSync(path.join(shots, 'web-message-box.png'), await page.screenshot({ type: 'png' }));
  // Escape answers No, as closing the box does: no lesson starts, and the
  // exercise screen is still up. In Firefox's full screen, Escape is the
  // browser's own: it leaves full screen and reaches no page; the box stays
  // until answered.
  if (engine === 'firefox') {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal((await shownWindows(page)).pop().role, 'alertdialog', 'the box waits for its answer');
    await clickCaption(page, 'No');
  } else {
    await page.keyboard.press('Escape');
  }
  await page.waitForFunction(() => !document.querySelector('.zv-window[role=alertdialog][style*="block"]'),
                             { timeout: 10000 });
  windows = await shownWindows(page);
  const windowed = await page.evaluate(() => [innerWidth, innerHeight]);
  assert.deepEqual(windows.map((w) => [w.width, w.height]), [[808, 634], windowed]);
  // Escape on the exercise screen leaves it, as its "X" does.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-window')]
    .filter((e) => e.style.display !== 'none').length === 1, { timeout: 10000 });

  // One history entry stands for the windows above the launcher, and a
  // window may open while the page is still stepping back for the one
  // before it (a box closed and the next opened in one turn of the loop, on
  // a busy machine): that window has its entry once the step is taken, and
  // when it closes the page stays, with no entry above it.
  await page.waitForFunction(() => history.state === null, { timeout: 5000 });
  const url = page.url();
  // The counts given to the page in one turn, and the history's state once
  // its step back has been taken.
  const afterStep = (counts) => page.evaluate((counts) => new Promise((resolve) => {
    window.addEventListener('popstate', () => resolve(history.state), { once: true });
    for (const count of counts) ZorvelaPage.setWindowsAbove(count);
  }), counts);
  await page.evaluate(() => ZorvelaPage.setWindowsAbove(1));
  assert.deepEqual(await page.evaluate(() => history.state), { zorvela: 'window' });
  assert.deepEqual(await afterStep([0, 1]), { zorvela: 'window' }, 'a window opened during a step back has its entry');
  assert.equal(await afterStep([0]), null, 'no history entry is left once it closes');
  assert.equal(page.url(), url, 'the page stays');
  assert.equal(await page.$eval('html', (e) => e.dataset.zorvela), 'running');

  assert.ok(requests.every((u) => u.startsWith(origin + '/') || u.startsWith('data:')),
            'a request off the origin: ' + requests.filter((u) => !u.startsWith(origin)).join(' '));
  console.log('web page: the warning, the launcher, a reading page, the exercise screen and a message box as they should be');
}, {
  prepare: (page) => page.on('request', (request) => requests.push(request.url())),
  // The warning is read first: the program is not even loaded until then.
  beforeStart: async (page) => {
    const warning = await page.$eval('#warning', (e) => e.innerText);
    assert.match(warning, /эпилепси/);
    assert.ok(!requests.some((u) => u.endsWith('/zorvela.js')), 'the program loads before the warning is read');
  },
});
