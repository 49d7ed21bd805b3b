// The rules every backend keeps alike (tests/conformance), run on the
// browser backend: the GoogleTest program built for the web, loaded in a
// page of Debian's headless Chromium served from this machine. GoogleTest's
// output comes through the page's console; the run fails when a case fails,
// the page reports an error, or the program does not finish.
//   node conformance-test.mjs TEST_PROGRAM.js FONTS_DIR [GTEST_ARGUMENT...]
import fs from 'node:fs';
import path from 'node:path';
import { HTML_TYPE, fileBelow, launchBrowser, serveWith } from './harness.mjs';

const program = path.resolve(process.argv[2] || '');
const fonts = path.resolve(process.argv[3] || '');
const gtestArguments = process.argv.slice(4);
if (!fs.existsSync(program) || !fs.existsSync(fonts)) {
  console.error('usage: node conformance-test.mjs TEST_PROGRAM.js FONTS_DIR [GTEST_ARGUMENT...]');
  process.exit(2);
}
const programDir = path.dirname(program);
// A run takes a few seconds; a stuck one is ended here, before ctest would.
const RUN_LIMIT_MS = 30000;

// The program measures its texts as it starts, so the faces come first, as
// on the program's own page.
const PAGE = `<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>Зорвела: conformance</title>
<link rel="icon" href="data:,">
<style>
@font-face { font-family: "Liberation Sans"; src: url("fonts/LiberationSans-Regular.woff2") format("woff2"); font-weight: normal; }
@font-face { font-family: "Liberation Sans"; src: url("fonts/LiberationSans-Bold.woff2") format("woff2"); font-weight: bold; }
@font-face { font-family: "DejaVu Sans"; src: url("fonts/DejaVuSans.woff2") format("woff2"); font-weight: normal; }
@font-face { font-family: "DejaVu Sans"; src: url("fonts/DejaVuSans-Bold.woff2") format("woff2"); font-weight: bold; }
html, body { margin: 0; height: 100%; overflow: hidden; background: #3a6ea5; }
#zorvela-desktop { position: absolute; inset: 0; overflow: hidden; }
</style>
</head>
<body>
<div id="zorvela-desktop"></div>
<script>
(function () {
  'use strict';
  var faces = ['12px "Liberation Sans"', 'bold 12px "Liberation Sans"', '12px "DejaVu Sans"', 'bold 12px "DejaVu Sans"'];
  var args = JSON.parse(new URLSearchParams(location.search).get('args') || '[]');
  Promise.all(faces.map(function (f) { return document.fonts.load(f, 'Зорвела'); })).then(function () {
    window.Module = { arguments: args, print: function (t) { console.log(t); }, printErr: function (t) { console.log(t); },
                      onAbort: function (what) { document.documentElement.dataset.conformance = 'aborted: ' + what; } };
    var script = document.createElement('script');
    script.src = 'program/${path.basename(program)}';
    document.body.appendChild(script);
  });
})();
</script>
</body>
</html>
`;

// The page above at "/", the test program and the faces below it.
function serveTests() {
  return serveWith((name) => {
    if (name === '/') return { body: PAGE, type: HTML_TYPE };
    if (name.startsWith('/program/')) return fileBelow(programDir, name.slice('/program/'.length));
    if (name.startsWith('/fonts/')) return fileBelow(fonts, name.slice('/fonts/'.length));
    return null;
  });
}

const server = await serveTests();
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launchBrowser();
const lines = [];
const problems = [];
let outcome = null;
const started = Date.now();
try {
  const page = await browser.newPage();
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    console.log(text);
  });
  page.on('pageerror', (error) => problems.push('page error: ' + String(error)));
  page.on('requestfailed', (request) => problems.push('request failed: ' + request.url()));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`);
  });
  // The test program's presses and releases that must go where the browser
  // itself sends them (to the element that captured the pointer, or to what
  // lies under it): the real mouse, moved, pressed and let go in turn.
  await page.exposeFunction('zvtRealPointer', async (json) => {
    for (const [what, x, y] of JSON.parse(json)) {
      await page.mouse.move(x, y, { steps: 2 });
      if (what === 'down') await page.mouse.down();
      if (what === 'up') await page.mouse.up();
    }
  });
  // Its keys, likewise, to whatever has the page's focus.
  await page.exposeFunction('zvtRealKeys', async (json) => {
    for (const [key, shifted] of JSON.parse(json)) {
      if (shifted) await page.keyboard.down('Shift');
      await page.keyboard.press(key);
      if (shifted) await page.keyboard.up('Shift');
    }
  });
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await page.goto(`${origin}/?args=${encodeURIComponent(JSON.stringify(gtestArguments))}`, { waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.conformance !== undefined,
                             { timeout: RUN_LIMIT_MS, polling: 200 });
  outcome = await page.evaluate(() => document.documentElement.dataset.conformance);
} catch (error) {
  problems.push(String(error));
} finally {
  await browser.close();
  server.close();
}

const seconds = ((Date.now() - started) / 1000).toFixed(1);
const failedCases = lines.filter((l) => l.startsWith('[  FAILED  ]'));
const passed = lines.some((l) => /^\[  PASSED  \] \d+ tests?\./.test(l));
if (outcome !== '0') problems.push(`the test program ended with ${outcome === null ? 'no result' : outcome}`);
if (!passed) problems.push('GoogleTest reported no pass');
if (failedCases.length) problems.push(`${failedCases.length} failure lines`);
if (problems.length) {
  console.error(`web conformance: FAILED after ${seconds} s\n  ` + problems.join('\n  '));
  process.exit(1);
}
console.log(`web conformance: passed in ${seconds} s`);
process.exit(0);
