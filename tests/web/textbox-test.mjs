// The text boxes in Chromium or Firefox: each shows only inside its
// window's client area (none reaches over the frame or out of the window),
// and the launcher's text shows its last line, its lines the class
// library's line height apart on every engine. Prints the line height.
//   node textbox-test.mjs APP_DIR chromium|firefox [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import path from 'node:path';
import { clickCaption, saveShot, startProgram, waitForWindowCount, withBrowser } from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const engine = process.argv[3] || 'chromium';
const shots = process.argv[4] ? path.resolve(process.argv[4]) : null;
const step = (what) => console.log(`web text boxes (${engine}): ${what}`);
// The frame's bottom edge and the title bar, at least, in layout pixels.
const FRAME_BOTTOM = 3;
const TITLE_BAR = 18;

// Points of the topmost window's text boxes that show the box though they
// lie outside the window or on its frame.
function strayPoints(page) {
  return page.evaluate((frameBottom, titleBar) => {
    const windows = [...document.querySelectorAll('.zv-window')].filter((e) => e.style.display !== 'none');
    const top = windows.sort((a, b) => Number(b.style.zIndex) - Number(a.style.zIndex))[0];
    const stray = [];
    for (const text of top.querySelectorAll('.zv-text')) {
      if (text.style.display === 'none') continue;
      const t = text.getBoundingClientRect();
      const w = top.getBoundingClientRect();
      const probes = [];
      for (let x = t.left + 2; x < t.right - 1; x += 7) {
        probes.push([x, w.bottom - frameBottom + 1], [x, w.bottom + 2], [x, w.top + titleBar / 2]);
        for (let y = w.bottom + 2; y < t.bottom; y += 5) probes.push([x, y]);
      }
      for (const [x, y] of probes) {
        if (x < t.left || x >= t.right || y < t.top || y >= t.bottom) continue;
        if (document.elementFromPoint(x, y) === text) stray.push([Math.round(x), Math.round(y)]);
      }
    }
    return { title: top.dataset.title, stray: stray.slice(0, 5), count: stray.length };
  }, FRAME_BOTTOM, TITLE_BAR);
}

await withBrowser(root, async ({ browser, origin }) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await startProgram(page, origin);

  const launcher = await page.$eval('.zv-window .zv-text', (e) => ({
    lines: e.value.split('\n').length, lineHeight: parseFloat(e.style.lineHeight),
    scrollHeight: e.scrollHeight, clientHeight: e.clientHeight, font: e.style.font,
  }));
  step(`the launcher's text: ${launcher.lines} lines ${launcher.lineHeight} px apart in ${launcher.font}, ` +
       `${launcher.scrollHeight} px of text in a ${launcher.clientHeight} px box`);
  assert.equal(launcher.lineHeight, 17, 'Liberation Sans at 15 px: 17 px a line, as the class library measures it');
  assert.ok(launcher.scrollHeight <= launcher.clientHeight, 'the launcher shows its last line');
  saveShot(shots, `web-launcher-${engine}.png`, await page.screenshot());

  for (const caption of ['About', 'Описание программы', 'Курс 1 - описание']) {
    await clickCaption(page, caption);
    await waitForWindowCount(page, 2);
    const seen = await strayPoints(page);
    assert.equal(seen.count, 0, `${seen.title}: its text box shows outside its client area at ${JSON.stringify(seen.stray)}`);
    if (caption === 'About') saveShot(shots, `web-about-${engine}.png`, await page.screenshot());
    step(`${seen.title}: its text box inside its client area`);
    await page.evaluate(() => history.back());
    await waitForWindowCount(page, 1);
  }
});
