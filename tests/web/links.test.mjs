// Links to a screen in the page: lumiere.html#NAME starts at that screen with
// the frame the native program shows with --ecran NAME; the address follows
// the screen shown, so a reload comes back to it; "Lien vers cet écran"
// copies it; "Reprendre" starts again where the course ended; an unknown
// name starts the course at the title and the console says why; the page
// tells of each screen, of the end and of a new start by its events.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { usePages, settle, label, pressKey, nativeShots, compareWithCanvas,
         nativeProgram, pageFile } from './harness.mjs';

const pages = usePages();

// The names, as the native program's --help lists them.
const kNames = execFileSync(nativeProgram, ['--help']).toString()
  .split('Screens for --ecran NAME')[1].split('\n').slice(1)
  .map((line) => line.trim().split(/\s+/)[0]).filter(Boolean);

// Keeps the page's first frame and every event it sends.
function recordFirstFrameAndEvents() {
  window.lumiereEvents = [];
  window.lumiereWarnings = [];
  const warn = console.warn;
  console.warn = (...args) => { window.lumiereWarnings.push(args.join(' ')); warn.apply(console, args); };
  for (const type of ['lumiere:screen', 'lumiere:end', 'lumiere:restart']) {
    document.addEventListener(type, (e) => window.lumiereEvents.push([type, e.detail ? e.detail.name : null]));
  }
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    if (!window.lumiereFirstFrame) {  // the frame as composed, at its own size
      const frame = window.Module.lumierePage.frame();
      window.lumiereFirstFrame = { width: frame.width, height: frame.height, data: Array.from(frame.rgba) };
    }
    return put.call(this, image, ...rest);
  };
}

const open = (address, options = {}) => pages.open(address, { initScript: recordFirstFrameAndEvents, ...options });
const events = (page) => page.evaluate(() => window.lumiereEvents);

// Within the pointer's box: the page draws the pointer, a shot never does.
const onlyThePointer = (diff) => diff.size === undefined && diff.width <= 11 && diff.height <= 16;

test('every name starts the page at its screen with the first frame of --ecran NAME', async () => {
  assert.equal(kNames.length, 20);
  for (const name of kNames) {
    const shots = nativeShots([['wait', 1], ['shot', 'first']], ['--ecran', name]);
    const page = await open(pathToFileURL(pageFile).href + '#' + name);
    const diff = await compareWithCanvas(page, shots.first, 'lumiereFirstFrame');
    assert.ok(onlyThePointer(diff), `${name}: ${JSON.stringify(diff)}`);
    assert.deepEqual((await events(page))[0], ['lumiere:screen', name]);
    assert.equal(new URL(page.url()).hash, '#' + name);
    assert.deepEqual(page.problems, [], name);
    await page.context().close();
  }
});

test('the address follows the screen, a reload comes back to it, the link button copies it', async () => {
  const page = await open(pages.url + '#lentille-convergente', { permissions: ['clipboard-read', 'clipboard-write'] });
  await settle(page);
  const entries = await page.evaluate(() => history.length);
  assert.equal(await label(page), 'Lentille convergente');
  await pressKey(page, 'x');  // back to the chapter 2 menu, as from the menu
  await settle(page);
  assert.equal(await label(page), 'Menu : miroirs et lentilles');
  assert.equal(new URL(page.url()).hash, '#chapitre-2');
  await pressKey(page, 'x');  // a stray key repeats the menu's last choice: the lens again
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
  assert.equal(new URL(page.url()).hash, '#lentille-convergente');
  assert.deepEqual(await events(page), [['lumiere:screen', 'lentille-convergente'], ['lumiere:screen', 'chapitre-2'],
                                        ['lumiere:screen', 'lentille-convergente']]);
  assert.equal(await page.evaluate(() => history.length), entries);  // followed, not stacked

  await page.click('#copy-link');
  await page.waitForFunction(() => document.getElementById('link-status').textContent !== '');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, pages.url + '#lentille-convergente');
  assert.match(await page.textContent('#link-status'), /^Lien copié/);

  await page.reload();
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
  const shots = nativeShots([['wait', 1000], ['shot', 'lens']], ['--ecran', 'lentille-convergente']);
  const diff = await compareWithCanvas(page, shots.lens);
  assert.ok(onlyThePointer(diff), JSON.stringify(diff));
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('"Reprendre" starts again at the menu where a stray key ended the course; "Recommencer" at the title', async () => {
  const shots = nativeShots([['wait', 1000], ['shot', 'menu']], ['--ecran', 'chapitre-4']);
  const page = await open(pathToFileURL(pageFile).href + '#chapitre-4');
  await settle(page);
  await pressKey(page, 'x');  // no choice yet in this menu: the course ends
  await settle(page);
  assert.equal(await page.isVisible('#resume'), true);
  assert.equal(await page.isVisible('#restart'), true);
  await page.click('#resume');
  await settle(page);
  assert.equal(await label(page), "Menu : instruments d'optique");
  assert.equal(await page.isVisible('#end'), false);
  assert.ok(onlyThePointer(await compareWithCanvas(page, shots.menu)));
  assert.equal(new URL(page.url()).hash, '#chapitre-4');

  const menu = await page.locator('#lumiere-screen').boundingBox();
  await page.mouse.click(menu.x + 10, menu.y + 10, { button: 'right' });  // a right click in a menu ends
  await settle(page);
  assert.equal(await page.isVisible('#resume'), true);
  await page.click('#restart');
  await page.waitForFunction(() => Module.lumierePage.frame().width === 320);
  assert.equal(await label(page), 'Lumière, page de titre');
  assert.equal(new URL(page.url()).hash, '#titre');
  assert.deepEqual(await events(page), [
    ['lumiere:screen', 'chapitre-4'], ['lumiere:end', 'chapitre-4'], ['lumiere:restart', null],
    ['lumiere:screen', 'chapitre-4'], ['lumiere:end', 'chapitre-4'], ['lumiere:restart', null],
    ['lumiere:screen', 'titre']]);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('an unknown name starts the course at the title and the console says why', async () => {
  const page = await open(pathToFileURL(pageFile).href + '#lentile');
  const warnings = await page.evaluate(() => window.lumiereWarnings);
  assert.equal(await page.evaluate(() => window.lumiereFirstFrame.width), 320);
  assert.equal(await label(page), 'Lumière, page de titre');
  assert.equal(warnings.length, 1, warnings.join('\n'));
  assert.match(warnings[0], /« lentile »/);
  assert.match(warnings[0], /page de titre/);
  for (const name of kNames) assert.ok(warnings[0].includes(name), name);
  assert.equal(new URL(page.url()).hash, '#titre');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
