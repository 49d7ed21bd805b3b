// The page around the program, in Chromium or Firefox: the warning scrolls,
// heading first, when it does not fit (320 × 568 and 568 × 320 at default
// font sizes from 12 to 24 px, 375 × 667 at 20); it names the ways to stop
// a lesson on a phone; a browser without WebAssembly, a program that fails
// to download and a program that stops each say so in the page, with what
// to do; a reload with a window open above the launcher leaves no history
// entry behind; and (Chromium, whose dialogs puppeteer reports) leaving the
// page with the exercise screen up asks first.
//   node warning-test.mjs APP_DIR chromium|firefox [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  clickCaption, fileBelow, launchBrowser, pause, saveShot, serveWith, startProgram, waitForWindowCount,
} from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const engine = process.argv[3] || 'chromium';
const shots = process.argv[4] ? path.resolve(process.argv[4]) : null;
const step = (what) => console.log(`web warning (${engine}): ${what}`);

// The app as published, or with its program missing.
let withoutProgram = false;
const server = await serveWith((name) => {
  if (withoutProgram && name.endsWith('/zorvela.wasm')) return null;
  return fileBelow(root, name === '/' ? 'index.html' : name);
});
const origin = `http://127.0.0.1:${server.address().port}`;

const SIZES = [[320, 568, [12, 16, 20, 24]], [568, 320, [12, 16, 20, 24]], [375, 667, [20]]];

// Where the heading and the button lie, before and after scrolling the
// warning to its end.
async function warningPlaces(page) {
  return page.evaluate(async () => {
    const warning = document.getElementById('warning');
    const top = (e) => e.getBoundingClientRect().top;
    const seen = { scrollTop: warning.scrollTop, heading: top(document.getElementById('warning-title')),
                   fontSize: parseFloat(getComputedStyle(warning).fontSize) };
    warning.scrollTop = warning.scrollHeight;
    await new Promise((resolve) => requestAnimationFrame(resolve));
    const button = document.getElementById('start').getBoundingClientRect();
    seen.buttonBottom = button.bottom;
    seen.viewport = document.documentElement.clientHeight;
    seen.text = warning.innerText;
    return seen;
  });
}

async function withBrowser(options, run) {
  const browser = await launchBrowser(engine, options);
  try {
    await run(browser, await browser.newPage());
  } finally {
    await browser.close();
  }
}

async function problemShown(page) {
  await page.waitForFunction(() => document.documentElement.hasAttribute('data-zorvela-problem') &&
                                   getComputedStyle(document.getElementById('problem')).display !== 'none',
                             { timeout: 20000 });
  return page.$eval('#problem', (e) => e.innerText.trim());
}

let failed = false;
try {
  // Chromium takes the default font size per page; Firefox per profile.
  const fontSizes = [...new Set(SIZES.flatMap(([, , f]) => f))];
  for (const fontSize of fontSizes) {
    const prefs = { 'font.size.variable.x-cyrillic': fontSize, 'font.size.variable.x-western': fontSize };
    await withBrowser({ prefs }, async (browser, page) => {
      if (engine === 'chromium') {
        const cdp = await page.createCDPSession();
        await cdp.send('Page.enable');
        await cdp.send('Page.setFontSizes', { fontSizes: { standard: fontSize } });
      }
      for (const [width, height, sizes] of SIZES) {
        if (!sizes.includes(fontSize)) continue;
        await page.setViewport({ width, height, deviceScaleFactor: 1 });
        await page.goto(`${origin}/`, { waitUntil: 'load' });
        await page.waitForSelector('#start:not([disabled])', { timeout: 10000 });
        const seen = await warningPlaces(page);
        const what = `${width}×${height} at ${fontSize} px`;
        assert.equal(seen.fontSize, fontSize, `${what}: the default font size is the browser's`);
        assert.equal(seen.scrollTop, 0, `${what}: the warning opens at its top`);
        assert.ok(seen.heading >= 0, `${what}: the heading is on the screen (${seen.heading})`);
        assert.ok(seen.buttonBottom <= seen.viewport + 0.5,
                  `${what}: the warning scrolls to its button (${seen.buttonBottom} in ${seen.viewport})`);
        assert.match(seen.text, /«назад»/i, 'the warning names the phone\'s way out');
        if (width === 320 && fontSize === 24) saveShot(shots, `web-warning-320-24px-${engine}.png`, await page.screenshot());
      }
    });
  }
  step('the warning scrolls, heading first, at every size');

  // No WebAssembly: said at once, and the program is not started.
  await withBrowser({}, async (browser, page) => {
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    assert.match(await problemShown(page), /нет WebAssembly.*Откройте страницу в свежей версии/s);
    assert.equal(await page.$eval('#start', (e) => e.disabled), true, 'the program cannot be started');
    saveShot(shots, `web-no-webassembly-${engine}.png`, await page.screenshot());
  });
  step('no WebAssembly: the page says so');

  // The program fails to download.
  await withBrowser({}, async (browser, page) => {
    withoutProgram = true;
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    await page.waitForSelector('#start:not([disabled])', { timeout: 10000 });
    await page.click('#start');
    assert.match(await problemShown(page), /Не удалось загрузить Зорвелу\. Проверьте подключение к сети/);
    withoutProgram = false;
  });
  step('the program not downloaded: the page says so');

  await withBrowser({}, async (browser, page) => {
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
    await startProgram(page, origin);
    // The program stops: its runtime aborts, as it does on a fault.
    await page.evaluate(() => setTimeout(() => window.Module.onAbort('a test\'s fault')));
    assert.match(await problemShown(page), /Зорвела остановилась из-за ошибки\. Обновите страницу/);
  });
  step('the program stopped: the page says so');

  // A reload with a reading page open: no history entry is left over it.
  await withBrowser({}, async (browser, page) => {
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
    await startProgram(page, origin);
    const entries = await page.evaluate(() => history.length);
    await clickCaption(page, 'About');
    await waitForWindowCount(page, 2);
    assert.deepEqual(await page.evaluate(() => [history.length, history.state]), [entries + 1, { zorvela: 'window' }]);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => history.state === null, { timeout: 5000 }).catch(() => {});
    await page.waitForSelector('#start:not([disabled])', { timeout: 10000 });
    await pause(300);
    assert.deepEqual(await page.evaluate(() => history.state), null,
                     'after the reload the page is at its own entry again, the window\'s left behind');
    step('a reload leaves no history entry above the page');

    if (engine === 'chromium') {
      await page.click('#start');
      await page.waitForSelector('html[data-zorvela=running]', { timeout: 20000 });
      await clickCaption(page, 'Старт');
      await waitForWindowCount(page, 2);
      const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
        resolve(dialog.type());
        await dialog.dismiss();
      }));
      page.reload().catch(() => {});
      assert.equal(await Promise.race([asked, pause(5000).then(() => 'no question')]), 'beforeunload');
      await pause(300);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.zorvela), 'running',
                   'the program stays when the person stays');
      step('leaving with the exercise screen up asks first');
    }
  });
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  server.close();
}
process.exit(failed ? 1 : 0);
