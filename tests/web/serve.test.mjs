// The page's static server (web/serve.mjs) against hostile clients, on the
// loopback only: methods other than GET and HEAD, names that lead out of the
// folder, and clients that pipeline requests and never read. The server runs
// in a child process, so that its memory is its own.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, readFileSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const sourceDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const stallMs = 1500;
const bigSize = 2 * 1024 * 1024;

let work, site, server, port;

before(async () => {
  work = mkdtempSync(join(tmpdir(), 'lumiere-serve-'));
  site = join(work, 'site');
  mkdirSync(join(site, 'inner'), { recursive: true });
  mkdirSync(join(work, 'outside'));
  writeFileSync(join(site, 'lumiere.html'), '<p>la page</p>');
  writeFileSync(join(site, 'inner', 'style.css'), 'p {}');
  writeFileSync(join(site, 'big.wasm'), Buffer.alloc(bigSize, 7));
  writeFileSync(join(work, 'secret.txt'), 'SECRET');
  writeFileSync(join(work, 'outside', 'secret.txt'), 'SECRET');
  symlinkSync(join(site, 'lumiere.html'), join(site, 'link-in.html'));
  symlinkSync(join(work, 'secret.txt'), join(site, 'link-out.txt'));
  symlinkSync('../outside', join(site, 'dir-out'));
  const module = pathToFileURL(join(sourceDir, 'web/serve.mjs')).href;
  server = spawn(process.execPath, ['--input-type=module', '-e',
    `const { serve } = await import(${JSON.stringify(module)});
     const server = await serve(${JSON.stringify(site)}, 0, { stallMs: ${stallMs} });
     console.log(server.address().port);`], { stdio: ['ignore', 'pipe', 'inherit'] });
  port = await new Promise((done, fail) => {
    server.stdout.once('data', (data) => done(Number(String(data).trim())));
    server.once('exit', (code) => fail(new Error(`the server ended (${code})`)));
  });
});

after(() => {
  server.kill();
  rmSync(work, { recursive: true, force: true });
});

// One request on its own connection: { status, headers, body }.
function fetchRaw(method, path, timeout = 5000) {
  return new Promise((done, fail) => {
    const sent = request({ host: '127.0.0.1', port, method, path, agent: false, timeout }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers,
                                      body: Buffer.concat(chunks).toString() }));
    });
    sent.on('timeout', () => sent.destroy(new Error(`${method} ${path}: no answer in ${timeout} ms`)));
    sent.on('error', fail);
    sent.end();
  });
}

const residentKiB = (pid) => Number(/VmRSS:\s*(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

test('GET and HEAD are answered, every other method is 405 with Allow', async () => {
  const page = await fetchRaw('GET', '/');
  assert.equal(page.status, 200);
  assert.equal(page.body, '<p>la page</p>');
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
  const head = await fetchRaw('HEAD', '/big.wasm');
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-length'], String(bigSize));
  assert.equal(head.body, '');
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH', 'TRACE']) {
    const refused = await fetchRaw(method, '/lumiere.html');
    assert.equal(refused.status, 405, method);
    assert.equal(refused.headers.allow, 'GET, HEAD', method);
    assert.equal(refused.body, '', method);
  }
});

test('only files whose real path is inside the folder are served', async () => {
  const cases = [
    ['/inner/style.css', 200, 'p {}'],
    ['/link-in.html', 200, '<p>la page</p>'],
    ['/link-out.txt', 404, ''],
    ['/dir-out/secret.txt', 404, ''],
    ['/../secret.txt', 404, ''],
    ['/%2e%2e/secret.txt', 404, ''],
    ['/inner/..%2f..%2fsecret.txt', 404, ''],
    ['/inner', 404, ''],
    ['/lumiere.html%00.css', 404, ''],
    ['/%E0%A4%A', 404, ''],
  ];
  for (const [path, status, body] of cases) {
    const got = await fetchRaw('GET', path);
    assert.deepEqual([got.status, got.body], [status, body], path);
  }
});

test('clients that pipeline requests and never read leave the memory bounded and others served', async (t) => {
  const start = residentKiB(server.pid);
  const pipelined = Buffer.from('GET /big.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n'.repeat(2000));
  const hostile = [];
  for (let i = 0; i < 8; i++) {
    const socket = connect(port, '127.0.0.1');
    socket.pause();  // never reads
    socket.on('error', () => {});
    socket.write(pipelined);
    hostile.push(socket);
  }
  // The server's memory while they wait: stopped at the first sample over
  // the bound, so that a server without one does not eat the machine.
  const boundKiB = 96 * 1024;
  let peak = 0;
  for (let i = 0; i < 30 && peak - start <= boundKiB; i++) {
    peak = Math.max(peak, residentKiB(server.pid));
    await sleep(50);
  }
  const other = await fetchRaw('GET', '/lumiere.html', 2000).catch((error) => ({ status: error.message }));
  for (let i = 0; i < 20 && peak - start <= boundKiB; i++) {
    peak = Math.max(peak, residentKiB(server.pid));
    await sleep(50);
  }
  t.diagnostic(`the server grew by ${Math.round((peak - start) / 1024)} MiB`);
  try {
    assert.ok(peak - start <= boundKiB, `the server grew by ${Math.round((peak - start) / 1024)} MiB`);
    assert.equal(other.status, 200, 'another client is served meanwhile');
    // Once the stall has closed them, reading gets at most what was already
    // on its way (the first response and the socket buffers), then the end.
    await sleep(stallMs + 1000);
    const received = await Promise.all(hostile.map((socket) => new Promise((done) => {
      let bytes = 0;
      const timer = setTimeout(() => done(`still open after ${bytes} bytes`), 3000);
      socket.on('data', (chunk) => { bytes += chunk.length; });
      socket.on('close', () => { clearTimeout(timer); done(bytes); });
      socket.resume();
    })));
    for (const bytes of received) {
      assert.equal(typeof bytes, 'number', `a client that did not read was not closed: ${bytes}`);
      assert.ok(bytes < 8 * bigSize, `a client that did not read was sent ${bytes} bytes`);
    }
  } finally {
    for (const socket of hostile) socket.destroy();
  }
});
