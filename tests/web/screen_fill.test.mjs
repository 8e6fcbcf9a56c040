// The picture as large as the screen allows, in each layout: desktop,
// laptop at 125 %, phones and tablets held sideways and upright, at device
// pixel ratios 1, 1.25, 2, 2.625 and 3. For each: the canvas's backing store
// is the largest 4:3 rectangle of device pixels of its stage, on whole device
// pixels; nothing overlaps it; every control of the toolbar is inside the
// screen, in its row or in the panel "⋯" opens; on touch screens every button and switch is
// at least 44 CSS px and no row or column of keys holds one key alone; a
// screenshot shows every frame pixel's exact colour at its centre and mixes
// of two colours only on the one screen pixel between two frame pixels; a
// press at the centre of a frame pixel reads that pixel.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { usePages, settle, pagePoint, frameSize } from './harness.mjs';

const pages = usePages({ served: false });

const touch = { isMobile: true, hasTouch: true };
const kLayouts = [
  { name: 'desktop 1366 x 768', options: { viewport: { width: 1366, height: 768 } } },
  { name: 'desktop 1920 x 1080', options: { viewport: { width: 1920, height: 1080 } } },
  { name: 'laptop at 125 %', options: { viewport: { width: 1536, height: 730 }, deviceScaleFactor: 1.25 } },
  { name: 'desktop at 2', options: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 } },
  { name: 'phone sideways', options: { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, ...touch },
    least: { height: 360 } },
  { name: 'phone upright', options: { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, ...touch },
    least: { width: 404 }, atTop: true },
  { name: 'phone upright at 1', options: { viewport: { width: 412, height: 915 }, ...touch }, least: { width: 412 },
    atTop: true },
  { name: 'small phone sideways at 3', options: { viewport: { width: 640, height: 360 }, deviceScaleFactor: 3, ...touch } },
  { name: 'small phone upright at 3', options: { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, ...touch },
    least: { width: 360 }, atTop: true },
  { name: 'tablet sideways at 2', options: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, ...touch } },
  { name: 'tablet upright at 1.25', options: { viewport: { width: 800, height: 1280 }, deviceScaleFactor: 1.25, ...touch },
    atTop: true },
];

// Where everything is, in CSS px, and the canvas's backing store.
function measure(page) {
  return page.evaluate(() => {
    const rect = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const canvas = document.getElementById('lumiere-screen');
    const visible = (e) => e.offsetParent !== null || getComputedStyle(e).position === 'fixed';
    const controls = [...document.querySelectorAll('button, input, label')].filter(visible)
      .map((e) => ({ what: e.id || e.dataset.key || e.textContent.trim(), ...rect(e) }));
    return { ratio: devicePixelRatio, canvas: rect(canvas), stage: rect(document.getElementById('stage')),
             store: { width: canvas.width, height: canvas.height }, controls,
             keys: [...document.querySelectorAll('#keys button')].filter(visible).map(rect) };
  });
}

// A screenshot's pixels in the canvas's rectangle against the frame: the
// centre of each frame pixel, and along the rows and columns through the
// centres, each stretch between two centres shows the first colour, at most
// one mixed pixel, then the second. The pointer's box is left out.
function checkSharpness(page, png, store) {
  return page.evaluate(async ([base64, store]) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const shot = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    shot.drawImage(bitmap, 0, 0);
    const box = document.getElementById('lumiere-screen').getBoundingClientRect();
    const left = Math.round(box.left * devicePixelRatio), top = Math.round(box.top * devicePixelRatio);
    const screen = shot.getImageData(left, top, store.width, store.height).data;
    const frame = Module.lumierePage.frame();
    const fw = frame.width, fh = frame.height, vw = store.width, vh = store.height;
    const p = frame.pointer;
    const masked = (x, y) => x >= p.x - 1 && x <= p.x + 12 && y >= p.y - 1 && y <= p.y + 17;
    const colour = (data, i) => (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    const atScreen = (x, y) => colour(screen, 4 * (y * vw + x));
    const atFrame = (x, y) => colour(frame.rgba, 4 * (y * fw + x));
    const cx = (x) => Math.floor((2 * x + 1) * vw / (2 * fw)), cy = (y) => Math.floor((2 * y + 1) * vh / (2 * fh));
    let centres = 0, edges = 0;
    for (let y = 0; y < fh; y++) {
      for (let x = 0; x < fw; x++) if (!masked(x, y) && atScreen(cx(x), cy(y)) !== atFrame(x, y)) centres++;
    }
    const walk = (first, second, pixels) => {
      let mixes = 0, seenSecond = false, bad = 0;
      for (const q of pixels) {
        if (q === second) seenSecond = true;
        else if (q !== first || seenSecond) { mixes++; if (seenSecond || first === second) bad++; }
      }
      return bad + (mixes > 1 ? 1 : 0);
    };
    for (let y = 0; y < fh; y++) {
      for (let x = 0; x + 1 < fw; x++) {
        if (masked(x, y) || masked(x + 1, y)) continue;
        const pixels = [];
        for (let s = cx(x) + 1; s < cx(x + 1); s++) pixels.push(atScreen(s, cy(y)));
        edges += walk(atFrame(x, y), atFrame(x + 1, y), pixels);
      }
    }
    for (let x = 0; x < fw; x++) {
      for (let y = 0; y + 1 < fh; y++) {
        if (masked(x, y) || masked(x, y + 1)) continue;
        const pixels = [];
        for (let s = cy(y) + 1; s < cy(y + 1); s++) pixels.push(atScreen(cx(x), s));
        edges += walk(atFrame(x, y), atFrame(x, y + 1), pixels);
      }
    }
    return { centres, edges };
  }, [png.toString('base64'), store]);
}

// The toolbar's controls but those hidden for good (a switch this browser
// or language has no use for): where each is, and whether it waits in the
// closed panel of "⋯".
function toolbarControls(page) {
  return page.evaluate(() => [...document.querySelectorAll('#toolbar button, #toolbar input, #toolbar select, #toolbar label')]
    .map((e) => {
      const r = e.getBoundingClientRect(), hidden = e.closest('[hidden]');
      return { what: e.id || e.textContent.trim(), left: r.left, top: r.top, right: r.right, bottom: r.bottom,
               width: r.width, height: r.height, inPanel: hidden?.id === 'more-panel', hidden: hidden !== null };
    }).filter((c) => c.inPanel || !c.hidden));
}

// Every control of the toolbar inside the viewport, a finger's size on a
// touch screen, off the picture; those of the closed panel once "⋯" opened
// it, the key bar still on the screen then.
async function checkToolbar(page, layout) {
  const { width, height } = layout.options.viewport;
  const check = (controls, canvas) => {
    for (const c of controls) {
      assert.ok(c.left >= -0.01 && c.top >= -0.01 && c.right <= width + 0.01 && c.bottom <= height + 0.01,
                `${c.what} at ${c.left}..${c.right} x ${c.top}..${c.bottom}, off the ${width} x ${height} viewport`);
      assert.ok(!overlaps(c, canvas), `${c.what} over the picture`);
      if (layout.options.hasTouch) assert.ok(c.width >= 44 - 0.01 && c.height >= 44 - 0.01, `${c.what}: ${c.width} x ${c.height} CSS px`);
    }
  };
  const closed = await toolbarControls(page);
  check(closed.filter((c) => !c.inPanel), (await measure(page)).canvas);
  if (!closed.some((c) => c.inPanel)) return;
  await page.click('#more');
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await settle(page);
  const opened = await toolbarControls(page), m = await measure(page);
  assert.deepEqual(opened.filter((c) => c.hidden).map((c) => c.what), [], 'left in the panel');
  check(opened, m.canvas);
  // The key bar makes room too: still whole on the screen, no key alone.
  for (const key of m.keys) assert.ok(key.bottom <= height + 0.01 && key.right <= width + 0.01, 'a key off the screen');
  assert.equal(loneKeys(m.keys, width > height), 0, 'a key alone on its row');
  await page.keyboard.press('Escape');
  assert.equal(await page.getAttribute('#more', 'aria-expanded'), 'false');
}

const overlaps = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// Keys alone on their row of the bar (held sideways: alone in their column).
function loneKeys(keys, sideways) {
  const count = new Map();
  for (const key of keys) {
    const line = Math.round(sideways ? key.left : key.top);
    count.set(line, (count.get(line) || 0) + 1);
  }
  return [...count.values()].filter((n) => n === 1).length;
}

// The place and backing store of the canvas the first frame is put on (the
// worker's, over the program's, when it comes first), before the toolbar's
// words are laid out.
const recordFirstPlace = () => {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    const ahead = document.getElementById('lumiere-ahead');
    if (name === 'lumiere-first-frame') window.firstPlace = placeOfCanvas(ahead && !ahead.hidden ? ahead : undefined);
    return mark(name, ...rest);
  };
  window.placeOfCanvas = (c = document.getElementById('lumiere-screen')) =>
    `${c.style.left} ${c.style.top} ${c.style.width} x ${c.style.height}, ${c.width} x ${c.height}`;
};

for (const layout of kLayouts) {
  test(`${layout.name}: the largest 4:3 picture, sharp, nothing over it, keys a finger can press`, async () => {
    const page = await pages.open(pages.url, { ...layout.options, initScript: recordFirstPlace });
    await settle(page);  // the main menu, 640 x 480
    // The toolbar's words came after the first frame, and moved nothing.
    assert.equal(await page.getAttribute('#app', 'class'), '');
    assert.equal(await page.evaluate(() => placeOfCanvas()), await page.evaluate(() => firstPlace));
    const m = await measure(page);
    const r = m.ratio;
    // The largest 4:3 rectangle of the stage, its edges on whole device
    // pixels that are whole CSS pixels too (at most 8 CSS px apart).
    const largest = Math.min(m.stage.width, m.stage.height * 4 / 3);
    assert.ok(m.canvas.width <= largest + 0.01 && m.canvas.width > largest - 16, `${m.canvas.width} CSS px wide of ${largest}`);
    assert.ok(Math.abs(m.canvas.width / m.canvas.height - 4 / 3) < 0.02, `${m.canvas.width} x ${m.canvas.height} CSS px`);
    assert.ok(Math.abs(m.canvas.width * r - m.store.width) < 0.05, `drawn ${m.canvas.width} CSS px for ${m.store.width}`);
    assert.ok(Math.abs(m.canvas.height * r - m.store.height) < 0.05, `drawn ${m.canvas.height} CSS px for ${m.store.height}`);
    assert.ok(Math.abs(m.canvas.left * r - Math.round(m.canvas.left * r)) < 0.05, 'on whole device pixels');
    assert.ok(Math.abs(m.canvas.top * r - Math.round(m.canvas.top * r)) < 0.05, 'on whole device pixels');
    if (layout.least?.height) assert.ok(m.canvas.height >= layout.least.height, `${m.canvas.height} CSS px high`);
    if (layout.least?.width) assert.ok(m.canvas.width >= layout.least.width, `${m.canvas.width} CSS px wide`);
    if (layout.atTop) assert.ok(m.canvas.top - m.stage.top < 8, 'the picture at the top');
    for (const control of m.controls) assert.ok(!overlaps(control, m.canvas), `${control.what} over the picture`);
    if (layout.options.hasTouch) {
      assert.ok(m.keys.length === 16, 'the key bar is shown on a touch screen');
      for (const control of m.controls) {
        assert.ok(control.width >= 44 - 0.01 && control.height >= 44 - 0.01,
                  `${control.what}: ${control.width} x ${control.height} CSS px`);
      }
      const sideways = layout.options.viewport.width > layout.options.viewport.height;
      assert.equal(loneKeys(m.keys, sideways), 0, 'a key alone on its row');
    }
    if (m.store.width >= 640) {
      const sharp = await checkSharpness(page, await page.screenshot(), m.store);
      assert.deepEqual(sharp, { centres: 0, edges: 0 });
    }
    // A press at the centre of a frame pixel reads that pixel, wherever it is.
    assert.deepEqual(await frameSize(page), { width: 640, height: 480 });
    for (const [x, y] of [[0, 0], [1, 1], [2, 3], [321, 239], [639, 479], [17, 401], [600, 7], [250, 181]]) {
      const at = await pagePoint(page, x, y);
      await page.mouse.move(at.x, at.y);
      await settle(page);
      assert.deepEqual(await page.evaluate(() => Module.lumierePage.frame().pointer), { x, y }, `at ${at.x}, ${at.y}`);
    }
    await checkToolbar(page, layout);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  });
}
