// Every window of the web build on phones from the smallest up, either way
// round, in Debian's headless Chromium with touch: each window opened and
// closed by taps, and measured as the person sees it (CSS pixels as shown):
// every target a finger presses at least 48 x 48 and on the screen, every
// text to read at least 16 px as drawn, the text boxes scrolled by touch to
// their last line. Prints the measures, size by size, before it asserts.
//   node phone-sizes-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
// PHONE_SIZES="390x844 844x390" measures only those; a size written
// "1024x768d" is a desktop's (a mouse, one device pixel a CSS pixel): it is
// walked and shot alike, and measured without the phone's minimums.
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  FLASH_WARNING, MIN_TARGET, MIN_TEXT, measureTopmost, pause, phoneViewport, rounded, saveShot, seriousViolations,
  shortfalls, sizeOf, startProgram, tapTarget, topmostTextLeft, waitForNoBox, waitForTopmost, waitForWindowCount,
  withBrowser,
} from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const SIZES = (process.env.PHONE_SIZES || '320x568 360x640 375x667 390x844 430x932 568x320 640x360 667x375 844x390 932x430')
  .split(/\s+/).filter(Boolean).map((s) => ({ label: s, desktop: s.endsWith('d'), size: s.replace(/d$/, '').split('x').map(Number) }));
// Screenshots of every window at these sizes.
const SHOT_SIZES = ['390x844', '844x390', '1024x768d'];
const PAGES = ['Курс 1 - описание', 'Курс 2 - описание', 'Курс 3 - описание', 'Курс 4 - описание', 'Курс 5 - описание',
               'Описание программы', 'Инструкция по использованию', 'About'];
const LAUNCHER = 'Зорвела';


// The text box of the topmost window, its last line brought into view by a
// finger's swipes up over it: what of it was left below, and is after.
const TEXT_LEFT_BELOW = `(${topmostTextLeft})()`;

async function swipeToEnd(page) {
  const first = await page.evaluate(TEXT_LEFT_BELOW);
  if (!first) return null;
  let now = first;
  let swipes = 0;
  const cdp = await page.target().createCDPSession();
  for (; swipes < 80 && now.left > 1 && now.from > now.to + 20; ++swipes) {
    await cdp.send('Input.synthesizeScrollGesture', {
      x: Math.round(now.x), y: Math.round(now.from), yDistance: -Math.round(now.from - now.to),
      gestureSourceType: 'touch', speed: 3000, repeatCount: 1,
    });
    now = await page.evaluate(TEXT_LEFT_BELOW);
  }
  await cdp.detach();
  return { left: now.left, overflow: first.left, swipes };
}

// Closes the topmost window by its close control where it has one a finger
// can press, else by the back gesture.
async function closeTopmost(page, m) {
  if (m.close && !m.close.drawn) await tap(m.close.name);
  else await page.evaluate(() => history.back());
}

const table = [];
const problems = [];
await withBrowser(root, async ({ browser, origin }) => {
  for (const { label, desktop, size: [width, height] } of SIZES) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.setViewport(desktop ? { width, height, deviceScaleFactor: 1 } : phoneViewport(width, height));
    const tap = (name) => tapTarget(page, name, 10000, { mouse: desktop });
    await startProgram(page, origin);
    await pause(200);
    const row = { size: label, pages: [], scrolled: [], axe: [] };
    // Each window audited by axe at the sizes it is shot at.
    const audit = async (where) => {
      if (!SHOT_SIZES.includes(label)) return;
      for (const v of await seriousViolations(page)) {
        const line = `${label} ${where}: axe: ${v.rule} (${v.impact}) at ${v.nodes.join('; ')}`;
        if (desktop) row.axe.push(line);
        else problems.push(line);
      }
    };
    const shoot = async (name) => {
      await audit(name);
      if (SHOT_SIZES.includes(label)) saveShot(shots, `web-${desktop ? "desktop" : "phone"}-${width}x${height}-${name}.png`, await page.screenshot());
    };
    const note = (m, where) => { if (!desktop) problems.push(...shortfalls(m, `${label} ${where}`)); };

    const launcher = await measureTopmost(page);
    note(launcher, 'launcher');
    row.launcher = launcher;
    await shoot('launcher');
    // A desktop's texts fit their boxes; a phone's are swiped to their ends.
    const swipe = async (what) => { row.scrolled.push([what, desktop ? null : await swipeToEnd(page)]); };
    await swipe('launcher');

    for (const name of PAGES) {
      await tap(name);
      await waitForWindowCount(page, 2);
      await pause(150);
      const m = await measureTopmost(page);
      note(m, name);
      row.pages.push(m);
      await shoot(name === 'About' ? 'about' : `page-${PAGES.indexOf(name) + 1}`);
      await swipe(name);
      await closeTopmost(page, tap, m);
      await waitForWindowCount(page, 1);
    }

    // The exercise screen, its lesson's warning and question.
    await tap('Старт');
    await waitForWindowCount(page, 2);
    await pause(200);
    row.exercise = await measureTopmost(page);
    note(row.exercise, 'exercise screen');
    await shoot('exercise-screen');
    await tap('Занятие N 1');
    await waitForTopmost(page, FLASH_WARNING);
    await pause(200);
    row.warning = await measureTopmost(page);
    note(row.warning, 'flash warning');
    await shoot('flash-warning');
    const take = row.warning.targets.find((t) => /Понятно/.test(t.name));
    assert.ok(take, `${label}: the warning has its button: ${JSON.stringify(row.warning.targets)}`);
    await tap(take.name);
    const boxShown = () => page.waitForSelector('.zv-window[role=alertdialog][style*="block"]', { timeout: 10000 });
    if (!await boxShown().then(() => true, () => false)) {
      // The tap went elsewhere (a browser moves a touch to the nearest thing
      // it takes for a target, here the text box): noted, and the warning
      // taken by its key.
      await page.evaluate(() => document.activeElement && document.activeElement.blur());
      problems.push(`${label} flash warning: a tap at the middle of "${take.name}" missed it`);
      await page.keyboard.press('Enter');
      await boxShown();
    }
    await pause(200);
    row.box = await measureTopmost(page);
    note(row.box, 'message box');
    await shoot('message-box');
    // "No": the lesson is not started; the exercise screen is back.
    await tap('No');
    await waitForNoBox(page);
    await tap('X');
    await waitForWindowCount(page, 1);
    if (errors.length) problems.push(`${label}: the page reported errors: ${errors.join('; ')}`);
    for (const [what, s] of row.scrolled)
      if (s && s.left > 1) problems.push(`${label} ${what}: ${rounded(s.left)} px of its text left below after swipes`);
    table.push(row);
    await page.close();
  }

  // The measures, as the person sees them.
  const min = (values) => (values.length ? Math.min(...values) : NaN);
  const max = (values) => (values.length ? Math.max(...values) : NaN);
  const heights = (ts) => ts.map((t) => t.height);
  console.log('CSS px as shown     | launcher buttons, tall | launcher text | page text | close box | "X" | box buttons');
  for (const r of table) {
    const pageTexts = r.pages.flatMap((m) => m.texts.map((t) => t.px));
    const closes = [r.launcher, ...r.pages].map((m) => m.close).filter(Boolean);
    const x = r.exercise.targets.find((t) => t.name === 'X');
    const boxButtons = r.box.targets.filter((t) => t.name !== 'Закрыть');
    console.log([
      r.size.padEnd(19),
      `${rounded(min(heights(r.launcher.targets.filter((t) => t.name !== 'Закрыть'))))}–` +
        `${rounded(max(heights(r.launcher.targets.filter((t) => t.name !== 'Закрыть'))))}`,
      rounded(min(r.launcher.texts.map((t) => t.px))),
      `${rounded(min(pageTexts))}–${rounded(max(pageTexts))}`,
      closes.length ? `${sizeOf(closes[0])}${closes[0].drawn ? ' (drawn)' : ''}` : 'none',
      x ? sizeOf(x) : 'none',
      boxButtons.map(sizeOf).join(' '),
    ].join(' | '));
    for (const line of r.axe) console.log('  on a desktop, as designed: ' + line);
    console.log(`  scrolled by touch to the last line: ` +
                r.scrolled.map(([what, s]) => `${what} ${s ? `${rounded(s.left)} px left of ${rounded(s.overflow)}` : '-'}`)
                  .join(', '));
  }
  // A desktop browser zoomed to 200 %: half the viewport in CSS pixels, two
  // device pixels each, a mouse. Its texts are shown at least 1.8 times as
  // large, in device pixels, as at 100 %.
  const zoomed = [];
  for (const zoom of [1, 2]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024 / zoom, height: 768 / zoom, deviceScaleFactor: zoom });
    await startProgram(page, origin);
    await pause(200);
    const launcher = await measureTopmost(page);
    await tapTarget(page, 'Курс 1 - описание', 10000, { mouse: true });
    await waitForWindowCount(page, 2);
    const reading = await measureTopmost(page);
    zoomed.push({ zoom, launcher: launcher.texts[0].px * zoom, reading: reading.texts[0].px * zoom });
    await page.close();
  }
  for (const what of ['launcher', 'reading']) {
    const ratio = zoomed[1][what] / zoomed[0][what];
    console.log(`zoom 200 %: the ${what} text ${rounded(zoomed[0][what])} -> ${rounded(zoomed[1][what])} device px ` +
                `(${rounded(ratio * 100) / 100} x)`);
    if (ratio < 1.8) problems.push(`zoom 200 %: the ${what} text only ${rounded(ratio * 100) / 100} times as large`);
  }

  for (const p of problems) console.log('SHORT: ' + p);
  assert.equal(problems.length, 0, `${problems.length} shortfalls (SHORT above): every target and text on every phone size as large as a finger and an eye need`);
  console.log(`phone sizes: every window at ${SIZES.length} sizes, targets >= ${MIN_TARGET} px, texts >= ${MIN_TEXT} px, ` +
              'scrolled to their last lines by touch');
});
