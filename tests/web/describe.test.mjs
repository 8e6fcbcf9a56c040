// The page for a learner who cannot see it: the canvas passes keys to the
// course as an application, the live region says what changed once the
// screen settled and F2 the whole, "Navigation au clavier" (first by Tab)
// walks the spectrum's labels, "Lire à voix haute" speaks through the
// browser's speech synthesis (its calls observed here).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, settle, label, spoken, pressKey, pressKeys } from './harness.mjs';

const pages = usePages();

const regionHas = (page, text) =>
  page.waitForFunction((t) => document.getElementById('lumiere-text').textContent.includes(t), text);

test('the canvas is an application with a French label, and keys reach the course through it', async () => {
  const page = await pages.open();
  assert.equal(await page.getAttribute('#lumiere-screen', 'role'), 'application');
  await pressKeys(page, ['2', '4']);
  assert.equal(await label(page), 'Lentille convergente');
  await regionHas(page, 'Objet réel, à 4 distances focales');
  await pressKey(page, 'Left');
  await settle(page);
  await regionHas(page, 'Objet réel, à 4,1 distances focales');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'lumiere-screen');
  await page.context().close();
});

test('after a move the region says what changed; F2 says the whole, and the course never sees it', async () => {
  const page = await pages.open();
  await pressKeys(page, ['2', '4']);
  await regionHas(page, 'LENTILLE CONVERGENTE');
  await pressKey(page, 'Left');
  await settle(page);
  await regionHas(page, 'à 4,1 distances focales');
  const changed = await spoken(page);
  assert.ok(!changed.includes('Lentille convergente, foyers'), changed);
  assert.ok(!changed.includes('LENTILLE CONVERGENTE'), changed);
  assert.ok(changed.length < 600, `${changed.length} characters`);
  await pressKey(page, 'F2');
  await regionHas(page, 'LENTILLE CONVERGENTE');
  const whole = await spoken(page);
  assert.match(whole, /^Lentille convergente, foyers F1 à gauche et F2 à droite\. Objet réel, à 4,1 distances/);
  assert.equal(await label(page), 'Lentille convergente');  // still there: F2 left nothing
  await page.context().close();
});

// The region's texts as they are written, each with the screen's label then.
const recordRegion = () => {
  window.regionTexts = [];
  new MutationObserver(() => {
    const region = document.getElementById('lumiere-text');
    if (region && region.textContent) {
      window.regionTexts.push([document.getElementById('lumiere-screen').getAttribute('aria-label'), region.textContent]);
    }
  }).observe(document, { childList: true, characterData: true, subtree: true });
};

test('the title\'s text reaches the region once, whole, though the describer is read after the program has started', async () => {
  const page = await pages.open(undefined, { initScript: recordRegion });
  await page.waitForFunction(() => regionTexts.length > 0);
  const whole = await page.evaluate(() => Module.UTF8ToString(Module._lumiere_web_read_text()));
  await page.waitForFunction(() => Module.lumierePage.frame().width === 640);  // the main menu
  const onTitle = (await page.evaluate(() => regionTexts)).filter(([name]) => name === 'Lumière, page de titre');
  assert.deepEqual(onTitle.map(([, text]) => text), [whole]);
  await page.context().close();
});

test('the animation of the path of light is said once, where it rests', async () => {
  const page = await pages.open();
  await page.evaluate(() => {
    window.rewrites = 0;
    new MutationObserver(() => window.rewrites++).observe(document.getElementById('lumiere-text'),
                                                          { childList: true, characterData: true, subtree: true });
  });
  await pressKeys(page, ['1', '1']);
  await regionHas(page, 'moins 60 degrés');
  const rewrites = await page.evaluate(() => window.rewrites);
  assert.ok(rewrites <= 5, `${rewrites} rewrites`);  // the title, the menus, the chapter, the screen at rest
  await page.context().close();
});

test('"Navigation au clavier": first by Tab, labelled, remembered; the arrows walk the spectrum', async () => {
  const page = await pages.open();
  // The first of the page's Tab stops, in document order.
  const first = await page.evaluate(() => [...document.querySelectorAll('button, input, select, a[href], [tabindex]')]
    .find((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0).id);
  assert.equal(first, 'keyboard-switch');
  const name = await page.evaluate(() => document.getElementById('keyboard-switch').labels[0].textContent);
  assert.match(name, /^ Navigation au clavier/);
  assert.equal(await page.isChecked('#keyboard-switch'), false);
  await page.check('#keyboard-switch');
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  assert.equal(await page.isChecked('#keyboard-switch'), true);
  await page.focus('#lumiere-screen');
  await pressKeys(page, ['1']);
  await pressKey(page, '4');  // the spectrum never rests: it looks at the pointer every second
  await page.waitForFunction(() => document.getElementById('lumiere-screen').getAttribute('aria-label') ===
                                   'Le spectre électromagnétique');
  await pressKey(page, 'Right');
  await regionHas(page, 'Domaine pointé : RAYONS GAMMA');
  await pressKey(page, 'Right');
  await regionHas(page, 'Domaine pointé : RAYONS COSMIQUES');
  assert.equal(await label(page), 'Le spectre électromagnétique');
  await pressKey(page, 'Esc');
  await page.waitForFunction(() => document.getElementById('lumiere-screen').getAttribute('aria-label') !==
                                   'Le spectre électromagnétique');
  await settle(page);
  await page.uncheck('#keyboard-switch');
  await pressKey(page, '4');
  await page.waitForFunction(() => document.getElementById('lumiere-screen').getAttribute('aria-label') ===
                                   'Le spectre électromagnétique');
  await pressKey(page, 'Right');  // any key leaves again
  await page.waitForFunction(() => document.getElementById('lumiere-screen').getAttribute('aria-label') !==
                                   'Le spectre électromagnétique');
  await page.context().close();
});

// The speech API replaced by a recorder before the page runs.
async function recordSpeech(context) {
  await context.addInitScript(() => {
    window.speechCalls = [];
    const synth = window.speechSynthesis;
    synth.speak = (u) => window.speechCalls.push({ call: 'speak', text: u.text, lang: u.lang });
    synth.cancel = () => window.speechCalls.push({ call: 'cancel' });
  });
}

test('"Lire à voix haute": off by default, then each new text in French, the last one stopped first', async () => {
  const context = await pages.browser.newContext({ viewport: { width: 1300, height: 1040 } });
  await recordSpeech(context);
  const page = await context.newPage();
  await page.goto(pages.url);
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  await pressKeys(page, ['2']);
  await regionHas(page, 'Chapitre 2');
  assert.equal(await page.isChecked('#speech-switch'), false);
  assert.deepEqual(await page.evaluate(() => window.speechCalls), []);
  await page.check('#speech-switch');
  await pressKeys(page, ['4']);
  await regionHas(page, 'Objet réel, à 4 distances focales');
  await page.waitForFunction(() => window.speechCalls.some((c) => c.call === 'speak' && c.text.includes('Objet réel')));
  const calls = await page.evaluate(() => window.speechCalls);
  const speaks = calls.filter((c) => c.call === 'speak');
  assert.ok(speaks.every((c) => c.lang === 'fr-FR'));
  const last = calls.length - 1;
  assert.equal(calls[last].call, 'speak');
  assert.equal(calls[last - 1].call, 'cancel');  // a new text stops the one before
  await page.goto(pages.url);  // the page again from its title (a reload would come back to the lens, #lentille-convergente)
  await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  assert.equal(await page.isChecked('#speech-switch'), true);  // remembered
  await page.uncheck('#speech-switch');
  const before = await page.evaluate(() => window.speechCalls.filter((c) => c.call === 'speak').length);
  await pressKeys(page, ['1']);
  await regionHas(page, 'Menu principal');
  await pressKeys(page, ['1']);
  await regionHas(page, 'Chapitre 1');
  assert.equal(await page.evaluate(() => window.speechCalls.filter((c) => c.call === 'speak').length), before);
  await context.close();
});
