// The web build in WebKitGTK (Safari's engine), driven through its W3C
// WebDriver (Debian's WebKitWebDriver and the MiniBrowser it starts) on a
// virtual display of its own: the warning comes before the program, the
// launcher is drawn where the class library centres it, "Старт" opens the
// exercise screen over the whole page, a lesson's button asks in a message
// box, Yes starts the lesson and its screen flashes, and Escape leaves it;
// then, the app kept by its service worker, it reloads and starts offline.
// No error reaches the page.
//   node webkit-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
// The driver and the display server are taken from $WEBKIT_WEBDRIVER and
// $XVFB when set.
import assert from 'node:assert/strict';
import path from 'node:path';
import { ENTER, ESCAPE, runInWebKit, sleep, waitFor } from './webkit-driver.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const VIEWPORT = { width: 1024, height: 768 };
const SHOWN_WINDOWS = `return [...document.querySelectorAll('.zv-window')]
  .filter((e) => e.style.display !== 'none')
  .map((e) => ({ title: e.dataset.title, role: e.getAttribute('role'), left: e.offsetLeft, top: e.offsetTop,
                 width: e.offsetWidth, height: e.offsetHeight, z: Number(e.style.zIndex) }))
  .sort((a, b) => a.z - b.z);`;

// Errors of the page, kept by the page itself until asked for.
const WATCH_ERRORS = `window.zorvelaProblems = [];
  addEventListener('error', (e) => zorvelaProblems.push('error: ' + e.message + ' at ' + e.filename + ':' + e.lineno));
  addEventListener('unhandledrejection', (e) => zorvelaProblems.push('rejection: ' + String(e.reason)));`;

const LAUNCHER = { width: 808, height: 634 };
const WHITE = [255, 255, 255], BLACK = [0, 0, 0];

await runInWebKit('zorvela-webkit', root, shots, async ({ session, origin, server }) => {
  await session.fitViewport(VIEWPORT);
  await session.go(`${origin}/`);
  const [, , pixelRatio] = await session.viewport();
  assert.equal(pixelRatio, 1);
  await session.script(WATCH_ERRORS);
  const loaded = () => session.script('return performance.getEntriesByType("resource").map((e) => e.name)');

  // The warning is read first: the program is not even loaded until then.
  const warning = await session.find('#warning');
  assert.match(await session.element(warning, 'text'), /эпилепси/);
  const button = await session.find('#start');
  await waitFor('the warning\'s button to be enabled', () => session.element(button, 'enabled'));
  assert.ok(!(await loaded()).some((u) => u.endsWith('/zorvela.js')), 'the program loads before the warning is read');
  await session.clickElement(button);
  await waitFor('the program to draw', () => session.script(
    'return document.documentElement.dataset.zorvela === "running"'), 30000);

  // The launcher: one window, centred by the class library with the page
  // as the screen, its frame and client drawn.
  let windows = await session.script(SHOWN_WINDOWS);
  assert.equal(windows.length, 1, JSON.stringify(windows));
  const launcher = windows[0];
  assert.equal(launcher.title, 'Зорвела');
  assert.equal(launcher.role, 'dialog');
  assert.deepEqual([launcher.left, launcher.top, launcher.width, launcher.height], [108, 67, 808, 634]);
  await sleep(300);
  const shot = await session.screenshot('webkit-launcher.png');
  assert.deepEqual([shot.width, shot.height], [VIEWPORT.width, VIEWPORT.height], 'the screenshot is the viewport');
  const at = (x, y) => shot.at(launcher.left + x, launcher.top + y);
  assert.deepEqual(shot.at(5, 5), [0x3a, 0x6e, 0xa5], 'the page behind the windows');
  assert.deepEqual(at(1, 300), [240, 240, 240], 'the frame');
  assert.deepEqual(at(300, 12), [0, 84, 166], 'the active title bar');
  assert.notDeepEqual(at(3 + 400, 25 + 20), [240, 240, 240], 'the header picture');

  // "Старт" (SpeedButton10 at 24, 244, 105 x 20 of the launcher's client)
  // opens the exercise screen in the browser's full screen, over the whole
  // of it (here the browser's window, its bars gone).
  await session.click(launcher.left + 3 + 76, launcher.top + 25 + 254);
  await waitFor('full screen', () => session.script('return document.fullscreenElement === document.documentElement'));
  const fullPage = `return [...document.querySelectorAll('.zv-window')].some((e) => e.style.display !== 'none'
    && e.offsetWidth === innerWidth && e.offsetHeight === innerHeight)`;
  // The browser may still be growing its window into the full screen: the
  // viewport is read once it has kept its size for a moment.
  let viewport = '';
  await waitFor('the full screen to keep its size', async () => {
    const now = JSON.stringify(await session.script('return [innerWidth, innerHeight]'));
    const kept = now === viewport;
    viewport = now;
    if (!kept) await sleep(250);
    return kept;
  });
  await waitFor('the exercise screen', () => session.script(fullPage));
  const [width, height] = await session.script('return [innerWidth, innerHeight]');
  assert.ok(width >= VIEWPORT.width && height >= VIEWPORT.height, `full screen is ${width} x ${height}`);
  windows = await session.script(SHOWN_WINDOWS);
  const exercise = windows[windows.length - 1];
  assert.deepEqual([exercise.left, exercise.top, exercise.width, exercise.height], [0, 0, width, height]);
  await sleep(200);
  const before = await session.screenshot('webkit-exercise.png');

  // "Занятие N 1" (at 0, 32 of the left panel, under the 41-pixel top
  // panel) asks first: a message box with Yes and No over the screen.
  const shownBox = `return [...document.querySelectorAll('.zv-window[role=alertdialog]')]
    .some((e) => e.style.display !== 'none')`;
  await session.click(40, 41 + 32 + 11);
  // The photosensitivity warning first, before the run's first lesson:
  // taken with Enter.
  const shownWarning = `return [...document.querySelectorAll('.zv-window')]
    .some((e) => e.style.display !== 'none' && e.dataset.title === 'Внимание: вспышки света')`;
  await waitFor('the photosensitivity warning', () => session.script(shownWarning));
  assert.ok(!(await session.script(shownBox)), 'a question came with the warning');
  await sleep(200);
  await session.screenshot('webkit-flash-warning.png');
  await session.press(ENTER);
  await waitFor('the warning to be taken', async () => !(await session.script(shownWarning)));
  await waitFor('the question', () => session.script(shownBox));
  windows = await session.script(SHOWN_WINDOWS);
  const box = windows[windows.length - 1];
  assert.equal(box.role, 'alertdialog');
  assert.equal(box.title, 'Confirm');
  assert.ok(box.left > 0 && box.top > 0 && box.left + box.width < width && box.top + box.height < height,
            'the box lies over the middle of the screen: ' + JSON.stringify(box));
  await sleep(200);
  await session.screenshot('webkit-message-box.png');
  // Yes, the first of two 75 x 23 buttons centred 12 pixels above the
  // bottom of the box's client area (a 3-pixel frame around it).
  const buttonsWidth = 2 * 75 + 6;
  const yes = { x: box.left + 3 + Math.floor((box.width - 6 - buttonsWidth) / 2) + 37,
                y: box.top + box.height - 3 - 12 - 11 };
  await session.click(yes.x, yes.y);
  // Then "get ready", whose one button Enter presses; the lesson starts.
  await waitFor('the question to be answered', async () => {
    const shown = await session.script(SHOWN_WINDOWS);
    const top = shown[shown.length - 1];
    return top.role === 'alertdialog' && top.title !== 'Confirm';
  });
  await session.press(ENTER);
  await waitFor('the last message box to close', async () => !(await session.script(shownBox)));

  // The lesson flashes the screen between white and black, ever faster,
  // and its counters (at the right of the bottom panel) step: sampled
  // places turn from one colour to the other, and the counters show new
  // figures, within a few steps of the lesson.
  const counters = (frame) => {
    const rows = [];
    for (let y = height - 41; y < height; ++y) for (let x = width - 180; x < width; ++x) rows.push(frame.at(x, y).join());
    return rows.join(' ');
  };
  // Per sampled place: its last colour and how often it turned between
  // white and black (the lesson starts on white, so once is not a flash).
  const places = new Map();
  const counterStates = new Set([counters(before)]);
  let changedFrames = 0;
  let flashing = 0;
  let frames = 0;
  let last = before;
  await waitFor('the lesson to flash and count', async () => {
    const frame = await session.screenshot(frames === 0 ? 'webkit-lesson.png' : null);
    ++frames;
    let changed = false;
    for (let y = 41; y < height - 41; y += 8) {
      for (let x = 0; x < width; x += 8) {
        const p = frame.at(x, y).join();
        if (p !== last.at(x, y).join()) changed = true;
        if (p !== WHITE.join() && p !== BLACK.join()) continue;
        const key = y * width + x;
        const place = places.get(key) || { colour: p, turns: 0 };
        if (place.colour !== p) ++place.turns;
        place.colour = p;
        places.set(key, place);
      }
    }
    if (changed) ++changedFrames;
    counterStates.add(counters(frame));
    last = frame;
    flashing = [...places.values()].filter((place) => place.turns >= 2).length;
    return changedFrames >= 3 && flashing >= 20 && counterStates.size >= 3;
  }, 20000).then(() => {
    console.log(`the lesson: ${frames} screenshots, ${flashing} sampled places flashed, ` +
                `${counterStates.size} states of the counters`);
  }, (error) => {
    throw new Error(`${error.message}: in ${frames} screenshots the screen changed in ${changedFrames}, ` +
                    `${flashing} sampled places turned white and black twice, the counters showed ` +
                    `${counterStates.size} different states`);
  });

  // Escape on the exercise screen leaves it, as its "X" does, and full
  // screen with it.
  await session.press(ESCAPE);
  await waitFor('the launcher alone', async () => (await session.script(SHOWN_WINDOWS)).length === 1);
  await waitFor('full screen left', async () => !(await session.script('return document.fullscreenElement')));
  assert.deepEqual((await session.script(SHOWN_WINDOWS)).map((w) => [w.title, w.width, w.height]),
                   [['Зорвела', LAUNCHER.width, LAUNCHER.height]]);

  assert.deepEqual(await session.script('return zorvelaProblems'), []);
  assert.equal(await session.script('return document.documentElement.dataset.zorvela'), 'running');
  const requests = await loaded();
  assert.ok(requests.every((u) => u.startsWith(origin + '/') || u.startsWith('data:')),
            'a request off the origin: ' + requests.filter((u) => !u.startsWith(origin)).join(' '));
  console.log('webkit page: the warning, the launcher, the exercise screen, a lesson and Escape as they should be');

  // Offline: once the service worker keeps the app, the page reloads and
  // the program starts with the server gone.
  await waitFor('the app kept for offline use', () => session.script(`
    if (!window.zorvelaKept) {
      window.zorvelaKept = 'asking';
      navigator.serviceWorker.ready.then(async (registration) => {
        for (;;) {
          const names = await caches.keys();
          const cache = names.length === 1 && await caches.open(names[0]);
          if (registration.active && cache && (await cache.keys()).length === 12) break;
          await new Promise((resolve) => setTimeout(resolve, 200));
        }
        window.zorvelaKept = 'kept';
      });
    }
    return window.zorvelaKept === 'kept';`), 30000);
  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections?.();
  server = null;
  await session.go(`${origin}/`);
  const offlineButton = await session.find('#start');
  await waitFor('the warning offline', () => session.element(offlineButton, 'enabled'), 20000);
  await session.clickElement(offlineButton);
  await waitFor('the program to draw offline', () => session.script(
    'return document.documentElement.dataset.zorvela === "running"'), 30000);
  console.log('webkit page: reloaded and started with the server gone');
});
