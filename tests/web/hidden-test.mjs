// Lesson 5 with its page hidden halfway (another tab brought to the front),
// in a browser as a person has it: Chromium without the switches that keep
// a hidden page's timers at full speed, or Firefox ESR over WebDriver BiDi.
// The exercise screen stays; no tick runs while the page is hidden; the
// lesson goes on where it was, at its own intervals, so that its
// visible length is its nominal one; full screen, left for the switch, is
// asked again at the first click, with a hint until then. Prints the
// figures.
//   node hidden-test.mjs APP_DIR chromium|firefox [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  clickCaption, pause, saveShot, shownWindows, startProgram, takeFlashWarning, waitForBox, waitForNoBox,
  waitForWindowCount, withBrowser,
} from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const engine = process.argv[3] || 'chromium';
const shots = process.argv[4] ? path.resolve(process.argv[4]) : null;
const STEPS = 768 + 200;
const STEP_MS = 50;
const HIDDEN_MS = 6000;
const step = (what) => console.log(`web hidden (${engine}): ${what}`);

await withBrowser(root, async ({ browser, origin }) => {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => {
    window.zorvelaTickTrace = { ticks: [], paints: [] };
    window.pageSeen = [];
    const note = (what) => window.pageSeen.push([what, performance.now()]);
    document.addEventListener('visibilitychange', () => note(document.visibilityState));
    document.addEventListener('fullscreenchange', () => note(document.fullscreenElement ? 'full' : 'windowed'));
  });
  await startProgram(page, origin);
  await clickCaption(page, 'Старт');
  await waitForWindowCount(page, 2);
  await clickCaption(page, 'Занятие N 5');
  await takeFlashWarning(page);
  await waitForBox(page, 'Confirm');
  await page.keyboard.press('Enter');
  await waitForBox(page, 'Information');
  await page.keyboard.press('Enter');
  await waitForNoBox(page);
  const started = await page.evaluate(() => [performance.now(), window.zorvelaTickTrace.ticks.length]);
  await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
  step('the lesson runs, full screen');

  await pause(4000);
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
  await pause(HIDDEN_MS);
  await page.bringToFront();
  await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 5000 });
  await pause(1500);
  step('shown again');

  assert.deepEqual((await shownWindows(page)).map((w) => w.role), ['dialog', 'dialog'],
                   'the exercise screen stays over the launcher');
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), false, 'the switch left full screen');
  const hint = await page.$eval('#zorvela-full-screen-hint', (e) => e.textContent).catch(() => null);
  assert.equal(hint, 'Коснитесь экрана или нажмите клавишу, чтобы вернуть полный экран');
  saveShot(shots, `web-hidden-hint-${engine}.png`, await page.screenshot({ type: 'png' }));
  // A click on the screen's left edge, away from its buttons.
  await page.mouse.click(3, 384);
  await page.waitForFunction(() => !!document.fullscreenElement && !document.getElementById('zorvela-full-screen-hint'),
                             { timeout: 5000 });
  step('full screen again after a click');

  await waitForBox(page, 'zorvela', 120000);
  // The program's clock, read beside the page's: how far it stood still.
  const { ticks, seen, stoodStill } = await page.evaluate(() => ({
    ticks: window.zorvelaTickTrace.ticks, seen: window.pageSeen, stoodStill: performance.now() - ZorvelaPage.now(),
  }));
  const lesson = ticks.slice(started[1]);
  const hiddenAt = seen.find((s) => s[0] === 'hidden')[1];
  const shownAt = seen.find((s) => s[0] === 'visible' && s[1] > hiddenAt)[1];
  const hiddenFor = shownAt - hiddenAt;
  // Every time the page was hidden, from its first showing.
  const hiddenAll = seen.reduce((sum, [what, at], i) => {
    const next = seen.slice(i + 1).find((s) => s[0] === 'visible');
    return what === 'hidden' && next ? sum + next[1] - at : sum;
  }, 0);
  const unseen = lesson.filter((t) => t[2] > hiddenAt && t[2] < shownAt);
  // From the first step's tick to the last's, by their deadlines on the
  // program's clock: a tick run late on a busy machine keeps its deadline.
  const first = lesson[lesson.length - STEPS + 1];
  const last = lesson[lesson.length - 1];
  const length = last[0] - first[0];
  const nominal = (STEPS - 2) * STEP_MS;
  // A machine that stalls the page for over a step passes deadlines: the
  // timer then ticks once, at the latest of them (the toolkit's rule), and
  // the lesson takes that much longer. A passed-over deadline is one only
  // where the tick woke a whole step or more after it; none may stand where
  // the page was hidden, since the clock stood still there.
  const gaps = lesson.slice(lesson.length - STEPS + 2).map((tick, i) => {
    const before = lesson[lesson.length - STEPS + 1 + i];
    return { steps: (tick[0] - before[0]) / STEP_MS, woke: tick[1], passed: before[0] + STEP_MS, after: tick[2] };
  });
  const uneven = gaps.filter((g) => Math.abs(g.steps - Math.round(g.steps)) > 0.001 / STEP_MS);
  const unexplained = gaps.filter((g) => Math.round(g.steps) > 1 && g.woke - g.passed < STEP_MS);
  const passedOver = gaps.reduce((sum, g) => sum + Math.max(0, Math.round(g.steps) - 1), 0);
  const acrossHidden = gaps.find((g) => g.after > shownAt);
  console.log(`web hidden (${engine}): ${lesson.length} ticks, ${unseen.length} while hidden for ` +
              `${hiddenFor.toFixed(1)} ms; the program's clock stood still ${stoodStill.toFixed(1)} ms of ${hiddenAll.toFixed(1)} ms hidden in all; steps ` +
              `${(length / 1000).toFixed(4)} s on it against nominal ${(nominal / 1000).toFixed(4)} s, ` +
              `${passedOver} deadlines passed over by a stalled page; ` +
              `page events in order: ${seen.map((s) => s[0]).join(' ')}`);
  assert.equal(unseen.length, 0, 'no tick runs while the page is hidden');
  assert.equal(lesson.length, STEPS, 'every step of the lesson ran once');
  // Its clock stands still exactly while the page is hidden (read at the
  // same events as the page's notes, microseconds apart, each reading in
  // the browser's steps of up to a millisecond), and on it the lesson keeps
  // its intervals: its visible length is its nominal one, and longer only
  // by the deadlines a stalled page passed over. A clock left running while
  // hidden is seconds off both, and its first tick after the switch steps
  // over the time the page was hidden.
  assert.ok(Math.abs(stoodStill - hiddenAll) <= 2.5,
            `the program's clock stood still ${stoodStill.toFixed(2)} ms, the page hidden ${hiddenAll.toFixed(2)} ms`);
  assert.equal(uneven.length, 0, `every tick's deadline a whole number of steps after the one before: ${JSON.stringify(uneven)}`);
  assert.equal(unexplained.length, 0, `a deadline passed over only by a tick woken a step late: ${JSON.stringify(unexplained)}`);
  assert.ok(acrossHidden && Math.round(acrossHidden.steps) === 1,
            `the first tick after the switch one step after the last before it: ${JSON.stringify(acrossHidden)}`);
  assert.ok(Math.abs(length - nominal - passedOver * STEP_MS) < 0.001,
            `the lesson's visible length is its nominal one and the ${passedOver} deadlines passed over: ` +
            `${length.toFixed(3)} ms against ${nominal}`);
  if (problems.length) throw new Error('the page reported errors: ' + problems.join('; '));
  await page.keyboard.press('Enter');
  await waitForWindowCount(page, 1);
  step('the lesson ended at its closing message');
}, engine, { throttled: true });
