// The web app by the keys alone, in Chromium or Firefox, as a person without
// a pointer meets it: from the launcher, Tab goes to its text and then to
// each of its nine buttons in order, the page's focus on each and a ring
// drawn round it (the screenshot's pixels there differ from the launcher as
// first drawn, and nowhere else) and a screen reader told of it; Shift+Tab
// goes back; Enter or Space opens each page and About, Escape closes it and
// the focus is back on its button; "Старт" opens the exercise screen, whose five lesson buttons and
// "X" take the focus in turn; a lesson started by Enter (the warning and
// both boxes answered by Enter) and left by Tab to "X" and Space, another
// left by Escape.
//   [ZORVELA_BROWSER=firefox] node keyboard-test.mjs APP_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  ENGINE, FLASH_WARNING, accessibilityTree, pause, saveShot, shownWindows, waitForBox, waitForFlashWarning, waitForNoBox,
  waitForWindowCount, withProgram,
} from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const engine = ENGINE;
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const step = (what) => console.log(`web keyboard (${engine}): ${what}`);

// The ring's colour, as the class library draws it.
const RING = [255, 200, 61];

// The launcher's buttons in their focus order, with their places in its
// client area (Unit2's layout), and what each opens.
const LAUNCHER_BUTTONS = [
  ['Курс 1 - описание', 0, 56, 137, 20, 'Зорвела'],
  ['Курс 2 - описание', 0, 88, 137, 20, 'Зорвела'],
  ['Курс 3 - описание', 0, 120, 137, 20, 'Зорвела'],
  ['Курс 4 - описание', 0, 152, 137, 20, 'Зорвела'],
  ['Курс 5 - описание', 0, 184, 137, 20, 'FormKurs5'],
  ['Описание программы', 328, 8, 129, 20, 'Зорвела'],
  ['Инструкция по использованию', 456, 8, 169, 20, 'Зорвела'],
  ['About', 680, 8, 49, 20, 'About'],
  ['Старт', 24, 244, 105, 20, null],
];
// The exercise screen's on a 1024 x 768 page: the lessons in the left bar
// under the 41-pixel top one, "X" kept at its distance from the right edge.
const SCREEN_BUTTONS = [1, 2, 3, 4, 5].map((n) => ['Занятие N ' + n, 0, 41 + 32 * n, 81, 22]).concat([['X']]);

// What holds the page's focus: a control's element by its text, a text box,
// or a window.
function focusedNow(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    if (!e || e === document.body) return 'the page';
    if (e.tagName === 'TEXTAREA') return 'text:' + e.closest('.zv-window').dataset.title;
    if (e.classList.contains('zv-window')) return 'window:' + e.dataset.title;
    return (e.textContent || '').replace(/\s+/g, ' ').trim();
  });
}

async function untilFocused(page, expected, what) {
  const end = Date.now() + 5000;
  let now;
  while ((now = await focusedNow(page)) !== expected) {
    if (Date.now() > end) throw new Error(`${what}: the focus is on ${JSON.stringify(now)}, not ${JSON.stringify(expected)}`);
    await pause(20);
  }
}

// Waits for `count` windows shown, failing with `what` when they do not come.
async function expectWindows(page, count, what) {
  try {
    await waitForWindowCount(page, count, 5000);
  } catch {
    throw new Error(`${what}: ${(await shownWindows(page)).length} windows shown, not ${count}`);
  }
}

// A lesson's question and get-ready box, each answered by Enter (its
// default button); resolves once the lesson counts.
async function answerByEnterUntilCounting(page) {
  for (const box of ['Confirm', 'Information']) {
    await waitForBox(page, box);
    await page.keyboard.press('Enter');
  }
  await waitForNoBox(page);
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-a-label')]
    .some((e) => /^[1-9]\d*$/.test(e.textContent.trim())), { timeout: 20000 });
}

// Two animation frames: every event the page queued before is handled and
// drawn.
async function settled(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Pixels of the ring's colour in the two pixels along the inside of each
// rectangle, and how
// many pixels differ from the screenshot `before` outside all of them; the
// screenshots are read in the page itself.
async function ringsIn(page, rects, before) {
  await settled(page);
  const png = await page.screenshot({ type: 'png' });
  const counts = await page.evaluate(async (shot, earlier, boxes, ring) => {
    async function read(base64) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
    }
    const now = await read(shot);
    const at = (x, y) => (y * now.width + x) * 4;
    const ringed = boxes.map(([left, top, width, height]) => {
      let count = 0;
      const isRing = (x, y) => {
        const i = at(x, y);
        return [0, 1, 2].every((k) => Math.abs(now.data[i + k] - ring[k]) <= 2);
      };
      for (let x = left; x < left + width; ++x)
        for (const y of [top, top + 1, top + height - 2, top + height - 1]) count += isRing(x, y) ? 1 : 0;
      for (let y = top + 2; y < top + height - 2; ++y)
        for (const x of [left, left + 1, left + width - 2, left + width - 1]) count += isRing(x, y) ? 1 : 0;
      return count;
    });
    let elsewhere = 0;
    if (earlier) {
      const then = await read(earlier);
      for (let y = 0; y < now.height; ++y)
        for (let x = 0; x < now.width; ++x) {
          if (boxes.some(([l, t, w, h]) => x >= l - 1 && x <= l + w && y >= t - 1 && y <= t + h)) continue;
          const i = at(x, y);
          if (now.data[i] !== then.data[i] || now.data[i + 1] !== then.data[i + 1] || now.data[i + 2] !== then.data[i + 2])
            ++elsewhere;
        }
    }
    return { ringed, elsewhere };
  }, Buffer.from(png).toString('base64'), before, rects, RING);
  return { ...counts, png };
}

// The one rectangle of `rects` with a whole ring (two pixels along each of
// its four sides, a few pixels of slack), or -1 when none has; -2 when more
// than one has.
function ringedIndex(ringed, rects) {
  const whole = ringed.map((count, i) => count >= 4 * rects[i][2] + 4 * (rects[i][3] - 4) - 4);
  const at = whole.indexOf(true);
  if (at < 0) return -1;
  return whole.lastIndexOf(true) === at ? at : -2;
}

await withProgram(root, async ({ page, cdp }) => {
  // What a screen reader is told has the focus (Chromium's tree; Firefox's
  // BiDi has none to read): the button the ring is on.
  const spokenFocus = async (name) => {
    if (!cdp) return;
    const focused = (await accessibilityTree(cdp)).filter((n) => n.focused && n.role !== 'RootWebArea');
    assert.deepEqual(focused.map((n) => [n.role, n.name]), [['button', name]], 'the focus in the accessibility tree');
  };
  const [launcher] = await shownWindows(page);
  // The client area starts 3, 25 into the framed window.
  const client = { left: Math.round(launcher.left) + 3, top: Math.round(launcher.top) + 25 };
  const launcherRects = LAUNCHER_BUTTONS.map(([, l, t, w, h]) => [client.left + l, client.top + t, w, h]);
  await settled(page);
  await pause(300);
  const first = await ringsIn(page, launcherRects, null);
  assert.equal(ringedIndex(first.ringed, launcherRects), -1, 'a ring before any key');
  const before = Buffer.from(first.png).toString('base64');

  // -------------------------------------------------- round the launcher
  await page.keyboard.press('Tab');
  await untilFocused(page, 'text:Зорвела', 'the first Tab');
  for (let i = 0; i < LAUNCHER_BUTTONS.length; ++i) {
    const name = LAUNCHER_BUTTONS[i][0];
    await page.keyboard.press('Tab');
    await untilFocused(page, name, `Tab ${i + 2}`);
    const seen = await ringsIn(page, launcherRects, before);
    assert.equal(ringedIndex(seen.ringed, launcherRects), i,
                 `the ring on ${name} alone: ring pixels ${JSON.stringify(seen.ringed)}`);
    assert.equal(seen.elsewhere, 0, `with ${name} focused, ${seen.elsewhere} pixels changed away from the buttons`);
    await spokenFocus(name);
    if (i === 0) saveShot(shots, `web-keyboard-launcher-${engine}.png`, seen.png);
  }
  step('Tab went to the text, then to each of the nine buttons in order, each ringed in turn');
  await page.keyboard.press('Tab');
  await untilFocused(page, 'text:Зорвела', 'Tab after the last button');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await untilFocused(page, 'Старт', 'Shift+Tab from the text');
  await page.keyboard.press('Tab');
  await untilFocused(page, 'About', 'Shift+Tab from "Старт"');
  await page.keyboard.up('Shift');
  step('round at both ends, and back with Shift+Tab');

  // ------------------------------------------ each page and About, by keys
  for (let i = 0; i < LAUNCHER_BUTTONS.length - 1; ++i) {
    const [name, , , , , title] = LAUNCHER_BUTTONS[i];
    const key = i % 2 ? ' ' : 'Enter';
    // From wherever the focus is, round to the button.
    for (let tabs = 0; (await focusedNow(page)) !== name; ++tabs) {
      assert.ok(tabs < 12, `Tab never reached ${name}`);
      await page.keyboard.press('Tab');
      await settled(page);
    }
    await page.keyboard.press(key);
    await expectWindows(page, 2, `${JSON.stringify(key)} on ${name}`);
    const windows = await shownWindows(page);
    assert.equal(windows[1].title, title, `${key} on ${name} opened ${windows[1].title}`);
    // The window opened has the focus: no ring is left on the launcher.
    const under = await ringsIn(page, launcherRects, null);
    assert.equal(ringedIndex(under.ringed, launcherRects), -1, `a ring on the launcher under what ${name} opened`);
    if (name === 'About') saveShot(shots, `web-keyboard-about-${engine}.png`, under.png);
    await pause(100);
    await page.keyboard.press('Escape');
    await expectWindows(page, 1, `Escape on what ${name} opened`);
    await untilFocused(page, name, `after Escape closed what ${name} opened`);
    const seen = await ringsIn(page, launcherRects, null);
    assert.equal(ringedIndex(seen.ringed, launcherRects), i, `the ring back on ${name}`);
  }
  step('Enter and Space opened every page and About, Escape closed each, and the focus came back to its button');

  // ----------------------------------------------------- the exercise screen
  while ((await focusedNow(page)) !== 'Старт') {
    await page.keyboard.press('Tab');
    await settled(page);
  }
  await page.keyboard.press('Enter');
  await expectWindows(page, 2, 'Enter on "Старт"');
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-a-button')]
    .some((e) => e.textContent.trim() === 'X' && e.getClientRects().length), { timeout: 10000 });
  await pause(300);
  // Where the page lays them out: "X" follows the page's right edge.
  const screenRects = await page.evaluate((names) => names.map((name) => {
    const e = [...document.querySelectorAll('.zv-a-button')].find((b) => b.textContent.trim() === name &&
                                                                          b.getClientRects().length);
    const r = e.getBoundingClientRect();
    return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
  }), SCREEN_BUTTONS.map((b) => b[0]));
  step(`the exercise screen ${JSON.stringify(await page.evaluate(() => [innerWidth, innerHeight]))}, ` +
       `its buttons at ${JSON.stringify(screenRects)}`);
  for (let i = 0; i < 5; ++i)
    assert.deepEqual(screenRects[i], SCREEN_BUTTONS[i].slice(1), SCREEN_BUTTONS[i][0] + ' at its place');
  for (let i = 0; i < SCREEN_BUTTONS.length; ++i) {
    await page.keyboard.press('Tab');
    await untilFocused(page, SCREEN_BUTTONS[i][0], `the exercise screen's Tab ${i + 1}`);
    const seen = await ringsIn(page, screenRects, null);
    assert.equal(ringedIndex(seen.ringed, screenRects), i,
                 `the ring on ${SCREEN_BUTTONS[i][0]} alone: ${JSON.stringify(seen.ringed)}`);
    await spokenFocus(SCREEN_BUTTONS[i][0]);
    if (i === 0) saveShot(shots, `web-keyboard-exercise-${engine}.png`, seen.png);
  }
  step('the exercise screen: Tab went to its five lesson buttons and "X", each ringed in turn');

  // A lesson started by the keys: Tab round to lesson 1, Enter; the
  // warning, the question and the get-ready box each taken by Enter.
  await page.keyboard.press('Tab');
  await untilFocused(page, 'Занятие N 1', 'Tab round to lesson 1');
  await page.keyboard.press('Enter');
  await waitForFlashWarning(page);
  await pause(100);
  await page.keyboard.press('Enter');
  await answerByEnterUntilCounting(page);
  step('lesson 1 started by Enter, its warning and boxes answered by Enter');
  // The lesson bar is hidden: "X" is the one stop; Space presses it.
  await page.keyboard.press('Tab');
  await untilFocused(page, 'X', 'Tab in a running lesson');
  const inLesson = await ringsIn(page, [screenRects[5]], null);
  assert.equal(ringedIndex(inLesson.ringed, [screenRects[5]]), 0, 'the ring on "X" in the lesson');
  await page.keyboard.press(' ');
  await expectWindows(page, 1, 'Space on "X"');
  await untilFocused(page, 'Старт', 'after the lesson was left');
  assert.deepEqual((await shownWindows(page)).map((w) => w.title), ['Зорвела']);
  step('left by Tab to "X" and Space; the focus back on "Старт"');

  // Again, lesson 5 left by Escape, as ever (Firefox keeps Escape in full
  // screen to itself and leaves full screen, which closes the screen too).
  await page.keyboard.press(' ');
  await expectWindows(page, 2, 'Space on "Старт"');
  await page.waitForFunction(() => [...document.querySelectorAll('.zv-a-button')]
    .some((e) => e.textContent.trim() === 'X' && e.getClientRects().length), { timeout: 10000 });
  await page.keyboard.down('Shift');
  for (const name of ['X', 'Занятие N 5']) {
    await page.keyboard.press('Tab');
    await untilFocused(page, name, 'Shift+Tab on the exercise screen');
  }
  await page.keyboard.up('Shift');
  await page.keyboard.press('Enter');
  await answerByEnterUntilCounting(page);
  await page.keyboard.press('Escape');
  await expectWindows(page, 1, 'Escape in lesson 5');
  step('lesson 5 started by Shift+Tab and Enter, left by Escape');
  assert.ok(!(await page.evaluate((t) => [...document.querySelectorAll('.zv-window')]
    .some((e) => e.dataset.title === t && e.style.display !== 'none'), FLASH_WARNING)));
});
