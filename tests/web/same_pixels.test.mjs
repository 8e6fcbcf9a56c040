// The page shows what the native program shows: a visit of the screens, each
// at rest compared with the native headless shot of the same steps; only the
// pointer (drawn on the canvas, never in a shot) may differ, inside its box.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, settle, nativeShots, playVisit, compareWithCanvas, label } from './harness.mjs';

// The exercise's two rays (as its unit tests trace them) and the check.
const parallelRay = [['key', '*'], ['keys', 'Right', 88], ['key', '*'], ['key', '*'], ['keys', 'Right', 40],
                     ['keys', 'Down', 40], ['key', '*']];
const centralRay = [['keys', 'Right', 87], ['keys', 'Down', 25], ['key', '*'], ['key', '*'], ['keys', 'Right', 49],
                    ['keys', 'Down', 14], ['key', '*']];

// A chapter-2 demonstration: entered, the object moved both ways, left.
const demo = (item, name) => [
  ['key', String(item), 1500], ['shot', `${name}_start`],
  ['keys', 'Left', 12], ['shot', `${name}_left`],
  ['keys', 'Right', 30], ['shot', `${name}_right`],
  ['key', 'x', 1500],
];

const visit = [
  ['wait', 4000], ['shot', 'main_menu'],
  ['key', '2', 1500], ['shot', 'chapter2_menu'],
  ...demo(1, 'chapter2_item1'), ...demo(2, 'chapter2_item2'), ...demo(3, 'chapter2_item3'),
  ...demo(4, 'chapter2_item4'), ...demo(5, 'chapter2_item5'),
  ['click', [200, 285, 'left'], 1500], ['shot', 'chapter2_item4_clicked'],
  ['click', [100, 400, 'left'], 1500], ['shot', 'chapter2_item4_object_clicked'], ['key', 'x', 1500],
  ['key', '6', 1500],
  ['key', '3', 1500], ['shot', 'exercise'],
  ...parallelRay, ['shot', 'exercise_first_ray'], ['key', '+'], ...centralRay, ['key', '+', 1500], ['shot', 'exercise_bravo'],
  ['key', '*'], ['key', 'a', 1500],
  ['key', '4', 1500], ['shot', 'chapter4_menu'],
  ['key', '1', 1500], ['key', 'Up', 1000], ['shot', 'right_prism'], ['key', 'x', 1500],
  ['key', '2', 1500], ['shot', 'eye_picture'], ['key', 'x', 1000], ['shot', 'eye_menu'], ['key', '1', 4000],
  ['shot', 'eye_normal'], ['key', 'Left', 4000], ['shot', 'eye_normal_left'], ['key', 'x', 2000], ['key', '5', 1500],
  ['key', '3', 1500], ['shot', 'microscope'], ['keys', 'Left', 6], ['shot', 'microscope_left'], ['key', 'x', 1500],
  ['key', '5', 1500], ['shot', 'telescope'], ['keys', 'Right', 6], ['shot', 'telescope_right'], ['key', 'x', 1500],
  ['key', '6', 1500],
  ['key', '1', 1500], ['shot', 'chapter1_menu'], ['key', '2', 3000], ['shot', 'rainbow'], ['key', 'x', 1500],
  ['key', '1', 7000], ['shot', 'path_of_light'], ['key', 'x', 16000], ['shot', 'path_of_light_second'],
  ['key', 'x', 3000], ['key', '3', 9000], ['shot', 'young_slits'], ['key', 'x', 10000], ['shot', 'young_slits_second'],
  ['key', 'x', 3000],
];

const pages = usePages({ served: false });

test('the title in mode 13 is the native one; the worker that compiled the WebAssembly ran it ahead', async () => {
  const shots = nativeShots([['wait', 1000], ['shot', 'title']]);
  const page = await pages.open();
  await page.waitForFunction(() => Module.lumierePage.frame().width === 320);
  assert.equal(await label(page), 'Lumière, page de titre');
  await page.waitForFunction(() => lumiereWasm.headStart() !== 'running');
  assert.equal(await page.evaluate(() => lumiereWasm.headStart()), 'done');
  const diff = await compareWithCanvas(page, shots.title);
  assert.deepEqual({ size: diff.size, count: diff.count }, { size: undefined, count: 0 });
  assert.deepEqual(page.problems, []);
});

// Where no worker starts, or it fails, the page compiles the WebAssembly on
// its own thread, without the head start: the title is the same.
const kNoWorker = () => { window.Worker = function () { throw new Error('no workers here'); }; };
const kFailingWorker = () => {
  window.Worker = function () { setTimeout(() => this.onerror && this.onerror(new Event('error')), 0); };
  window.Worker.prototype.postMessage = function () {};
  window.Worker.prototype.terminate = function () {};
};
for (const [way, initScript] of [['without a worker', kNoWorker], ['with a worker that fails', kFailingWorker]]) {
  test(`the title is the native one ${way}`, async () => {
    const shots = nativeShots([['wait', 1000], ['shot', 'title']]);
    const page = await pages.open(undefined, { initScript });
    await page.waitForFunction(() => Module.lumierePage.frame().width === 320);
    await page.waitForFunction(() => lumiereWasm.headStart() !== 'running');
    assert.equal(await page.evaluate(() => lumiereWasm.headStart()), 'not run: no worker');
    const diff = await compareWithCanvas(page, shots.title);
    assert.deepEqual({ size: diff.size, count: diff.count }, { size: undefined, count: 0 });
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}

test('every screen of the visit is the native one outside the pointer', async () => {
  const shots = nativeShots(visit);
  const page = await pages.open();
  const faults = [];
  await page.evaluate(() => {
    window.beeps = 0;
    const beep = Module.lumierePage.beep;
    Module.lumierePage.beep = () => { window.beeps++; beep(); };
  });
  await playVisit(page, visit, async (name) => {
    if (name === 'exercise_bravo') assert.equal(await page.evaluate(() => window.beeps), 4);  // the success's bell
    const diff = await compareWithCanvas(page, shots[name]);
    if (diff.size || diff.width > 11 || diff.height > 16) faults.push(`${name}: ${JSON.stringify(diff)}`);
  });
  assert.deepEqual(faults, []);
  await settle(page);
  assert.equal(await label(page), 'Menu : la lumière et les ondes');
  assert.deepEqual(page.problems, []);
});

// The canvas after frames put in part (only the rectangle each arrow or
// move changed) holds what the same frame put whole does, at the sizes of a
// laptop and of a phone held sideways.
test('the canvas after frames put in part is the frame put whole', async () => {
  for (const options of [{ viewport: { width: 1366, height: 768 } },
                         { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }]) {
    const page = await pages.open(pages.url, options);
    await settle(page);
    await playVisit(page, [['key', '2'], ['key', '4'], ['keys', 'Left', 3], ['keys', 'Up', 2], ['click', [500, 300]],
                           ['keys', 'Right', 5]], () => {});
    const same = await page.evaluate(() => {
      const canvas = document.getElementById('lumiere-screen');
      const read = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const inPart = read();
      Module._lumiere_web_view_size(canvas.width, canvas.height - 1);  // drawn whole at another size,
      Module._lumiere_web_view_size(canvas.width, canvas.height + 1);  // then whole at this one
      const whole = read();
      let differing = 0;
      for (let i = 0; i < whole.length; i++) if (whole[i] !== inPart[i]) differing++;
      return { differing, size: whole.length / 4 };
    });
    assert.ok(same.size > 640 * 480, JSON.stringify(same));
    assert.equal(same.differing, 0);
    await page.context().close();
  }
});
