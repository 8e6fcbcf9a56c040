// The page's language: ?lang=en or the language menu, remembered; the
// program's texts, the page's buttons, the canvas label and the lang
// attributes follow; an unknown language is French.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, settle, pressKeys, nativeShots, compareWithCanvas } from './harness.mjs';

const pages = usePages();

const pageState = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  region: document.getElementById('lumiere-text').lang,
  fullscreen: document.getElementById('fullscreen').textContent,
  keys: document.getElementById('show-keys').textContent,
  menu: document.getElementById('language-menu').value,
  corrected: !document.getElementById('corrected').hidden,
  more: document.getElementById('more').getAttribute('aria-label'),
  switches: ['#keyboard-navigation > span:not(.visually-hidden)', '#speech > span']
    .map((selector) => document.querySelector(selector).textContent),
}));

test('?lang=en: English texts, buttons and lang attributes, remembered; the menu goes back to French', async () => {
  const page = await pages.open(pages.url + '?lang=en');
  assert.deepEqual(await pageState(page),
                   { lang: 'en', region: 'en', fullscreen: 'Full screen', keys: 'On-screen keys', menu: 'en', corrected: false,
                     more: 'More buttons', switches: ['Keyboard navigation', 'Read aloud'] });
  await pressKeys(page, ['2', '4']);
  await page.waitForFunction(() => document.getElementById('lumiere-text').textContent.includes('CONVERGING LENS'));
  assert.equal(await page.getAttribute('#lumiere-screen', 'aria-label'), 'Converging lens');
  // The live region's description is English too.
  const heard = await page.textContent('#lumiere-text');
  assert.ok(heard.startsWith('Converging lens, focal points F1 on the left and F2 on the right. Real object, ' +
                             '4 focal lengths to the left of the lens'), heard);
  assert.ok(!/Objet|é/.test(heard), heard);
  await page.goto(pages.url);  // no ?lang: the remembered choice
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  assert.equal((await pageState(page)).lang, 'en');
  await page.selectOption('#language-menu', 'fr');
  assert.deepEqual(await pageState(page),
                   { lang: 'fr', region: 'fr', fullscreen: 'Plein écran', keys: "Touches à l'écran", menu: 'fr', corrected: true,
                     more: 'Plus de boutons', switches: ['Navigation au clavier', 'Lire à voix haute'] });
  await pressKeys(page, ['2', '4']);
  await page.waitForFunction(() => document.getElementById('lumiere-text').textContent.includes('LENTILLE CONVERGENTE'));
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  assert.equal((await pageState(page)).lang, 'fr');
  // The page's own address again, without ?lang, is the only request.
  assert.deepEqual(page.problems.filter((p) => p !== `request: ${pages.url}`), []);
});

test('in English the page shows the native English screens, pictures included', async () => {
  const steps = [['wait', 4000], ['shot', 'menu'], ['key', '2', 1500], ['shot', 'chapter'], ['key', '4', 1500],
                 ['shot', 'lens']];
  const shots = nativeShots(steps, ['--langue', 'en']);
  const page = await pages.open(pages.url + '?lang=en');
  // The same pixels but the pointer's, which the page draws over the screen.
  const samePixels = async (shot) => {
    const diff = await compareWithCanvas(page, shot);
    assert.ok(!diff.size && diff.width <= 11 && diff.height <= 16, JSON.stringify(diff));
  };
  await settle(page);
  await samePixels(shots.menu);
  await pressKeys(page, ['2']);
  await samePixels(shots.chapter);
  await pressKeys(page, ['4']);
  await samePixels(shots.lens);
  assert.deepEqual(page.problems, []);
});

test('an unknown ?lang is French', async () => {
  const page = await pages.open(pages.url + '?lang=xx');
  assert.deepEqual(await pageState(page),
                   { lang: 'fr', region: 'fr', fullscreen: 'Plein écran', keys: "Touches à l'écran", menu: 'fr', corrected: true,
                     more: 'Plus de boutons', switches: ['Navigation au clavier', 'Lire à voix haute'] });
  await pressKeys(page, ['2', '4']);
  await page.waitForFunction(() => document.getElementById('lumiere-text').textContent.includes('LENTILLE CONVERGENTE'));
});
