// The page as a browser user expects it: Tab and Shift+Tab move the focus
// and never reach the course, Ctrl with + − = 0 zoom the page, keys reach
// the course wherever the focus is (Space and Enter press a focused button),
// a click lands where it is made even after the program moved its pointer,
// a held key of the bar repeats, and sound costs nothing between rings.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, settle, label, pagePoint } from './harness.mjs';

const pages = usePages();

const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.dataset.key);

test('Tab and Shift+Tab move the focus between the picture and the buttons, never into the course', async () => {
  const page = await pages.open();
  await settle(page);
  assert.equal(await label(page), 'Menu principal');
  assert.equal(await focused(page), 'lumiere-screen');
  // The toolbar's controls shown come before the picture in the page's order.
  const controls = await page.$$eval('#toolbar button, #toolbar input',
                                     (list) => list.filter((e) => e.offsetParent !== null).map((e) => e.id));
  const order = [];
  for (const key of ['Shift+Tab', 'Shift+Tab', 'Tab', 'Tab']) {
    await page.keyboard.press(key);
    order.push(await focused(page));
  }
  const [last, beforeLast] = controls.slice(-2).reverse();
  assert.deepEqual(order, [last, beforeLast, last, 'lumiere-screen']);
  await settle(page);
  assert.equal(await label(page), 'Menu principal');  // Tab opened no chapter and ended nothing
  assert.deepEqual(page.problems, []);
});

test('the toolbar\'s "⋯" by keyboard: Enter opens its panel, Tab walks into it, Escape closes it and focus returns', async () => {
  const page = await pages.open(pages.url, { hasTouch: true, isMobile: true, viewport: { width: 640, height: 360 },
                                             deviceScaleFactor: 3 });
  await settle(page);
  await page.evaluate(() => {
    window.keysGiven = [];
    const key = Module._lumiere_web_key;
    Module._lumiere_web_key = (at, ...rest) => { keysGiven.push(Module.UTF8ToString(at)); return key(at, ...rest); };
  });
  const more = await page.evaluate(() => {
    const button = document.getElementById('more');
    return { label: button.getAttribute('aria-label'), controls: button.getAttribute('aria-controls'),
             expanded: button.getAttribute('aria-expanded'), shown: button.offsetParent !== null };
  });
  assert.deepEqual(more, { label: 'Plus de boutons', controls: 'more-panel', expanded: 'false', shown: true });
  const inPanel = await page.$$eval('#more-panel button, #more-panel input, #more-panel select', (list) => list.map((e) => e.id));
  assert.ok(inPanel.includes('show-keys'), inPanel.join());
  await page.keyboard.press('Shift+Tab');  // from the picture: "⋯" is the row's last stop
  assert.equal(await focused(page), 'more');
  await page.keyboard.press('Enter');
  assert.equal(await page.getAttribute('#more', 'aria-expanded'), 'true');
  assert.ok(await page.isVisible('#more-panel'));
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), inPanel[0]);
  const walked = [inPanel[0]];
  for (let i = 1; i < inPanel.length; i++) { await page.keyboard.press('Tab'); walked.push(await focused(page)); }
  assert.deepEqual(walked, inPanel);
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'more');
  assert.equal(await page.getAttribute('#more', 'aria-expanded'), 'false');
  assert.ok(!(await page.isVisible('#more-panel')));
  assert.deepEqual(await page.evaluate(() => window.keysGiven.filter((k) => k !== 'Shift')), []);  // nor the course that Escape
  // Open again, then Tab out of the panel to the picture: it closes.
  await page.keyboard.press('Enter');
  for (let i = 0; i <= inPanel.length; i++) await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'lumiere-screen');
  assert.equal(await page.getAttribute('#more', 'aria-expanded'), 'false');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('Ctrl with + − = 0 is the browser zoom, not a key of the course', async () => {
  const page = await pages.open();
  await settle(page);
  const kept = await page.evaluate(() => [['+', 'Equal'], ['-', 'Minus'], ['=', 'Equal'], ['0', 'Digit0'],
                                           ['à', 'Digit0'], ['+', 'NumpadAdd']].map(([key, code]) => {
    const event = new KeyboardEvent('keydown', { key, code, ctrlKey: true, bubbles: true, cancelable: true });
    document.getElementById('lumiere-screen').dispatchEvent(event);
    return event.defaultPrevented;
  }));
  assert.deepEqual(kept, [false, false, false, false, false, false]);
  await settle(page);
  assert.equal(await label(page), 'Menu principal');
});

test('keys reach the course wherever the focus is; Space and Enter press a focused button', async () => {
  const page = await pages.open();
  await settle(page);
  await page.focus('#fullscreen');
  await page.keyboard.press('2');
  await settle(page);
  assert.equal(await label(page), 'Menu : miroirs et lentilles');
  await page.focus('#show-keys');
  await page.keyboard.press('Enter');  // shows the key bar, and is not the course's Enter
  assert.equal(await page.isVisible('#keys'), true);
  await page.keyboard.press(' ');
  assert.equal(await page.isVisible('#keys'), false);
  await settle(page);
  assert.equal(await label(page), 'Menu : miroirs et lentilles');
  await page.evaluate(() => document.activeElement.blur());  // the focus on the page itself
  await page.keyboard.press('4');
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
  assert.deepEqual(page.problems, []);
});

test('a second click without moving lands where the first did, though the program moved its pointer', async () => {
  const page = await pages.open();
  await settle(page);
  // The pointer on the chapter's row "Lentille convergente", then, with no
  // move, its menu chosen by a key: the menu's picture puts the program's
  // pointer at 250, 180. A press where the mouse still is lands there.
  const row = await pagePoint(page, 200, 285);
  await page.mouse.move(row.x, row.y);
  await page.keyboard.press('2');
  await settle(page);
  assert.equal(await label(page), 'Menu : miroirs et lentilles');
  assert.deepEqual(await page.evaluate(() => Module.lumierePage.frame().pointer), { x: 250, y: 180 });
  await page.mouse.down();
  await page.waitForFunction(() => Module.lumierePage.frame().pointer.y !== 180);
  assert.deepEqual(await page.evaluate(() => Module.lumierePage.frame().pointer), { x: 200, y: 285 });
  await page.mouse.up();
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
});

test('a held key of the bar repeats as a held key does, and stops when let go', async () => {
  const page = await pages.open(pages.url, { hasTouch: true, isMobile: true, viewport: { width: 915, height: 412 } });
  for (const key of ['2', '4']) { await settle(page); await page.tap(`#keys button[data-key="${key}"]`); }
  await settle(page);
  assert.equal(await label(page), 'Lentille convergente');
  await page.evaluate(() => {
    window.keysGiven = 0;
    const key = Module._lumiere_web_key;
    Module._lumiere_web_key = (...args) => { window.keysGiven++; return key(...args); };
  });
  const left = await page.$eval('#keys button[data-key="ArrowLeft"]', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [left] });
  await page.waitForTimeout(1500);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const held = await page.evaluate(() => window.keysGiven);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.keysGiven), held, 'no key after the finger left');
  // Half a second, then thirty a second for one second.
  assert.ok(held >= 20 && held <= 40, `${held} keys for 1.5 s`);
  assert.equal(await label(page), 'Lentille convergente');
});

test('the sound stops costing anything between rings: the audio context rests suspended', async () => {
  const context = await pages.browser.newContext();
  await context.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = function (...args) { const c = new Real(...args); window.audioContexts = [c]; return c; };
  });
  const page = await context.newPage();
  await page.goto(pages.url);
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  await page.keyboard.press('Shift');  // a key lets the page play sound
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => audioContexts[0].state), 'suspended');
  await page.evaluate(() => Module.lumierePage.beep());
  await page.waitForTimeout(100);
  assert.equal(await page.evaluate(() => audioContexts[0].state), 'running');  // ringing
  await page.waitForTimeout(800);
  assert.equal(await page.evaluate(() => audioContexts[0].state), 'suspended');
  await context.close();
});
