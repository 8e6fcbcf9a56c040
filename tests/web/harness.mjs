// What the page tests share: Debian's chromium driven by playwright-core (it
// downloads no browser), a static server on 127.0.0.1, the page's state, the
// canvas's pixels, and the native program's headless shots of the same steps.
import { before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { createRequire } from 'node:module';

const here = dirname(fileURLToPath(import.meta.url));
export const sourceDir = resolve(here, '../..');
const require = createRequire(join(sourceDir, 'web/package.json'));
const { chromium } = require('playwright-core');
const { serve } = await import(pathToFileURL(join(sourceDir, 'web/serve.mjs')).href);

export const pageFolder = resolve(process.env.LUMIERE_WEB_DIR || join(sourceDir, 'build-web'));
export const pageFile = join(pageFolder, 'lumiere.html');
export const nativeProgram = resolve(process.env.LUMIERE_NATIVE || join(sourceDir, 'build/lumiere'));

export async function launchBrowser() {
  const args = ['--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.LUMIERE_CHROMIUM || '/usr/bin/chromium', args });
}

// A static server of `folder` on 127.0.0.1; `url`, its page `file`.
export async function startServer(folder = pageFolder, file = 'lumiere.html') {
  const server = await serve(folder, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/${file}` };
}

// A new page on `url` (default: the file itself), once the program showed
// its first frame (at once when `waitForFrame` is false). Console errors,
// page errors and requests that leave the page are collected in
// page.problems. `options` are the browser context's, and `initScript`, a
// function run in the page before its own scripts (given `initArgument`).
export async function openPage(browser, url = pathToFileURL(pageFile).href, options = {}) {
  const { initScript, initArgument, waitForFrame = true, ...contextOptions } = options;
  const context = await browser.newContext({ viewport: { width: 1300, height: 1040 }, ...contextOptions });
  const page = await context.newPage();
  if (initScript) await page.addInitScript(initScript, initArgument);
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
  const withoutFragment = (address) => address.replace(/#.*$/, '');
  page.on('request', (r) => {
    if (withoutFragment(r.url()) !== withoutFragment(url) && !/^(data|blob):/.test(r.url())) {  // blob: made by the page
      page.problems.push(`request: ${r.url()}`);
    }
  });
  await page.goto(url);
  if (waitForFrame) {
    await page.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  }
  return page;
}

// The before and after of a file of page tests: one browser for all its
// tests and, when `served`, the built page served over http; both closed at
// the end. The object returned is filled by `before`: its `browser`, its
// `url` (the served page, or else the file itself), and open(address,
// options), a page of openPage on that browser (address: the url).
export function usePages({ served = true } = {}) {
  const pages = { browser: null, server: null, url: pathToFileURL(pageFile).href };
  pages.open = (address = pages.url, options = {}) => openPage(pages.browser, address, options);
  before(async () => {
    pages.browser = await launchBrowser();
    if (served) Object.assign(pages, await startServer());
  });
  after(async () => {
    await pages.browser?.close();
    pages.server?.close();
  });
  return pages;
}

// Waits until the program rests waiting for input (or for "Recommencer").
export async function settle(page, timeout = 30000) {
  await page.waitForFunction(() => Module.lumierePage.atRest(), null, { timeout, polling: 10 });
}

export const label = (page) => page.getAttribute('#lumiere-screen', 'aria-label');
export const spoken = (page) => page.textContent('#lumiere-text');

// The size of the frame on the canvas, in pixels of the current mode.
export const frameSize = (page) => page.evaluate(() => {
  const frame = Module.lumierePage.frame();
  return { width: frame.width, height: frame.height };
});

// A position in mode pixels to the page's coordinates (the pixel's centre).
export async function pagePoint(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('lumiere-screen');
    const box = canvas.getBoundingClientRect();
    const frame = Module.lumierePage.frame();
    return { x: box.left + (x + 0.5) * box.width / frame.width, y: box.top + (y + 0.5) * box.height / frame.height };
  }, [x, y]);
}

// The browser key names of the script's named keys.
const kBrowserNames = { Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
                        Enter: 'Enter', Esc: 'Escape' };

// A visit: steps of [what, argument, native wait in ms after it].
//   ['key', K, ms]      a key (the script's name or one character)
//   ['keys', K, n, ms]  the key n times, each followed by ms
//   ['click', [x, y, button], ms]
//   ['shot', name]      the screen at rest
// The native script waits the given time after each input; the page waits
// until the program rests again.
export function nativeScript(steps, folder) {
  const lines = [];
  for (const step of steps) {
    if (step[0] === 'wait') lines.push(`wait ${step[1]}`);
    if (step[0] === 'key') lines.push(`key ${step[1]}`, `wait ${step[2] ?? 200}`);
    if (step[0] === 'keys') for (let i = 0; i < step[2]; i++) lines.push(`key ${step[1]}`, `wait ${step[3] ?? 100}`);
    if (step[0] === 'click') lines.push(`click ${step[1].join(' ')}`, `wait ${step[2] ?? 200}`);
    if (step[0] === 'shot') lines.push(`shot ${join(folder, step[1] + '.png')}`);
  }
  return lines.join('\n') + '\n';
}

// Runs the native program headless on the visit (with more options
// `args`, e.g. ['--ecran', 'oeil']); returns name -> PNG bytes.
export function nativeShots(steps, args = []) {
  const folder = mkdtempSync(join(tmpdir(), 'lumiere-web-'));
  try {
    const script = join(folder, 'visit.txt');
    writeFileSync(script, nativeScript(steps, folder));
    execFileSync(nativeProgram, ['--headless', '--script', script, '--pictures', join(sourceDir, 'pictures'), ...args]);
    const shots = {};
    for (const step of steps) if (step[0] === 'shot') shots[step[1]] = readFileSync(join(folder, step[1] + '.png'));
    return shots;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

export async function pressKey(page, key) {
  await page.keyboard.press(kBrowserNames[key] || key);
}

// Once the program rests, each key in turn, the program resting after each.
export async function pressKeys(page, keys) {
  await settle(page);
  for (const key of keys) { await pressKey(page, key); await settle(page); }
}

// Plays the visit in the page; calls onShot(name) at each shot.
export async function playVisit(page, steps, onShot) {
  for (const step of steps) {
    if (step[0] === 'wait') await settle(page);
    if (step[0] === 'key') { await pressKey(page, step[1]); await settle(page); }
    if (step[0] === 'keys') for (let i = 0; i < step[2]; i++) { await pressKey(page, step[1]); await settle(page); }
    if (step[0] === 'click') {
      const [x, y, button = 'left'] = step[1];
      const at = await pagePoint(page, x, y);
      await page.mouse.click(at.x, at.y, { button, delay: 100 });
      await settle(page);
    }
    if (step[0] === 'shot') await onShot(step[1]);
  }
}

// Compares the frame the canvas shows (as composed, at its own size) with a
// PNG: the number of differing pixels and their bounding box (the pointer,
// drawn on the canvas only, must fit in its 11 x 16 box). With `kept`, the
// name of a page variable holding {width, height, data} (a frame the test
// kept), that frame instead.
export async function compareWithCanvas(page, png, kept = null) {
  return page.evaluate(async ([base64, kept]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const frame = kept ? window[kept] : Module.lumierePage.frame();
    if (bitmap.width !== frame.width || bitmap.height !== frame.height) {
      return { size: `${frame.width}x${frame.height} against ${bitmap.width}x${bitmap.height}` };
    }
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    scratch.drawImage(bitmap, 0, 0);
    const want = scratch.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const have = kept ? frame.data : frame.rgba;
    let count = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] === have[i] && want[i + 1] === have[i + 1] && want[i + 2] === have[i + 2]) continue;
      const p = i / 4, x = p % frame.width, y = Math.floor(p / frame.width);
      count++;
      x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x), y1 = Math.max(y1, y);
    }
    return { count, width: count ? x1 - x0 + 1 : 0, height: count ? y1 - y0 + 1 : 0, at: [x0, y0] };
  }, [png.toString('base64'), kept]);
}
