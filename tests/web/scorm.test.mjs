// The course in a learning platform: the SCORM packages made as a teacher
// gets them (./package.sh's packaging script), each manifest valid against
// the schemas it carries; the page inside a test platform that hosts the
// unpacked package in a frame with scorm-again's run-time as its API, for
// SCORM 1.2 and 2004: what it reports as the learner goes (screens, the
// exercise's checks and success, score, statuses, session time, exit), a
// second launch with the kept data, a platform that answers errors, damaged
// suspend data; and the Progression panel without a platform.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, readdirSync, copyFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { usePages, startServer, settle, pageFile, sourceDir } from './harness.mjs';

const version = readFileSync(join(sourceDir, 'CMakeLists.txt'), 'utf8').match(/project\(lumiere VERSION ([0-9.]+)/)[1];

const pages = usePages({ served: false });
let folder, packages, server, platformUrl;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'lumiere-scorm-'));
  const made = execFileSync(join(sourceDir, 'packaging/scorm/make_packages.sh'), [pageFile, join(folder, 'dist'), version],
                            { encoding: 'utf8' }).trim().split('\n');
  packages = { '1.2': made.find((p) => p.endsWith('_scorm12.zip')), '2004': made.find((p) => p.endsWith('_scorm2004.zip')) };
  // The platform's site: its page, the run-time, and one package unpacked
  // in course/ at each launch.
  const site = join(folder, 'site');
  mkdirSync(site);
  copyFileSync(join(sourceDir, 'tests/web/scorm_platform.html'), join(site, 'platform.html'));
  copyFileSync(join(sourceDir, 'web/node_modules/scorm-again/dist/scorm-again.js'), join(site, 'scorm-again.js'));
  ({ server, url: platformUrl } = await startServer(site, 'platform.html'));
});
after(() => {
  server.close();
  rmSync(folder, { recursive: true, force: true });
});

function unpack(zip, into) {
  rmSync(into, { recursive: true, force: true });
  mkdirSync(into, { recursive: true });
  execFileSync('unzip', ['-q', zip, '-d', into]);
  return into;
}

const checkManifest = (dir) => execFileSync(join(sourceDir, 'packaging/scorm/check_manifest.sh'), [dir],
                                            { stdio: ['ignore', 'ignore', 'pipe'] });

test('each package holds the page, a valid French manifest of one SCO and its schemas, the same bytes each time', () => {
  for (const [name, zip] of Object.entries(packages)) {
    assert.match(zip, new RegExp(`lumiere_${version}_scorm${name.replace('.', '')}\\.zip$`));
    const dir = unpack(zip, join(folder, 'unpacked', name));
    assert.deepEqual(readFileSync(join(dir, 'lumiere.html')), readFileSync(pageFile));
    checkManifest(dir);
    const manifest = readFileSync(join(dir, 'imsmanifest.xml'), 'utf8');
    assert.equal(manifest.match(/scorm[tT]ype="sco"/g).length, 1, name);
    assert.match(manifest, /<title>Lumière — optique géométrique<\/title>/);
    assert.match(manifest, /language>fr</);
    assert.match(manifest, /(xml:lang|language)="fr">Cours interactif de lumière/);
    const schemas = readdirSync(dir).filter((f) => f.endsWith('.xsd'));
    assert.ok(schemas.includes(name === '2004' ? 'imscp_v1p1.xsd' : 'imscp_rootv1p1p2.xsd'), schemas.join(' '));
    // Every schema the manifest names is in the package.
    for (const file of manifest.match(/\S+\.xsd/g)) assert.ok(schemas.includes(file), `${name}: ${file}`);
  }
  // Made again from the same page: byte for byte the same archives.
  const again = execFileSync(join(sourceDir, 'packaging/scorm/make_packages.sh'), [pageFile, join(folder, 'again'), version],
                             { encoding: 'utf8' }).trim().split('\n');
  for (const zip of again) {
    assert.deepEqual(readFileSync(zip), readFileSync(join(folder, 'dist', zip.split('/').pop())));
  }
});

test('the manifest check refuses what its schemas refuse', () => {
  const faults = [
    ['1.2', /adlcp:scormtype="sco"/, 'adlcp:scormtype="lesson"'],     // a value outside the vocabulary
    ['1.2', /imsmd:language>/g, 'imsmd:langue>'],                       // an element no schema declares
    ['2004', /adlcp:scormType="sco"/, 'adlcp:scormType="scox"'],
    ['2004', /<organizations default/, '<organisations default'],
  ];
  for (const [name, from, to] of faults) {
    const dir = unpack(packages[name], join(folder, 'faulty'));
    const manifest = join(dir, 'imsmanifest.xml');
    writeFileSync(manifest, readFileSync(manifest, 'utf8').replace(from, to));
    assert.throws(() => checkManifest(dir), undefined, `${name}: ${to}`);
  }
});

// --- the course in the test platform ---

// The key names of the script (Right, Down, ...) or one character.
const kBrowserKeys = { Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', Esc: 'Escape' };

// The exercise solved as examples/exercise_solved.txt types it (its keys
// after the main menu's "3"): a first ray, "+" (wrong), a second ray, "+" (right).
const solving = readFileSync(join(sourceDir, 'examples/exercise_solved.txt'), 'utf8')
  .split('\n').map((line) => /^key (\S+)$/.exec(line)).filter(Boolean).map((m) => m[1]).slice(1);

// From the main menu: the five screens of chapter 2, the exercise solved,
// four screens of chapter 4 (not the eye), then the main menu's "5" ends the course.
const firstVisit = ['2', '1', 'x', '2', 'x', '3', 'x', '4', 'x', '5', 'x', '6',
                    '3', ...solving, 'x',
                    '4', '1', 'x', '3', 'x', '4', 'x', '5', 'x', '6', '5'];
const firstVisitSeen = ['miroir-plan', 'miroir-convergent', 'miroir-divergent', 'lentille-convergente',
                        'lentille-divergente', 'exercice', 'prisme', 'microscope', 'zoom', 'lunette'];
// The rest: the four screens of chapter 1 and the eye.
const secondVisit = ['1', '2', 'x', '1', 'x', 'x', '3', 'x', 'x', ['4', 'Le spectre électromagnétique'], 'x', '5',
                     '4', '2', 'x', '5', '6', '5'];

// The platform page with `name`'s package unpacked, launched with the
// values `kept` from an earlier session, in its frame (or in a window of its
// own); the course's frame once it shows its first frame, focused. Console
// errors and warnings of the pages go to course.console.
async function launchCourse(name, kept = null, failing = [], inWindow = false) {
  unpack(packages[name], join(folder, 'site', 'course'));
  const context = await pages.browser.newContext({ viewport: { width: 1300, height: 1040 } });
  const page = await context.newPage();
  const course = { page, input: page, console: [] };
  const listen = (p) => {
    p.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') course.console.push(m.text()); });
    p.on('pageerror', (e) => course.console.push(`page error: ${e.message}`));
  };
  listen(page);
  await page.goto(platformUrl);
  const opened = inWindow ? context.waitForEvent('page') : null;
  await page.evaluate(([n, k, f, w]) => window.launch(n, k, f, w), [name, kept, failing, inWindow]);
  if (inWindow) {
    course.input = await opened;
    listen(course.input);
    course.frame = course.input.mainFrame();
  } else {
    await page.waitForFunction(() => document.getElementById('course').contentWindow.location.href.endsWith('lumiere.html'));
    course.frame = page.frame({ url: /lumiere\.html$/ });
  }
  await course.frame.waitForFunction(() => window.Module && Module.lumierePage && Module.lumierePage.frames() > 0);
  await course.frame.focus('#lumiere-screen');
  await settle(course.frame);
  return course;
}

// Each key, then a wait until the program rests waiting for input; a key
// given as [key, screen] waits instead until that screen is shown (the
// spectrum follows the mouse without ever resting).
async function type(course, keys) {
  for (const [i, step] of keys.entries()) {
    const [key, screen] = Array.isArray(step) ? step : [step];
    await course.input.keyboard.press(kBrowserKeys[key] || key);
    try {
      if (screen) {
        await course.frame.waitForFunction((s) => document.getElementById('lumiere-screen').getAttribute('aria-label') === s,
                                           screen);
      } else {
        await settle(course.frame);
      }
    } catch (error) {
      const screen = await course.frame.getAttribute('#lumiere-screen', 'aria-label');
      throw new Error(`key ${i} (${key}) on "${screen}": ${error.message}; console: ${course.console.join(' | ')}`);
    }
  }
}

const held = (course) => course.page.evaluate(() => window.held());
const calls = (course) => course.page.evaluate(() => window.calls);
const progressPanel = (course) => course.frame.evaluate(() => ({
  seen: [...document.querySelectorAll('#progress-screens li.seen')].map((li) => li.dataset.screen),
  exercise: document.getElementById('progress-exercise').textContent,
  goals: document.getElementById('progress-goals').textContent,
}));

// The values of each version's data model that the tests read.
const kModel = {
  '2004': (cmi) => ({ completion: cmi.completion_status, success: cmi.success_status, score: cmi.score,
                      exit: cmi.exit, sessionTime: cmi.session_time, suspend: cmi.suspend_data,
                      interactions: Object.values(cmi.interactions).map((i) => [i.id, i.type, i.result]) }),
  '1.2': (cmi) => ({ completion: cmi.core.lesson_status, success: undefined,
                     score: { raw: cmi.core.score.raw, min: cmi.core.score.min, max: cmi.core.score.max },
                     exit: cmi.core.exit, sessionTime: cmi.core.session_time, suspend: cmi.suspend_data,
                     interactions: Object.values(cmi.interactions).map((i) => [i.id, i.type, i.result]) }),
};

const kTerminate = { '2004': 'Terminate', '1.2': 'LMSFinish' };
const kInitialize = { '2004': 'Initialize', '1.2': 'LMSInitialize' };
const kSessionTime = { '2004': /^PT\d+H\d+M\d+(\.\d{1,2})?S$/, '1.2': /^\d{2,4}:\d\d:\d\d(\.\d{1,2})?$/ };
const kSessionElement = { '2004': 'cmi.session_time', '1.2': 'cmi.core.session_time' };
const kWrong = { '2004': 'incorrect', '1.2': 'wrong' };
const kComplete = { '2004': 'completed', '1.2': 'passed' };

// The platform closes the course's frame; the course terminates once.
async function closeCourse(course, name) {
  await course.page.evaluate(() => window.closeCourse());
  await course.page.waitForFunction((t) => window.calls.some((c) => c.method === t), kTerminate[name]);
  await course.page.waitForTimeout(300);
  const log = await calls(course);
  assert.equal(log.filter((c) => c.method === kInitialize[name]).length, 1, 'one initialise');
  assert.equal(log.filter((c) => c.method === kTerminate[name]).length, 1, 'one terminate');
  assert.equal(log.at(-1).method, kTerminate[name], 'no call after terminate');
  return log;
}

// What the platform keeps of a session for the next launch.
function keptFrom(name, cmi) {
  if (name === '2004') {
    return { entry: 'resume', suspend_data: cmi.suspend_data, completion_status: cmi.completion_status,
             success_status: cmi.success_status, score: cmi.score };
  }
  return { core: { entry: 'resume', lesson_status: cmi.core.lesson_status, score: cmi.core.score },
           suspend_data: cmi.suspend_data };
}

for (const name of ['2004', '1.2']) {
  test(`SCORM ${name}: screens, the exercise's checks, score, statuses, session and exit reach the platform, ` +
       'and a second launch goes on from the kept progress', async () => {
    const course = await launchCourse(name);
    let model = kModel[name]((await held(course)).cmi);
    assert.equal(model.completion, 'incomplete');
    assert.deepEqual(model.score, name === '2004' ? { scaled: '0', raw: '0', min: '0', max: '100' }
                                                  : { raw: '0', min: '0', max: '100' });

    await type(course, firstVisit);
    assert.ok(await course.frame.evaluate(() => Module.lumierePage.hasEnded()), 'the course has ended');
    model = kModel[name]((await held(course)).cmi);
    // Nine demonstrations and the exercise solved: 10 of the 15 goals.
    assert.equal(model.score.raw, '67');
    if (name === '2004') {
      assert.equal(model.score.scaled, '0.67');
      assert.equal(model.success, 'passed');
    }
    assert.equal(model.completion, 'incomplete');
    assert.deepEqual(model.interactions, [['exercice-verification-1', name === '2004' ? 'other' : 'performance', kWrong[name]],
                                          ['exercice-verification-2', name === '2004' ? 'other' : 'performance', 'correct']]);
    assert.equal(model.exit, 'suspend');
    assert.match(model.sessionTime, kSessionTime[name]);
    assert.notEqual(model.sessionTime.replace(/[^1-9]/g, ''), '', 'some time has passed');
    assert.ok(model.suspend.length < 100, model.suspend);
    assert.deepEqual((await progressPanel(course)).seen.sort(), [...firstVisitSeen].sort());

    // "Recommencer" reports the session so far; closing the frame ends it.
    const before = (await calls(course)).filter((c) => c.args[0] === kSessionElement[name]).length;
    await course.frame.click('#restart');
    await settle(course.frame);
    const log = await closeCourse(course, name);
    assert.equal(log.filter((c) => c.args[0] === kSessionElement[name]).length, before + 2);
    assert.deepEqual(course.console, []);
    const kept = keptFrom(name, (await held(course)).cmi);
    await course.page.context().close();

    // The second launch shows the progress kept, and the rest of the
    // screens complete the course.
    const second = await launchCourse(name, kept);
    const shown = await progressPanel(second);
    assert.deepEqual(shown.seen.sort(), [...firstVisitSeen].sort());
    assert.equal(shown.exercise, 'Exercice : réussi');
    assert.equal(shown.goals, 'Objectifs atteints : 10 sur 15');
    await type(second, secondVisit);
    model = kModel[name]((await held(second)).cmi);
    assert.equal(model.completion, kComplete[name]);
    assert.equal(model.score.raw, '100');
    if (name === '2004') assert.equal(model.success, 'passed');
    assert.equal(model.exit, name === '2004' ? 'normal' : '');
    assert.equal((await progressPanel(second)).goals, 'Objectifs atteints : 15 sur 15');
    await closeCourse(second, name);
    assert.deepEqual(second.console, []);
    const completed = keptFrom(name, (await held(second)).cmi);
    await second.page.context().close();

    // A third launch leaves the completion as it is.
    const third = await launchCourse(name, completed);
    assert.equal(kModel[name]((await held(third)).cmi).completion, kComplete[name]);
    assert.ok(!(await calls(third)).some((c) => c.args[1] === 'incomplete'), 'no status set back');
    await third.page.context().close();
  });
}

test('a platform that answers errors: the course goes on, the console says what failed, nothing is tried again', async () => {
  // SCORM 2004: Initialize refused. The course runs as without a platform,
  // its progress kept by the browser, and nothing more is asked.
  const refused = await launchCourse('2004', null, [{ method: 'Initialize', code: '102' }]);
  await type(refused, ['2', '4']);
  assert.equal(await refused.frame.getAttribute('#lumiere-screen', 'aria-label'), 'Lentille convergente');
  assert.deepEqual((await calls(refused)).map((c) => c.method), ['Initialize']);
  assert.deepEqual(refused.console, ['lumiere : SCORM 2004 : Initialize("") a échoué : 102 refusé par la plate-forme d’essai']);
  assert.deepEqual((await progressPanel(refused)).seen, ['lentille-convergente']);
  await refused.page.evaluate(() => window.closeCourse());
  await refused.page.waitForTimeout(300);
  assert.equal((await calls(refused)).length, 1, 'no call after a failed initialise');
  await refused.page.context().close();

  // SCORM 1.2: every commit refused, the score rejected. The rest is still
  // set, each change tried once, and the session ends as usual.
  const failing = [{ method: 'LMSCommit', code: '101' }, { method: 'LMSSetValue', element: 'cmi.core.score.raw', code: '405' }];
  const course = await launchCourse('1.2', null, failing);
  await type(course, ['2', '4', 'x']);
  assert.equal(await course.frame.getAttribute('#lumiere-screen', 'aria-label'), 'Menu : miroirs et lentilles');
  const log = await calls(course);
  await course.page.waitForTimeout(1000);
  assert.equal((await calls(course)).length, log.length, 'no call while the learner does nothing');
  // Two reports: the launch and the converging lens seen.
  assert.equal(log.filter((c) => c.method === 'LMSCommit').length, 2);
  assert.equal(course.console.filter((m) => m.includes('LMSCommit("") a échoué : 101')).length, 2);
  assert.equal(course.console.filter((m) => m.includes('LMSSetValue("cmi.core.score.raw", "7") a échoué : 405')).length, 1);
  assert.equal(course.console.length, 4, course.console.join('\n'));
  const cmi = (await held(course)).cmi;
  assert.equal(cmi.core.lesson_status, 'incomplete');
  assert.equal(cmi.core.score.raw, '');
  assert.deepEqual((await progressPanel(course)).seen, ['lentille-convergente']);
  await closeCourse(course, '1.2');
  await course.page.context().close();
});

test('damaged suspend data or data of another version: a fresh start, said on the console', async () => {
  for (const kept of ['n’importe quoi', 'L1:zz:0:0', 'L1:ffffff:1:3', 'L2:1:0:0', 'L1:1:0:0:0']) {
    const course = await launchCourse('1.2', { core: { entry: 'resume', lesson_status: 'incomplete' }, suspend_data: kept });
    assert.deepEqual(await progressPanel(course), { seen: [], exercise: 'Exercice : pas encore fait',
                                                     goals: 'Objectifs atteints : 0 sur 15' }, kept);
    assert.equal(course.console.length, 1, kept);
    assert.match(course.console[0], /illisible ou d’une autre version, ignorée/);
    await type(course, ['2', '1']);
    assert.deepEqual((await progressPanel(course)).seen, ['miroir-plan'], kept);
    assert.equal((await held(course)).cmi.core.score.raw, '7');
    await course.page.context().close();
  }
});

test('without a platform the Progression panel, closed at first and never over the picture, keeps what was seen in the browser', async () => {
  const page = await pages.open();
  const box = (selector) => page.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  }, selector);
  assert.equal(await page.isHidden('#progress'), true);
  await settle(page);
  for (const key of ['2', '4', 'x', '6', '3']) { await page.keyboard.press(key); await settle(page); }
  await page.keyboard.press('+');
  await settle(page);
  await page.click('#show-progress');
  await page.waitForFunction(() => Module.lumierePage && document.getElementById('lumiere-screen').style.top !== '');
  const panel = await box('#progress'), picture = await box('#lumiere-screen');
  assert.ok(panel.bottom <= picture.top || panel.top >= picture.bottom || panel.right <= picture.left ||
            panel.left >= picture.right, `${JSON.stringify(panel)} against ${JSON.stringify(picture)}`);
  const shown = { seen: ['lentille-convergente', 'exercice'], exercise: 'Exercice : pas encore réussi (1 vérification)',
                  goals: 'Objectifs atteints : 1 sur 15' };
  assert.deepEqual(await progressPanel({ frame: page }), shown);

  await page.reload();
  await page.waitForFunction(() => Module.lumierePage.frames() > 0);
  assert.deepEqual(await progressPanel({ frame: page }), shown);
  await page.click('#show-progress');
  await page.click('#progress-clear');
  assert.deepEqual(await progressPanel({ frame: page }), { seen: [], exercise: 'Exercice : pas encore fait',
                                                          goals: 'Objectifs atteints : 0 sur 15' });
  // The reload comes back to the screen the address names (the exercise):
  // only that one is seen again.
  await page.reload();
  await page.waitForFunction(() => Module.lumierePage.frames() > 0);
  assert.deepEqual((await progressPanel({ frame: page })).seen, ['exercice']);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('in a window of its own, as a platform opens it, the course finds the API through its opener; hidden, it reports the session', async () => {
  const course = await launchCourse('1.2', null, [], true);
  await type(course, ['2', '4']);
  assert.equal((await held(course)).cmi.core.score.raw, '7');
  assert.equal((await held(course)).cmi.core.lesson_status, 'incomplete');
  // The window hidden (the learner turns to another one): the session so far.
  assert.equal((await held(course)).cmi.core.session_time, '00:00:00');
  await course.frame.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.notEqual((await held(course)).cmi.core.session_time, '00:00:00');
  assert.equal((await held(course)).cmi.core.exit, 'suspend');
  await closeCourse(course, '1.2');
  assert.equal((await held(course)).cmi.core.exit, 'suspend');
  assert.deepEqual(course.console, []);
  await course.page.context().close();
});
