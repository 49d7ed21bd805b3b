// The web floor's lessons tick by tick, under node, without a browser: its
// page's script run with a stand-in for the page (a 1024 x 768 viewport and a
// canvas that measures every text alike), one line a tick from the start on,
// in the words of lesson_floor --record, for the test that holds the floors
// in step with the program.
//   node floor-record.mjs FLOOR_HTML LESSON
import fs from 'node:fs';
import vm from 'node:vm';

const [html, lessonArgument] = process.argv.slice(2);
const lesson = Number(lessonArgument);
if (!html || !(lesson >= 1 && lesson <= 5)) {
  console.error('usage: node floor-record.mjs FLOOR_HTML LESSON');
  process.exit(2);
}
const script = /<script>([\s\S]*)<\/script>/.exec(fs.readFileSync(html, 'utf8'));
if (!script) {
  console.error(`floor-record: no script in ${html}`);
  process.exit(2);
}

let pattern = null;
const canvas = {
  style: {},
  getContext: () => ({
    font: '',
    measureText: (text) => ({ width: 7 * [...text].length, fontBoundingBoxAscent: 10, fontBoundingBoxDescent: 3 }),
  }),
};
const page = {
  location: { search: `?lesson=${lesson}` },
  devicePixelRatio: 1,
  zorvelaFloorRecord: (exposed) => { pattern = exposed; },
  document: {
    getElementById: () => canvas,
    documentElement: { clientWidth: 1024, clientHeight: 768, dataset: {} },
    addEventListener: () => {},
    removeEventListener: () => {},
    fonts: { load: () => new Promise(() => {}) },
  },
  requestAnimationFrame: () => 0,
  performance: { now: () => 0 },
  MessageChannel: class { constructor() { this.port1 = {}; this.port2 = { postMessage() {} }; } },
  setTimeout: () => 0,
  clearTimeout: () => {},
  URLSearchParams,
  Promise,
  Math,
  Number,
  String,
  Object,
  BigInt,
};
page.window = page;
vm.runInNewContext(script[1], page);
if (!pattern) {
  console.error('floor-record: the floor did not hand over its pattern');
  process.exit(1);
}

const hex = (colour) => {
  const m = /^rgb\((\d+),(\d+),(\d+)\)$/.exec(colour);
  if (!m) return `?${colour}`;
  return m.slice(1).map((c) => Number(c).toString(16).padStart(2, '0')).join('');
};
function describe(interval) {
  const items = pattern.items();
  const { ids } = pattern;
  const s = items[ids.signal];
  let line = `interval=${interval < 0 ? '-' : interval} signal=`;
  line += s.visible ? `${s.x},${s.y},${s.w},${s.h},${hex(s.fill)},${s.caption},${hex(s.text)},${s.face.pixels}` : 'hidden';
  for (const id of ids.words) line += ` word=${items[id].visible ? hex(items[id].text) : 'hidden'}`;
  for (const id of ids.slogans) {
    const slogan = items[id];
    line += ` slogan=${slogan.visible ? `${slogan.x},${slogan.y},${slogan.face.pixels}` : 'hidden'}`;
  }
  return `${line} done=${items[ids.done].caption} left=${items[ids.left].caption}`;
}

pattern.build();
pattern.start();
const lines = [describe(-1)];
for (;;) {
  const interval = pattern.tick();
  lines.push(describe(interval));
  if (interval === 0) break;
}
process.stdout.write(lines.join('\n') + '\n');
