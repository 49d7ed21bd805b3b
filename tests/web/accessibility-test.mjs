// The web build read as a screen reader reads it, in Debian's headless
// Chromium: the launcher's buttons, text and heading in its accessibility
// tree at the places they are drawn; each reading page and About found by
// its button's accessible name, opened by the pointer at that place, read
// as a modal dialog over an inert launcher, and closed by its close box
// or by Escape, as a web page's dialogs are; "Старт" opens the exercise
// screen over the whole page; a lesson's question as an alert dialog with
// its text and buttons, the default one focused, Enter answering it; a
// press by assistive technology alone; Escape and the screen's "X" each
// leaving a running lesson; a live label's text written at most once a
// period, the latest at its end. Prints the launcher's and the question's names
// and roles.
//   node accessibility-test.mjs BUILD_WEB_DIR [SCREENSHOT_DIR]
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  FLASH_WARNING, accessibilityTree, activateNode, clickNode, findNode, pause, placeOf, saveShot, shownWindows,
  untilTree, waitForBox, waitForFlashWarning, waitForNoBox, waitForWindowCount, withProgram, within,
} from './harness.mjs';

const root = path.resolve(process.argv[2] || '.');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;

// The launcher's buttons: their captions and places in its client area
// (Unit2's layout), which starts 3, 25 into its window at 108, 67.
const LAUNCHER = { left: 108 + 3, top: 67 + 25 };
const LAUNCHER_BUTTONS = [
  ['Курс 1 - описание', 0, 56, 137, 20],
  ['Курс 2 - описание', 0, 88, 137, 20],
  ['Курс 3 - описание', 0, 120, 137, 20],
  ['Курс 4 - описание', 0, 152, 137, 20],
  ['Курс 5 - описание', 0, 184, 137, 20],
  ['Описание программы', 328, 8, 129, 20],
  ['Инструкция по использованию', 456, 8, 169, 20],
  ['About', 680, 8, 49, 20],
  ['Старт', 24, 244, 105, 20],
];

// What each of them opens: the window's title and its text's name, the
// heading over the text (About has none: its title names it).
const READING_PAGES = [
  ['Курс 1 - описание', 'Зорвела', 'Зорвела v 1.1. - Упражнение 1 - Описание'],
  ['Курс 2 - описание', 'Зорвела', 'Зорвела v 1.1. - Курс 2 Описание'],
  ['Курс 3 - описание', 'Зорвела', 'Зорвела v 1.1. - Курс 3 Описание'],
  ['Курс 4 - описание', 'Зорвела', 'Зорвела v 1.1. - Курс 4 Описание'],
  ['Курс 5 - описание', 'FormKurs5', 'Зорвела v 1.1. - Курс 5 Описание'],
  ['Описание программы', 'Зорвела', 'Зорвела v 1.1. -  Описание программы'],
  ['Инструкция по использованию', 'Зорвела', 'Зорвела v 1.1. -  Инструкция по применению'],
  ['About', 'About', 'About'],
];

// The launcher's dialog node and the nodes inside it.
function launcherOf(nodes) {
  const dialog = nodes.find((n) => n.role === 'dialog' && n.name === 'Зорвела' && n.modal !== true);
  return dialog ? { dialog, inside: within(nodes, dialog) } : null;
}

function printNodes(title, nodes) {
  console.log(title);
  for (const n of nodes) {
    if (n.role === 'InlineTextBox' || n.role === 'LineBreak' || (n.role === 'generic' && !n.live)) continue;
    // The memo's lines are its text's; its name says what it is.
    if (n.role === 'StaticText' && n.parent && n.parent.role === 'generic' && !n.parent.live) continue;
    // A button's text is its name.
    if (n.role === 'StaticText' && n.parent && n.parent.role === 'button') continue;
    const extra = [n.live && `live=${n.live}`, n.disabled && 'disabled', n.focused && 'focused',
                   n.description && `description=${JSON.stringify(n.description)}`].filter(Boolean).join(' ');
    console.log(`  ${n.role} ${JSON.stringify(n.name)}${extra ? ' ' + extra : ''}`);
  }
}

// Two animation frames: every event the page queued before is handled.
async function settled(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

await withProgram(root, async ({ page, cdp }) => {
  // ---------------------------------------------------------- the launcher
  let nodes = await accessibilityTree(cdp);
  const launcher = launcherOf(nodes);
  assert.ok(launcher, 'the launcher as a dialog named by its title');
  printNodes('The launcher, as a screen reader is given it:', [launcher.dialog, ...launcher.inside]);
  const buttons = launcher.inside.filter((n) => n.role === 'button');
  assert.deepEqual(buttons.map((n) => n.name).sort(), LAUNCHER_BUTTONS.map((b) => b[0]).sort(),
                   'the launcher\'s buttons by their captions');
  for (const [name, left, top, width, height] of LAUNCHER_BUTTONS) {
    const button = findNode(launcher.inside, 'button', name);
    assert.ok(!button.disabled, name + ' is enabled');
    assert.deepEqual(await placeOf(cdp, button),
                     { left: LAUNCHER.left + left, top: LAUNCHER.top + top, width, height }, name + ' at its place');
  }
  // Its pictures are decorations, left out of the tree: none is an image
  // without a name.
  const unnamedImages = await page.evaluate(() => [...document.querySelectorAll('[role=img]')]
    .filter((e) => !e.getAttribute('aria-label') && !e.getAttribute('aria-labelledby') && !e.title).length);
  assert.equal(unnamedImages, 0, 'every picture a screen reader is given has a name');
  assert.deepEqual(launcher.inside.filter((n) => n.role === 'image' || n.role === 'img'), [],
                   'no picture in the launcher\'s tree');
  // Its title as text, heard when it changes; its text named by that title.
  const heading = findNode(launcher.inside, 'StaticText', 'Зорвела v 1.1.');
  assert.equal(heading.parent.live, 'polite');
  const text = findNode(launcher.inside, 'textbox', 'Зорвела v 1.1.');
  const value = await page.evaluate(() => document.querySelector('.zv-window textarea').value);
  assert.match(value, /^Программа «Зорвела»/);

  // ------------------------------------------------ each reading page, About
  for (const [buttonName, title, textName] of READING_PAGES) {
    nodes = await accessibilityTree(cdp);
    await clickNode(page, cdp, findNode(launcherOf(nodes).inside, 'button', buttonName));
    await waitForWindowCount(page, 2);
    const opened = await untilTree(cdp, (tree) => {
      const dialog = tree.find((n) => n.role === 'dialog' && n.modal === true);
      return dialog && within(tree, dialog).some((n) => n.role === 'textbox') ? { tree, dialog } : null;
    }, buttonName + ' in the tree');
    assert.equal(opened.dialog.name, title, buttonName + ': the dialog named by its title');
    const inside = within(opened.tree, opened.dialog);
    findNode(inside, 'textbox', textName);
    // Under it the launcher is inert: none of its buttons is given.
    const launcherNow = launcherOf(opened.tree);
    assert.ok(!launcherNow || !launcherNow.inside.some((n) => n.role === 'button'),
              buttonName + ': the launcher\'s buttons are out of reach under the dialog');
    if (buttonName === 'About') saveShot(shots, 'web-about.png', await page.screenshot({ type: 'png' }));
    // The close box, at the frame's top right, closes it; so does Escape,
    // as a web page's dialogs close (every other page).
    const windows = await shownWindows(page);
    const reading = windows[windows.length - 1];
    if (READING_PAGES.findIndex((p) => p[0] === buttonName) % 2) await page.keyboard.press('Escape');
    else await page.mouse.click(reading.left + reading.width - 3 - 2 - 8, reading.top + 10);
    await waitForWindowCount(page, 1);
    console.log(`  ${JSON.stringify(buttonName)} opened ${JSON.stringify(title)} ${reading.width}x${reading.height}, ` +
                `its text named ${JSON.stringify(textName)}`);
  }

  // A press by assistive technology alone (a click event on the element,
  // no pointer) opens About as the pointer does, through the program's own
  // click; under it, the launcher's elements take no such press.
  nodes = await accessibilityTree(cdp);
  const start = findNode(launcherOf(nodes).inside, 'button', 'Старт');
  await activateNode(cdp, findNode(launcherOf(nodes).inside, 'button', 'About'));
  await waitForWindowCount(page, 2);
  assert.equal((await shownWindows(page))[1].title, 'About');
  await activateNode(cdp, start);
  await settled(page);
  assert.deepEqual((await shownWindows(page)).map((w) => w.title), ['Зорвела', 'About'],
                   'a press under the modal window reaches nothing');
  const about = (await shownWindows(page))[1];
  await page.mouse.click(about.left + about.width - 3 - 2 - 8, about.top + 10);
  await waitForWindowCount(page, 1);
  // A button a screen reader put the focus on is pressed by Enter, and by
  // Space, as the page's buttons are.
  for (const key of ['Enter', 'Space']) {
    nodes = await accessibilityTree(cdp);
    await cdp.send('DOM.focus', { backendNodeId: findNode(launcherOf(nodes).inside, 'button', 'About').backend });
    await page.keyboard.press(key);
    await waitForWindowCount(page, 2);
    assert.equal((await shownWindows(page))[1].title, 'About', key + ' on the focused button opens About');
    await page.mouse.click(about.left + about.width - 3 - 2 - 8, about.top + 10);
    await waitForWindowCount(page, 1);
  }

  // ------------------------------------------------ the exercise screen
  await clickNode(page, cdp, start);
  await waitForWindowCount(page, 2);
  const screen = await untilTree(cdp, (tree) => {
    const dialog = tree.find((n) => n.role === 'dialog' && n.modal === true);
    return dialog && within(tree, dialog).some((n) => n.name === 'Занятие N 1') ? { tree, dialog } : null;
  }, 'the exercise screen in the tree');
  assert.equal(screen.dialog.name, 'Зорвела');
  assert.deepEqual(await placeOf(cdp, screen.dialog), { left: 0, top: 0, width: 1024, height: 768 },
                   'the exercise screen covers the page');
  const onScreen = within(screen.tree, screen.dialog);
  // The lessons' buttons in the left bar under the 41-pixel top one; "X"
  // kept at its distance from the right edge, 10 pixels wider than designed.
  for (let lesson = 1; lesson <= 5; ++lesson)
    assert.deepEqual(await placeOf(cdp, findNode(onScreen, 'button', 'Занятие N ' + lesson)),
                     { left: 0, top: 41 + 32 * lesson, width: 81, height: 22 }, 'Занятие N ' + lesson + ' at its place');
  assert.deepEqual(await placeOf(cdp, findNode(onScreen, 'button', 'X')), { left: 949 + 10, top: 8, width: 47, height: 22 },
                   '"X" at its place');
  // The counters: static texts heard politely; the lessons' hidden words
  // are not given at all.
  const counters = onScreen.filter((n) => n.live === 'polite' && /^\d+$/.test(n.name || ''));
  const counterTexts = onScreen.filter((n) => n.role === 'StaticText' && n.parent.live === 'polite' && n.name === '0');
  assert.equal(counterTexts.length, 2, 'the two counters as polite live text: ' + JSON.stringify(counters));
  assert.ok(!onScreen.some((n) => n.name === 'ЖИЗНЬ ОДНА'), 'a hidden word is not given');

  // ----------------------------------- the photosensitivity warning
  // Before the run's first lesson: a modal dialog named by its title, its
  // whole text read out, and the button that takes it; no question yet.
  const lessonOne = findNode(onScreen, 'button', 'Занятие N 1');
  await clickNode(page, cdp, lessonOne);
  await waitForFlashWarning(page);
  const warning = await untilTree(cdp, (tree) => {
    const dialog = tree.find((n) => n.role === 'dialog' && n.name === FLASH_WARNING);
    return dialog && within(tree, dialog).some((n) => n.role === 'button' && /Понятно/.test(n.name))
      ? { tree, dialog } : null;
  }, 'the warning in the tree');
  const inWarning = within(warning.tree, warning.dialog);
  printNodes('The photosensitivity warning, as a screen reader is given it:', [warning.dialog, ...inWarning]);
  assert.ok(warning.dialog.modal, 'the warning is modal');
  const read = inWarning.map((n) => n.name).join(' ');
  for (const words of ['Занятия 1, 2, 3 и 4 мигают', 'насыщенным красным', 'Escape', '«назад»', 'закройте один глаз',
                       'головокружении'])
    assert.ok(read.includes(words), `the warning read out lacks "${words}": ${read.slice(0, 300)}`);
  assert.equal(await page.$$eval('.zv-window[role=alertdialog]', (e) => e.length), 0, 'a question came with the warning');
  saveShot(shots, 'web-flash-warning.png', await page.screenshot({ type: 'png' }));
  // Escape closes it and nothing starts; pressed again, it comes again and
  // a click on its button takes it.
  await page.keyboard.press('Escape');
  await page.waitForFunction((t) => ![...document.querySelectorAll('.zv-window')]
    .some((e) => e.style.display !== 'none' && e.dataset.title === t), { timeout: 10000 }, FLASH_WARNING);
  await pause(500);
  assert.equal(await page.$$eval('.zv-window[role=alertdialog]', (e) => e.length), 0, 'a question came after Escape');
  await clickNode(page, cdp, lessonOne);
  await waitForFlashWarning(page);
  const take = await untilTree(cdp, (tree) => {
    const dialog = tree.find((n) => n.role === 'dialog' && n.name === FLASH_WARNING);
    return dialog && within(tree, dialog).find((n) => n.role === 'button' && /Понятно/.test(n.name));
  }, 'the warning again');
  await clickNode(page, cdp, take);

  // ------------------------------------------------ the question
  await waitForBox(page, 'Confirm');
  const question = await untilTree(cdp, (tree) => {
    const box = tree.find((n) => n.role === 'alertdialog');
    return box && within(tree, box).some((n) => n.role === 'button') ? { tree, box } : null;
  }, 'the question in the tree');
  const inBox = within(question.tree, question.box);
  printNodes('A lesson\'s question, as a screen reader is given it:', [question.box, ...inBox]);
  assert.equal(question.box.name, 'Confirm');
  assert.equal(question.box.description, 'Запустить занятие №1');
  assert.ok(question.box.modal, 'the box is modal');
  assert.deepEqual(inBox.filter((n) => n.role === 'button').map((n) => n.name), ['Yes', 'No']);
  const yes = findNode(inBox, 'button', 'Yes');
  assert.ok(yes.focused, 'the default button has the focus');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Yes',
               'the page\'s focus is on the default button');
  // Each button lies where it is drawn, inside the box.
  const boxPlace = await placeOf(cdp, question.box);
  for (const name of ['Yes', 'No']) {
    const r = await placeOf(cdp, findNode(inBox, 'button', name));
    assert.ok(r.left >= boxPlace.left && r.top >= boxPlace.top && r.left + r.width <= boxPlace.left + boxPlace.width &&
              r.top + r.height <= boxPlace.top + boxPlace.height && r.width > 40 && r.height > 15,
              `${name} inside the box: ${JSON.stringify(r)} in ${JSON.stringify(boxPlace)}`);
  }
  // A click on the box off its buttons leaves the focus where it was.
  await page.mouse.click(boxPlace.left + 20, boxPlace.top + 40);
  await settled(page);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Yes',
               'the focus stays on the default button');
  // Tab moves between the box's buttons, the page's focus with it, and back.
  await page.keyboard.press('Tab');
  await settled(page);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'No', 'Tab focuses No');
  const afterTab = await accessibilityTree(cdp);
  assert.ok(findNode(within(afterTab, findNode(afterTab, 'alertdialog', 'Confirm')), 'button', 'No').focused);
  await page.keyboard.press('Tab');
  await settled(page);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Yes', 'Tab comes round to Yes');
  // Enter answers with the default button, Yes: the lesson's next box asks
  // to get ready.
  await page.keyboard.press('Enter');
  await waitForBox(page, 'Information');
  const ready = await untilTree(cdp, (tree) => tree.find((n) => n.role === 'alertdialog' && n.name === 'Information'),
                                'the second box');
  assert.equal(ready.description, 'Приготовьтесь!!!!!');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
  await page.keyboard.press('Enter');
  await waitForNoBox(page);
  // The focus comes back to the exercise screen, not to the page's body.
  await page.waitForFunction(() => document.activeElement.classList.contains('zv-window') &&
    document.activeElement.getBoundingClientRect().width === innerWidth, { timeout: 5000 });
  // The lesson runs: its counter counts; Escape leaves it and the screen.
  await untilTree(cdp, (tree) => tree.some((n) => n.role === 'StaticText' && n.parent && n.parent.live === 'polite' &&
                                                  /^[1-9]\d*$/.test(n.name)), 'the counter counting', 20000);
  saveShot(shots, 'web-lesson-1.png', await page.screenshot({ type: 'png' }));
  await page.keyboard.press('Escape');
  await waitForWindowCount(page, 1);

  // Again, with lesson 2 answered by the pointer and by a screen reader,
  // and left by the screen's "X" pressed with the pointer.
  nodes = await accessibilityTree(cdp);
  await clickNode(page, cdp, findNode(launcherOf(nodes).inside, 'button', 'Старт'));
  await waitForWindowCount(page, 2);
  const again = await untilTree(cdp, (tree) => {
    const b = tree.find((n) => n.role === 'button' && n.name === 'Занятие N 2');
    return b ? tree : null;
  }, 'the exercise screen again');
  await clickNode(page, cdp, findNode(again, 'button', 'Занятие N 2'));
  await waitForBox(page, 'Confirm');
  await clickNode(page, cdp, await untilTree(cdp, (tree) => tree.find((n) => n.role === 'button' && n.name === 'Yes'),
                                             'Yes'));
  await waitForBox(page, 'Information');
  await activateNode(cdp, await untilTree(cdp, (tree) => tree.find((n) => n.role === 'button' && n.name === 'OK'),
                                          'OK'));
  await waitForNoBox(page);
  const running = await untilTree(cdp, (tree) => {
    const counting = tree.some((n) => n.role === 'StaticText' && n.parent && n.parent.live === 'polite' &&
                                      /^[1-9]\d*$/.test(n.name));
    const x = tree.find((n) => n.role === 'button' && n.name === 'X');
    return counting && x ? x : null;
  }, 'lesson 2 running', 20000);
  await clickNode(page, cdp, running);
  await waitForWindowCount(page, 1);
  assert.deepEqual((await shownWindows(page)).map((w) => w.title), ['Зорвела']);
  // A live label's text: written at once, a change within the period held
  // back, and the latest of the held ones written when the period is over.
  const written = await page.evaluate(async () => {
    const id = ZorvelaPage.createAccessible('label', 1, 0);
    const element = () => document.getElementById('zv-a' + id);
    const seen = [];
    ZorvelaPage.setAccessibleText(id, '1', '');
    seen.push(element().textContent);
    ZorvelaPage.setAccessibleText(id, '2', '');
    ZorvelaPage.setAccessibleText(id, '3', '');
    seen.push(element().textContent);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    seen.push(element().textContent);
    ZorvelaPage.destroyAccessible(id);
    return seen;
  });
  assert.deepEqual(written, ['1', '1', '3'], 'a live label\'s writes');
  console.log('web accessibility: the launcher, its pages, the exercise screen and its message boxes read as they should');
});
