// Lesson 5 run whole in Debian's headless Chromium, found and answered
// through the page's accessibility tree: it ends with the closing message
// the desktop gives, as an alert dialog whose OK has the focus; the step
// counter reads the last step, heard now and then rather than at every
// tick; answering the message leaves the exercise screen. Prints the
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

  // Halfway, the band and its slogans on the screen.
  await untilTree(cdp, (tree) => counterOf(tree) >= STEPS / 2, 'the lesson halfway', 60000);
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
});
