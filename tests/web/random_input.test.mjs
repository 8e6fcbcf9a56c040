// A seeded random run in the page: keys (in a menu mostly an item's digit),
// moves, clicks anywhere, right clicks, two buttons at once, "Recommencer"
// after each end, with short real pauses so that the program's own waits run
// out. No trap, no error, each page still answers, the run enters every
// screen of the program's screen list, and the canvas's label is always the
// French label of a screen of that list, the one the program entered last.
// LUMIERE_WEB_RANDOM_EVENTS and LUMIERE_WEB_RANDOM_SEED change it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { usePages, label, sourceDir } from './harness.mjs';

const kEvents = Number(process.env.LUMIERE_WEB_RANDOM_EVENTS || 8000);
const kPages = 16;       // side by side, each with its own seed: more screens in the same real time
const kBatch = 10;       // events given at once
const kBatchPauseMs = 150;
const kSeed = Number(process.env.LUMIERE_WEB_RANDOM_SEED || 2026);  // page i plays seed kSeed + i

// The French labels of the program's screens, from its one list of them
// (each line SCREEN(Name, link, label, ...) or ITEM(Name, Menu, n, link, label, ...),
// the label marked N_("...") for the catalogues).
function screenLabels() {
  const list = readFileSync(join(sourceDir, 'src/services/screen_id.h'), 'utf8');
  const line = /\b(?:SCREEN|ITEM)\(\s*\w+,(?:\s*\w+,\s*\d+,)?\s*"[^"]*",\s*N_\("([^"]*)"\)/g;
  return [...list.matchAll(line)].map((match) => match[1]);
}
const kLabels = screenLabels();

const pages = usePages({ served: false });

// One page's share of the run; returns how often each screen was entered.
async function randomRun(seed, events) {
  const page = await pages.open();
  await page.evaluate(() => {
    window.seen = {};
    const setLabel = Module.lumierePage.label;
    Module.lumierePage.label = (name) => {
      seen[name] = (seen[name] || 0) + 1;
      window.lastLabel = name;
      setLabel(name);
    };
  });
  for (let done = 0; done < events; done += kBatch) {
    await page.evaluate(([seed, count]) => {
      if (window.randomState === undefined) window.randomState = seed >>> 0;
      const random = (n) => {  // mulberry32
        let t = (window.randomState = (window.randomState + 0x6D2B79F5) >>> 0);
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) % n;
      };
      const canvas = document.getElementById('lumiere-screen');
      const box = canvas.getBoundingClientRect();
      const keys = ['1', '2', '3', '4', '5', '6', '7', '1', '2', '3', '4', '5', 'ArrowLeft', 'ArrowRight', 'ArrowUp',
                    'ArrowDown', '+', '-', '*', 'Enter', 'Escape', 'x', 'é', 'Shift', 'Tab', 'F1', 'Home', ' '];
      // The mouse as the page hears it: pointer events (a second button
      // pressed or let go while one is held comes as a move).
      const at = () => ({ clientX: box.left + random(box.width), clientY: box.top + random(box.height) });
      const mouse = (type, button, buttons, target = canvas) => target.dispatchEvent(new PointerEvent(type, {
        bubbles: true, cancelable: true, button, buttons, pointerType: 'mouse', pointerId: 1, ...at() }));
      for (let i = 0; i < count; i++) {
        if (Module.lumierePage.hasEnded()) document.getElementById('restart').click();
        const kind = random(100);
        if (canvas.getAttribute('aria-label').startsWith('Menu') && kind < 40) {
          // In a menu mostly an item's digit, so that the run reaches every screen.
          canvas.dispatchEvent(new KeyboardEvent('keydown', { key: String(1 + random(6)), bubbles: true, cancelable: true }));
        } else if (kind < 55) {
          canvas.dispatchEvent(new KeyboardEvent('keydown', { key: keys[random(keys.length)], ctrlKey: random(40) === 0,
                                                             bubbles: true, cancelable: true }));
        } else if (kind < 75) {
          mouse('pointermove', -1, 0);
        } else if (kind < 96) {
          mouse('pointerdown', 0, 1);  // a left click, press and release together
          mouse('pointerup', 0, 0, window);
        } else if (kind < 97) {
          mouse('pointerdown', 2, 2);  // a right click, rarely: it ends the program from a menu
          mouse('pointerup', 2, 0, window);
        } else {
          mouse('pointerdown', 1, 4);  // the middle button held while the left goes down
          mouse('pointermove', 0, 5);
          mouse('pointermove', 0, 4);
          mouse('pointerup', 1, 0, window);
        }
      }
    }, [seed, kBatch]);
    await page.waitForTimeout(kBatchPauseMs);  // the program's pauses and animations move on
  }
  if (await page.evaluate(() => Module.lumierePage.hasEnded())) await page.click('#restart');
  // Still answering: a key makes the program run again (it may be in an animation).
  const rests = await page.evaluate(() => Module.lumierePage.rests());
  await page.keyboard.press('Escape');
  await page.waitForFunction((before) => Module.lumierePage.rests() > before, rests);
  const shown = await label(page);
  assert.ok(kLabels.includes(shown), `the canvas is labelled [${shown}], no screen's label`);
  assert.equal(shown, await page.evaluate(() => window.lastLabel), 'the label is not that of the screen entered last');
  assert.deepEqual(page.problems, []);
  return page.evaluate(() => window.seen);
}

test(`${kEvents} random events in the page`, async () => {
  const runs = await Promise.all(Array.from({ length: kPages }, (_, i) => randomRun(kSeed + i, kEvents / kPages)));
  const entries = {};
  for (const run of runs) for (const [name, count] of Object.entries(run)) entries[name] = (entries[name] || 0) + count;
  console.log(`# ${kEvents} events, screens entered: ${JSON.stringify(entries)}`);
  assert.deepEqual(Object.keys(entries).sort(), [...kLabels].sort(), 'the labels set are not those of every screen');
});
