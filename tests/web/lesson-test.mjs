// Lesson 5 run whole in Debian's headless Chromium, found and answered
// through the page's accessibility tree: it ends with the closing message
// the desktop gives, as an alert dialog whose OK has the focus; the step
// counter reads the last step, heard now and then rather than at every
// tick; a frame taken up after a tick's deadline (the page held up past
// it) shows that tick; answering the message leaves the exercise screen. Prints the
// lesson's length from its start to the closing message, and its nominal
// length (one second, then 967 steps of 50 ms at a 768-pixel-high page).
//   node lesson-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  accessibilityTree, clickNode, findNode, saveShot, shownWindows, takeFlashWarning, untilTree, waitForBox,
  waitForNoBox, waitForWindowCount, withProgram, within,
} from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;

const STEPS = 768 + 200;
const NOMINAL_MS = 1000 + (STEPS - 1) * 50;
const CLOSING = 'Занятие окончено.Повторить не ранее чем через 3 часа.';

// The counter's text as a screen reader reads it: the polite live text
// that holds a number.
function counterOf(tree) {
  const counters = tree.filter((n) => n.role === 'StaticText' && n.parent && n.parent.live === 'polite' &&
                                      /^\d+$/.test(n.name));
  return counters.length ? Math.max(...counters.map((n) => Number(n.name))) : null;
}

// Frames in which the page's main thread is held past a tick's deadline
// before the page takes the frame up: each such frame is to show the
// ticks due by then. A stall longer than a period always passes one.
const STALLS = 12;
const STALL_MS = 60;
const STALL_EVERY = 6;

// Records, for each stalled frame, its time and when its stall ended. A
// frame is held only when the page has asked for it (a tick ran since the
// last painted frame): the program takes it up once this frame's callbacks
// are done, after the stall. The page keeps each tick and each painted
// frame (zorvelaTickTrace).
function stallFrames(stalls, stallMs, every) {
  window.stalled = [];
  const trace = window.zorvelaTickTrace;
  let frames = 0;
  const frame = (time) => {
    const painted = trace.paints.length ? trace.paints[trace.paints.length - 1][2] : 0;
    if (++frames >= every && trace.ticks.length > painted) {
      frames = 0;
      const until = performance.now() + stallMs;
      while (performance.now() < until) { /* held, as by a slow page */ }
      window.stalled.push([time, performance.now()]);
    }
    if (window.stalled.length < stalls) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// The stalled frames that painted and what each showed: the paint's tick
// count, and the deadline of the first tick it did not show.
function stalledPaints({ ticks, paints }, stalled) {
  const found = [];
  for (const [time, stallEnd] of stalled) {
    const paint = paints.find((p) => Math.abs(p[0] - time) < 1);
    if (!paint) continue;
    const shown = paint[2];
    found.push({ time, stallEnd, shown, nextDeadline: shown < ticks.length ? ticks[shown][0] : Infinity });
  }
  return found;
}

const traceTicks = (page) => page.evaluateOnNewDocument(() => { window.zorvelaTickTrace = { ticks: [], paints: [] }; });

await withProgram(root, async ({ page, cdp }) => {
  await clickNode(page, cdp, findNode(await accessibilityTree(cdp), 'button', 'Старт'));
  await waitForWindowCount(page, 2);
  const lesson = await untilTree(cdp, (tree) => tree.find((n) => n.role === 'button' && n.name === 'Занятие N 5'),
                                 'the exercise screen');
  await clickNode(page, cdp, lesson);
  await takeFlashWarning(page);
  await waitForBox(page, 'Confirm');
  await page.keyboard.press('Enter');
  await waitForBox(page, 'Information');

  // The page notes when the lesson starts (the last box before it closes),
  // when the closing message shows, and each write of a live text.
  await page.evaluate(() => {
    const seen = { start: null, end: null, writes: 0 };
    window.lessonSeen = seen;
    const shown = (e) => e.style.display !== 'none';
    new MutationObserver((changes) => {
      for (const change of changes) {
        const target = change.target.nodeType === Node.ELEMENT_NODE ? change.target : change.target.parentElement;
        if (target.closest('[aria-live]') && change.type !== 'attributes') ++seen.writes;
        if (change.type !== 'attributes' || !target.matches('.zv-window[role=alertdialog]')) continue;
        if (target.dataset.title === 'Information' && !shown(target) && seen.start === null) seen.start = performance.now();
        if (target.dataset.title !== 'Information' && shown(target) && seen.end === null) seen.end = performance.now();
      }
    }).observe(document.getElementById('zorvela-desktop'),
               { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['style'] });
  });
  await page.keyboard.press('Enter');
  await waitForNoBox(page);
  await page.evaluate(stallFrames, STALLS, STALL_MS, STALL_EVERY);

  // Halfway, the band and its slogans on the screen.
  await untilTree(cdp, (tree) => counterOf(tree) >= STEPS / 2, 'the lesson halfway', 60000);
  // A frame taken up after a deadline shows that tick: the ticks due by a
  // frame run before it is drawn.
  const stalled = await page.evaluate(() => window.stalled);
  assert.equal(stalled.length, STALLS, 'every stall was made');
  const painted = stalledPaints(await page.evaluate(() => window.zorvelaTickTrace), stalled);
  assert.ok(painted.length >= STALLS / 2, `most stalled frames painted: ${painted.length} of ${STALLS}`);
  for (const p of painted)
    assert.ok(p.nextDeadline > p.stallEnd, `a frame taken up at ${p.stallEnd.toFixed(1)} ms showed ${p.shown} ticks, ` +
                                          `not the one due at ${p.nextDeadline.toFixed(1)} ms`);
  saveShot(shots, 'web-lesson-5.png', await page.screenshot({ type: 'png' }));

  await waitForBox(page, 'zorvela', 120000);
  const seen = await page.evaluate(() => window.lessonSeen);
  const closing = await untilTree(cdp, (tree) => {
    const box = tree.find((n) => n.role === 'alertdialog');
    return box && within(tree, box).some((n) => n.role === 'button') ? { tree, box } : null;
  }, 'the closing message in the tree');
  assert.equal(closing.box.name, 'zorvela', 'the application\'s title names the box');
  assert.equal(closing.box.description, CLOSING);
  const buttons = within(closing.tree, closing.box).filter((n) => n.role === 'button');
  assert.deepEqual(buttons.map((n) => [n.name, n.focused]), [['OK', true]]);
  saveShot(shots, 'web-closing-message.png', await page.screenshot({ type: 'png' }));

  // The counter's last value is written out too, however late in its
  // period (under the box the screen is inert: its element is read).
  await page.waitForFunction((steps) => [...document.querySelectorAll('[aria-live=polite]')]
    .some((e) => e.textContent === String(steps)), { timeout: 5000 }, STEPS);
  const writes = (await page.evaluate(() => window.lessonSeen)).writes;
  console.log(`lesson 5: ${((seen.end - seen.start) / 1000).toFixed(3)} s from its start to the closing message ` +
              `(nominal ${(NOMINAL_MS / 1000).toFixed(3)} s); its counter written ${writes} times over ${STEPS} steps`);
  assert.ok(writes >= 2 && writes <= STEPS / 10, `the counter is heard now and then, not at every step: ${writes} writes`);

  // OK leaves the lesson and the exercise screen.
  await page.keyboard.press('Enter');
  await waitForWindowCount(page, 1);
  assert.deepEqual((await shownWindows(page)).map((w) => w.title), ['Зорвела']);
  console.log('web lesson: lesson 5 ran to its closing message, read as it should be');
}, { prepare: traceTicks });
