// Measures the page in Debian's chromium (headless, served on 127.0.0.1):
// the first frame after navigation (five loads, then five with the CPU
// slowed four times, as a low-end Chromebook; the worker's, see
// web/shell.html, then the page's own copy of the program's), the picture's size in the
// layouts of a laptop, a phone held both ways and a laptop at 125 %, the
// cost of presenting a whole frame at 1024 x 768, the CPU at rest in the
// main menu over 10 s, before and after a beep, and the time from an arrow
// key to its frame in the converging lens (200 presses 50 ms apart, then
// 100 with the CPU slowed). Prints each against its goal.
// node web/measure_page.mjs   (after ./web.sh --build-only; about 90 s)
import { readFileSync, readdirSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { launchBrowser, startServer, openPage, settle, pageFile } from '../tests/web/harness.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const fixed = (v) => v.toFixed(1);
let missed = 0;
function report(name, text, ok) {
  console.log(`${ok ? 'ok  ' : 'MISS'} ${name}: ${text}`);
  if (!ok) missed++;
}

const page = readFileSync(pageFile);
const gzipped = gzipSync(page, { level: 9 }).length;
report('size', `${(page.length / 1024).toFixed(0)} KiB raw, ${(gzipped / 1024).toFixed(0)} KiB gzipped (goal < 1 MiB raw)`,
       page.length < 1024 * 1024);

// CPU seconds of the descendants of a process (the browser's processes), from /proc.
function treeCpuSeconds(root) {
  const stats = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const fields = readFileSync(`/proc/${name}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      stats.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch { /* gone */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = stats.get(p)?.parent ?? 0) if (p === root) return true; return false; };
  let ticks = 0;
  for (const [pid, stat] of stats) if (pid !== root && inTree(pid)) ticks += stat.ticks;
  return ticks / 100;  // USER_HZ
}

const browser = await launchBrowser();
const { server, url } = await startServer();
try {
  const slowed = async (p, rate) => {
    const session = await p.context().newCDPSession(p);
    await session.send('Emulation.setCPUThrottlingRate', { rate });
  };
  // The first frame, and on the way to it (medians): the page's scripts run
  // (the document interactive), the WebAssembly compiled, the runtime ready.
  for (const rate of [1, 4]) {
    const firsts = [], steps = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.newContext({ viewport: { width: 1300, height: 1040 } });
      const p = await context.newPage();
      await slowed(p, rate);
      await p.goto(url);
      await p.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
      const [first, ...marks] = await p.evaluate(() => [
        ...['lumiere-first-frame', 'lumiere-compiled', 'lumiere-ready', 'lumiere-program-frame']
          .map((name) => performance.getEntriesByName(name)[0].startTime),
        performance.getEntriesByType('navigation')[0].domInteractive]);
      firsts.push(first);
      steps.push(marks);
      await context.close();
    }
    const step = (i) => fixed(median(steps.map((marks) => marks[i])));
    report(`first frame after navigation${rate > 1 ? ', CPU 4 times slower' : ''}`,
           `median ${fixed(median(firsts))} ms (${firsts.map(fixed).join(', ')}); WebAssembly instantiated at ${step(0)} ms, ` +
           `runtime ready at ${step(1)} ms, the page's own copy of the program's first frame at ${step(2)} ms, ` +
           `document interactive at ${step(3)} ms (goal < 300 ms)`, median(firsts) < 300);
  }

  // The picture's size in CSS px in each layout, and its backing store.
  const layouts = [
    ['laptop 1366 x 768', { viewport: { width: 1366, height: 768 } }],
    ['phone 915 x 412 sideways', { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }],
    ['phone 412 x 915 upright', { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true }],
    ['laptop at 125 %, 1536 x 730', { viewport: { width: 1536, height: 730 }, deviceScaleFactor: 1.25 }],
  ];
  for (const [name, options] of layouts) {
    const p = await openPage(browser, url, options);
    const size = await p.evaluate(() => {
      const canvas = document.getElementById('lumiere-screen'), box = canvas.getBoundingClientRect();
      return `${fixed(box.width)} x ${fixed(box.height)} CSS px at (${fixed(box.left)}, ${fixed(box.top)}), ` +
             `${canvas.width} x ${canvas.height} device px; ${(100 * box.width * box.height / innerWidth / innerHeight).toFixed(0)} % of the page`;
      function fixed(v) { return v.toFixed(1); }
    });
    report(`picture, ${name}`, size, true);
    await p.context().close();
  }

  // A whole frame composed and scaled by the program at 1024 x 768 (the
  // canvas's drawing left out: the size changes each time to force it),
  // then drawn on a canvas of that size, as each frame of a screen is.
  {
    const p = await openPage(browser, url, { viewport: { width: 1024, height: 807 } });
    await settle(p);
    const costs = await p.evaluate(() => {
      const present = Module.lumierePage.present;
      let last = null;
      Module.lumierePage.present = (rgba, width, height) => { last = [rgba, width, height]; };
      const program = [], drawing = [];
      for (let i = 0; i < 21; i++) {
        const start = performance.now();
        Module._lumiere_web_view_size(1024, 768 - (i % 2));
        program.push(performance.now() - start);
      }
      Module.lumierePage.present = present;
      const rgba = last[0].slice(0, 1024 * 768 * 4);
      Module._lumiere_web_view_size(1024, 768);
      for (let i = 0; i < 21; i++) {
        const start = performance.now();
        present(rgba, 1024, 768, 0, 767);
        drawing.push(performance.now() - start);
      }
      return { program, drawing };
    });
    const whole = median(costs.program) + median(costs.drawing);
    report('presenting a whole frame at 1024 x 768', `median ${fixed(whole)} ms: composing and scaling ` +
           `${fixed(median(costs.program))} ms, drawing on the canvas ${fixed(median(costs.drawing))} ms (goal < 4 ms)`, whole < 4);
    await p.context().close();
  }

  // At rest: the renderer's main-thread task time over 10 s in the main menu.
  const p = await openPage(browser, url);
  await settle(p);
  const cdp = await p.context().newCDPSession(p);
  await cdp.send('Performance.enable');
  const taskTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const framesBefore = await p.evaluate(() => Module.lumierePage.frames());
  const before = await taskTime();
  const treeBefore = treeCpuSeconds(process.pid);
  await p.waitForTimeout(10000);
  const busy = (await taskTime()) - before;
  const treeBusy = treeCpuSeconds(process.pid) - treeBefore;
  const framesAtRest = (await p.evaluate(() => Module.lumierePage.frames())) - framesBefore;
  report('CPU at rest, main menu, 10 s', `${fixed(busy / 10 * 100)} % of one core on the page's main thread, ${fixed(treeBusy / 10 * 100)} % for ` +
         `all of chromium's processes, ${framesAtRest} frames (goal < 2 %)`,
         busy / 10 < 0.02);

  // After a beep: the sound's processes must rest too.
  await p.keyboard.press('Shift');  // lets the page play sound
  await p.evaluate(() => Module.lumierePage.beep());
  await p.waitForTimeout(1000);
  const treeAfterBeep = treeCpuSeconds(process.pid);
  await p.waitForTimeout(10000);
  const treeRest = treeCpuSeconds(process.pid) - treeAfterBeep;
  report('CPU at rest after a beep, all processes, 10 s', `${fixed(treeRest / 10 * 100)} % of one core (goal < 1.5 %)`,
         treeRest / 10 < 0.015);

  // Key to frame: from the key event to the frame on the canvas, and to the
  // next display refresh after it.
  await p.keyboard.press('2');
  await settle(p);
  await p.keyboard.press('4');
  await settle(p);
  await p.evaluate(() => {
    window.keyTimes = [];
    const canvas = document.getElementById('lumiere-screen');
    let pressed = 0;
    canvas.addEventListener('keydown', (event) => { pressed = event.timeStamp; }, { capture: true });
    const present = Module.lumierePage.present;
    Module.lumierePage.present = (...args) => {
      present(...args);
      if (!pressed) return;
      const key = pressed, drawn = performance.now();
      pressed = 0;
      requestAnimationFrame((refresh) => keyTimes.push([drawn - key, Math.max(refresh, drawn) - key]));
    };
  });
  for (const [rate, presses] of [[1, 200], [4, 100]]) {
    await slowed(p, rate);
    await p.evaluate(() => { keyTimes.length = 0; });
    for (let i = 0; i < presses; i++) {
      await p.keyboard.press(i % 40 < 20 ? 'ArrowLeft' : 'ArrowRight');
      await p.waitForTimeout(50);
    }
    await p.waitForTimeout(200);
    const times = await p.evaluate(() => keyTimes);
    const drawn = times.map((t) => t[0]), shown = times.map((t) => t[1]);
    report(`arrow key to frame, converging lens, ${presses} presses${rate > 1 ? ', CPU 4 times slower' : ''}`,
           `${times.length} frames; to the canvas median ${fixed(median(drawn))} ms, 99th percentile ${fixed(percentile(drawn, 0.99))} ms, ` +
           `max ${fixed(Math.max(...drawn))} ms; to the next refresh median ${fixed(median(shown))} ms, max ${fixed(Math.max(...shown))} ms ` +
           '(goal within one refresh, 16.7 ms)', times.length === presses && Math.max(...shown) < 16.7);
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(missed ? 1 : 0);
