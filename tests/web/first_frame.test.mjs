// The page shows the worker's first frame while its own copy of the program
// starts: that frame is the program's first frame, pixel for pixel and in
// the same place, in each layout and setting it is shown for; a key pressed
// on it reaches the program; a page opened at a screen's link shows none.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, label, settle } from './harness.mjs';

const pages = usePages({ served: false });

// Opens the page with its own start held back (its WebAssembly instantiated
// 1.5 s late), `stored` put in the browser's storage first; returns at once.
const holdStart = (stored) => {
  for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = (...args) => new Promise((done) => setTimeout(done, 1500)).then(() => instantiate(...args));
};
const openHeld = (address, options, stored = {}) =>
  pages.open(address, { ...options, initScript: holdStart, initArgument: stored, waitForFrame: false });

// The worker's frame is on show, the program's not yet.
const aheadOnShow = () => {
  const ahead = document.getElementById('lumiere-ahead');
  return ahead !== null && !ahead.hidden && performance.getEntriesByName('lumiere-first-frame').length > 0 &&
         Module.lumierePage.frames() === 0;
};

// The place and backing store of a canvas, and what the screen shows there
// (a screenshot in device pixels: the worker's canvas is drawn from the
// worker, the page's thread never holds its pixels).
async function shown(page, id) {
  const place = await page.evaluate((id) => {
    const canvas = document.getElementById(id), box = canvas.getBoundingClientRect();
    return [canvas.width, canvas.height, box.left, box.top, box.width, box.height];
  }, id);
  const [, , x, y, width, height] = place;
  return { place, pixels: await page.screenshot({ clip: { x, y, width, height }, scale: 'device' }) };
}

const kLayouts = [
  ['a laptop, in French', { viewport: { width: 1366, height: 768 } }, {}],
  ['a laptop at 125 %, in English', { viewport: { width: 1536, height: 730 }, deviceScaleFactor: 1.25 },
   { 'lumiere.langue': 'en' }],
  ['the corrected spelling', {}, { 'lumiere.orthographe-corrigee': '1' }],
  ['a phone held sideways, with its key bar',
   { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }, {}],
];
for (const [name, options, stored] of kLayouts) {
  test(`the worker's first frame is the program's, on ${name}`, async () => {
    const page = await openHeld(pages.url, options, stored);
    await page.waitForFunction(aheadOnShow);
    const ahead = await shown(page, 'lumiere-ahead');
    await page.waitForFunction(() => Module.lumierePage.frames() > 0);
    const program = await shown(page, 'lumiere-screen');
    assert.deepEqual(ahead.place, program.place);
    assert.ok(ahead.pixels.equals(program.pixels), 'the screen shows the same pixels');
    assert.equal(await page.evaluate(() => document.getElementById('lumiere-ahead')), null);
    assert.ok(program.place[0] > 640, `a backing store of ${program.place[0]} px`);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}

test('a key pressed on the worker\'s first frame reaches the program: 2 leads past the title to chapter 2', async () => {
  const page = await openHeld(pages.url, {});
  await page.waitForFunction(aheadOnShow);
  await page.keyboard.press('2');
  await page.waitForFunction(() => Module.lumierePage.frames() > 0);
  await page.waitForFunction(() => document.getElementById('lumiere-screen').getAttribute('aria-label') ===
                             'Menu : miroirs et lentilles');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('a page opened at a screen\'s link shows no frame of the worker\'s: the screen comes first', async () => {
  const page = await openHeld(`${pages.url}#lentille-convergente`, {});
  const shownAhead = await page.evaluate(() => new Promise((done) => {
    const look = () => {
      if (performance.getEntriesByName('lumiere-first-frame').length) done(Module.lumierePage.frames() === 0);
      else requestAnimationFrame(look);
    };
    look();
  }));
  assert.equal(shownAhead, false);
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
  assert.equal(await page.evaluate(() => lumiereWasm.headStart()), 'done');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
