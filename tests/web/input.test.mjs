// The page over http: keys (named, AZERTY, Ctrl+letter, modifiers, the
// browser's own), clicks, touch, the on-screen key bar, the text region and
// the canvas label, the end and "Recommencer".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, settle, label, spoken, pagePoint, pressKey, pressKeys,
         nativeShots, compareWithCanvas } from './harness.mjs';

const pages = usePages();

// A key as a real keyboard sends it (CDP): `key` as the layout gives it.
async function rawKey(page, key, code, modifiers = 0, text = key) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, modifiers, text });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, modifiers });
  await cdp.detach();
  await settle(page);
}
const kShift = 8, kCtrl = 2;

test('AZERTY keys and named keys in the exercise give the native screens', async () => {
  const steps = [['wait', 4000], ['key', '3', 1500], ['key', '*'], ['keys', 'Right', 10], ['keys', 'Down', 4],
                 ['key', '*'], ['shot', 'segment'], ['key', '+'], ['shot', 'checked']];
  const shots = nativeShots(steps);
  const page = await pages.open();
  await pressKeys(page, ['3']);
  assert.equal(await label(page), "Construction d'une image");
  await rawKey(page, '*', 'Backslash');                  // AZERTY: "*" has its own key
  for (let i = 0; i < 10; i++) await rawKey(page, 'ArrowRight', 'ArrowRight', 0, '');
  for (let i = 0; i < 4; i++) await rawKey(page, 'ArrowDown', 'ArrowDown', 0, '');
  await rawKey(page, '*', 'Backslash');
  assert.deepEqual((await compareWithCanvas(page, shots.segment)).count, 0);
  await rawKey(page, '+', 'Equal', kShift);              // AZERTY: Shift and the = key
  const diff = await compareWithCanvas(page, shots.checked);
  assert.ok(diff.width <= 11 && diff.height <= 16, JSON.stringify(diff));
  assert.deepEqual(page.problems, []);
});

test('a modifier ends a pause and queues nothing, Ctrl+letter is a key, the browser keeps its own keys', async () => {
  const page = await pages.open();
  await page.waitForFunction(() => Module.lumierePage.frame().width === 320);
  const pressed = Date.now();
  await rawKey(page, 'Shift', 'ShiftLeft', kShift, '');  // ends the title's three seconds
  assert.equal(await label(page), 'Menu principal');
  assert.ok(Date.now() - pressed < 2000);
  await pressKeys(page, ['2', '4']);
  assert.equal(await label(page), 'Lentille convergente');
  await rawKey(page, 'Shift', 'ShiftLeft', kShift, '');
  assert.equal(await label(page), 'Lentille convergente');
  const kept = await page.evaluate(() => ['F5', 'F11', 'F12'].map((key) => {
    const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
    document.getElementById('lumiere-screen').dispatchEvent(event);
    return event.defaultPrevented;
  }));
  assert.deepEqual(kept, [false, false, false]);
  assert.equal(await label(page), 'Lentille convergente');
  await rawKey(page, 'a', 'KeyA', kCtrl, '');            // Ctrl+A: a one-character key leaves
  assert.equal(await label(page), 'Menu : miroirs et lentilles');
  assert.deepEqual(page.problems, []);
});

test('the text region reads the screen after a move, the label names it', async () => {
  const page = await pages.open();
  await pressKeys(page, ['2', '4']);
  assert.equal(await label(page), 'Lentille convergente');
  await page.waitForFunction(() => document.getElementById('lumiere-text').textContent.includes('Image réelle'));
  assert.match(await spoken(page), /LENTILLE CONVERGENTE/);
  for (let i = 0; i < 30; i++) { await pressKey(page, 'Right'); await settle(page); }
  await page.waitForFunction(() => document.getElementById('lumiere-text').textContent.includes('Image virtuelle'));
  const region = await page.$eval('#lumiere-text', (e) => [e.getAttribute('aria-live'), e.getAttribute('lang')]);
  assert.deepEqual(region, ['polite', 'fr']);
  assert.equal(await page.getAttribute('#lumiere-screen', 'role'), 'application');
  assert.equal(await page.title(), 'Lumière — optique géométrique');
});

test('clicks: a left click on an item, no context menu, a right click in a menu ends; "Recommencer"', async () => {
  const page = await pages.open();
  await pressKeys(page, ['2']);
  const item = await pagePoint(page, 200, 285);
  await page.mouse.click(item.x, item.y, { delay: 50 });
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
  const object = await pagePoint(page, 100, 400);
  await page.mouse.click(object.x, object.y, { button: 'right', delay: 50 });  // back to the menu
  await settle(page);
  assert.equal(await label(page), 'Menu : miroirs et lentilles');
  const prevented = await page.evaluate(() => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById('lumiere-screen').dispatchEvent(event);
    return event.defaultPrevented;
  });
  assert.equal(prevented, true);
  await page.mouse.click(object.x, object.y, { button: 'right', delay: 50 });  // ends the program
  await settle(page);
  assert.equal(await page.textContent('#end-message'), 'Le programme est terminé.');
  assert.equal(await page.isVisible('#restart'), true);
  await page.click('#restart');
  await page.waitForFunction(() => Module.lumierePage.frame().width === 320);
  assert.equal(await label(page), 'Lumière, page de titre');
  await settle(page);
  assert.equal(await label(page), 'Menu principal');
  assert.equal(await page.isVisible('#end'), false);
  assert.deepEqual(page.problems, []);
});

test('touch: a tap is a left click, a long press a right click; the key bar gives keys', async () => {
  const page = await pages.open(pages.url, { hasTouch: true, isMobile: true, viewport: { width: 800, height: 700 } });
  assert.equal(await page.isVisible('#keys'), true);  // shown on a touch screen
  const canvasBox = await page.$eval('#lumiere-screen', (e) => e.getBoundingClientRect().toJSON());
  const moves = await page.$eval('#keys-moves', (e) => e.getBoundingClientRect().toJSON());
  const values = await page.$eval('#keys-values', (e) => e.getBoundingClientRect().toJSON());
  assert.ok(moves.right <= canvasBox.left && canvasBox.right <= values.left, 'held sideways, the keys beside the picture');
  await settle(page);
  await page.tap('#keys button[data-key="2"]');
  await settle(page);
  assert.equal(await label(page), 'Menu : miroirs et lentilles');
  const item = await pagePoint(page, 200, 285);
  await page.touchscreen.tap(item.x, item.y);
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
  const shots = nativeShots([['wait', 4000], ['key', '2', 1500], ['key', '4', 1500], ['keys', 'Left', 3],
                             ['shot', 'moved']]);
  for (let i = 0; i < 3; i++) { await page.tap('#keys button[data-key="ArrowLeft"]'); await settle(page); }
  const diff = await compareWithCanvas(page, shots.moved);
  assert.ok(diff.width <= 11 && diff.height <= 16, JSON.stringify(diff));
  await page.tap('#keys button[data-key="Escape"]');
  await settle(page);
  assert.equal(await label(page), 'Menu : miroirs et lentilles');
  const cdp = await page.context().newCDPSession(page);
  const point = [{ x: item.x, y: item.y }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await page.waitForTimeout(800);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await settle(page);
  assert.equal(await page.textContent('#end-message'), 'Le programme est terminé.');
  assert.deepEqual(page.problems, []);
});

test('the key bar is offered by a button on a desktop and keeps the canvas focused', async () => {
  const page = await pages.open();
  assert.equal(await page.isVisible('#keys'), false);
  await page.click('#show-keys');
  assert.equal(await page.isVisible('#keys'), true);
  await settle(page);
  await page.click('#keys button[data-key="4"]');
  await settle(page);
  assert.equal(await label(page), 'Menu : instruments d\'optique');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'lumiere-screen');
});

test('an instant click (press and release in one task) is seen as a click; one during a pause is not', async () => {
  const page = await pages.open();
  await pressKeys(page, ['2']);
  const instantClick = (x, y) => page.evaluate(([x, y]) => {
    const canvas = document.getElementById('lumiere-screen');
    const box = canvas.getBoundingClientRect();
    const frame = Module.lumierePage.frame();
    const at = { clientX: box.left + (x + 0.5) * box.width / frame.width,
                 clientY: box.top + (y + 0.5) * box.height / frame.height, bubbles: true, cancelable: true };
    canvas.dispatchEvent(new PointerEvent('pointerdown', { ...at, button: 0, buttons: 1, pointerType: 'mouse' }));
    window.dispatchEvent(new PointerEvent('pointerup', { ...at, button: 0, pointerType: 'mouse' }));
  }, [x, y]);
  await instantClick(200, 285);  // the converging lens's row: the item is lit for a second
  await instantClick(100, 435);  // during that pause: not seen (it would move the object)
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
  const shots = nativeShots([['wait', 4000], ['key', '2', 1500], ['key', '4', 1500], ['shot', 'lens']]);
  const diff = await compareWithCanvas(page, shots.lens);
  assert.ok(diff.width <= 11 && diff.height <= 16, JSON.stringify(diff));
  assert.deepEqual(page.problems, []);
});

test('"Orthographe corrigée" switches the corrected texts on and is remembered', async () => {
  const page = await pages.open();
  assert.equal(await page.isChecked('#corrected-switch'), false);
  await page.check('#corrected-switch');
  await pressKeys(page, ['2', '4']);
  await page.waitForFunction(() => document.getElementById('lumiere-text').textContent.includes('flèches du clavier'));
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  assert.equal(await page.isChecked('#corrected-switch'), true);
  await pressKeys(page, ['2', '4']);
  await page.waitForFunction(() => document.getElementById('lumiere-text').textContent.includes('flèches du clavier'));
  await page.uncheck('#corrected-switch');
  await pressKeys(page, ['x', '4']);
  await page.waitForFunction(() => document.getElementById('lumiere-text').textContent.includes('fleches du clavier'));
});

test('the bell: 800 Hz for 0.2 s, beeps queued one after the other', async () => {
  const context = await pages.browser.newContext();
  await context.addInitScript(() => {
    window.beepStarts = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (at, ...rest) {
      window.beepStarts.push({ at, duration: this.buffer.duration, samples: Array.from(this.buffer.getChannelData(0)) });
      return start.call(this, at, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(pages.url);
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  await page.keyboard.press('Shift');  // a key lets the page play sound
  const starts = await page.evaluate(() => {
    for (let i = 0; i < 3; i++) Module.lumierePage.beep();
    return window.beepStarts.map((b) => {
      const rate = b.samples.length / b.duration;
      let crossings = 0;
      const tone = b.samples.slice(0, Math.round(rate * 0.2));
      for (let i = 1; i < tone.length; i++) if (tone[i - 1] < 0 && tone[i] >= 0) crossings++;
      return { at: b.at, duration: b.duration, hz: crossings / 0.2, silentEnd: b.samples.slice(-100).every((v) => v === 0) };
    });
  });
  assert.equal(starts.length, 3);
  for (const s of starts) {
    assert.ok(Math.abs(s.hz - 800) <= 10, `${s.hz} Hz`);
    assert.ok(s.duration > 0.2 && s.silentEnd);
  }
  assert.ok(Math.abs(starts[1].at - starts[0].at - starts[0].duration) < 1e-6);
  assert.ok(Math.abs(starts[2].at - starts[1].at - starts[1].duration) < 1e-6);
  await context.close();
});

test('at rest a menu and a demonstration present no frame and wake for nothing', async () => {
  const page = await pages.open();
  for (const keys of [[], ['2', '4']]) {
    await pressKeys(page, keys);
    const count = () => page.evaluate(() => [Module.lumierePage.frames(), Module.lumierePage.rests()]);
    const before = await count();
    await page.waitForTimeout(1500);
    assert.deepEqual(await count(), before);
  }
});
