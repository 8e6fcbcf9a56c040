// A static server of one folder on 127.0.0.1, for the page and its tests.
// node web/serve.mjs FOLDER PORT (port 0: any free port, printed on stdout).
//
// It holds against a hostile client on the same machine, which is why it
// reads HTTP/1.1 itself rather than through node:http (whose parser turns a
// whole read of pipelined requests into request objects at once):
//   - GET and HEAD only: 405 with Allow otherwise; a request with a body is
//     refused (400) and its connection closed;
//   - a file is served only if its real path (symbolic links followed) lies
//     in the folder;
//   - one request at a time per connection: the next pipelined one is read
//     only once the previous response is wholly handed to the socket; while
//     a response is on its way the connection is not read at all, so the
//     requests queued behind it wait in the system's buffers, not here;
//   - a file is streamed as the client takes it: a response holds at most a
//     stream buffer of it;
//   - a connection where nothing moves for `stallMs` (a client that does not
//     read, an idle one) is closed, as one whose request head takes longer
//     than `headMs` or grows over 16 KiB;
//   - at most `maxConnections` connections at once.
// The server's memory is then bounded by maxConnections × (a read of 64 KiB
// plus the request head's 16 KiB + a stream buffer of 64 KiB + the socket's
// write buffer), whatever the clients do.
import { createServer } from 'node:net';
import { open, realpath } from 'node:fs/promises';
import { join, normalize, extname, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.png': 'image/png', '.gif': 'image/gif', '.css': 'text/css' };
const kReasons = { 200: 'OK', 400: 'Bad Request', 404: 'Not Found', 405: 'Method Not Allowed',
                   431: 'Request Header Fields Too Large' };
const kMaxHead = 16 * 1024;

export const kLimits = { maxConnections: 256, stallMs: 20000, headMs: 10000 };

// The file a request names, as an open handle, or null when there is none to
// serve: a bad name, one outside the folder, not a regular file.
async function openServedFile(root, target) {
  let path;
  try {
    path = decodeURIComponent(new URL(target, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  // An absolute path normalised: nothing above the folder can be named ...
  const named = join(root, normalize(path === '/' ? '/lumiere.html' : path));
  let real;
  try {
    real = await realpath(named);
  } catch {
    return null;
  }
  // ... and no symbolic link leads out of it.
  if (!real.startsWith(root + sep)) return null;
  let handle;
  try {
    handle = await open(real, 'r');
    const stat = await handle.stat();
    if (stat.isFile()) return { handle, size: stat.size, type: kTypes[extname(real)] || 'application/octet-stream' };
  } catch {
    // An unreadable file is one not served.
  }
  await handle?.close();
  return null;
}

// The request head's method, target, HTTP minor version and headers (names
// in lower case), or null when it is not an HTTP/1.x request.
function parseHead(text) {
  const [line, ...fields] = text.split('\r\n');
  const request = /^([!#$%&'*+.^_`|~0-9A-Za-z-]+) (\S+) HTTP\/1\.([01])$/.exec(line);
  if (!request) return null;
  const headers = {};
  for (const field of fields) {
    const colon = field.indexOf(':');
    if (colon <= 0) return null;
    headers[field.slice(0, colon).trim().toLowerCase()] = field.slice(colon + 1).trim();
  }
  return { method: request[1], target: request[2], minor: request[3], headers };
}

function serveConnection(root, socket, { stallMs, headMs }) {
  let input = Buffer.alloc(0);
  let busy = false;
  let headTimer = null;
  let ended = false;
  socket.setTimeout(stallMs, () => socket.destroy());
  socket.on('error', () => socket.destroy());
  socket.on('close', () => clearTimeout(headTimer));

  const head = (status, headers, keepAlive) => {
    let text = `HTTP/1.1 ${status} ${kReasons[status]}\r\n`;
    for (const [name, value] of Object.entries({ ...headers, Connection: keepAlive ? 'keep-alive' : 'close' })) {
      text += `${name}: ${value}\r\n`;
    }
    return text + '\r\n';
  };
  // The response is wholly handed to the socket: the next request, or the end.
  const done = (keepAlive) => {
    if (!keepAlive) {
      socket.end();
      return;
    }
    const go = () => {
      busy = false;
      next();
    };
    if (socket.writableNeedDrain) socket.once('drain', go);
    else go();
  };
  const refuse = (status, headers = {}) => {
    socket.write(head(status, { ...headers, 'Content-Length': 0 }, false));
    socket.end();
  };

  const answer = async (request) => {
    const keepAlive = request.minor === '1' ? !/\bclose\b/i.test(request.headers.connection || '')
                                            : /\bkeep-alive\b/i.test(request.headers.connection || '');
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      refuse(405, { Allow: 'GET, HEAD' });
      return;
    }
    if ('transfer-encoding' in request.headers || Number(request.headers['content-length'] || 0) !== 0) {
      refuse(400);
      return;
    }
    const file = await openServedFile(root, request.target);
    if (socket.destroyed) {
      await file?.handle.close();
      return;
    }
    if (!file) {
      socket.write(head(404, { 'Content-Length': 0 }, keepAlive));
      done(keepAlive);
      return;
    }
    socket.write(head(200, { 'Content-Type': file.type, 'Content-Length': file.size }, keepAlive));
    if (request.method === 'HEAD') {
      await file.handle.close();
      done(keepAlive);
      return;
    }
    const body = file.handle.createReadStream();
    const stop = () => body.destroy();
    socket.once('close', stop);
    body.on('error', () => socket.destroy());
    body.on('end', () => {
      socket.off('close', stop);
      done(keepAlive);
    });
    body.pipe(socket, { end: false });
  };

  // Reads the next request once the previous one is answered; the socket is
  // read only while a request head is awaited.
  const next = () => {
    if (busy || socket.destroyed) return;
    const end = input.indexOf('\r\n\r\n');
    if (end < 0) {
      if (input.length > kMaxHead) {
        refuse(431);
        return;
      }
      if (ended) {
        socket.end();
        return;
      }
      if (input.length > 0 && !headTimer) headTimer = setTimeout(() => socket.destroy(), headMs);
      socket.resume();
      return;
    }
    clearTimeout(headTimer);
    headTimer = null;
    const request = end <= kMaxHead ? parseHead(input.subarray(0, end).toString('latin1')) : null;
    input = input.subarray(end + 4);
    busy = true;
    socket.pause();
    if (!request) {
      refuse(end <= kMaxHead ? 400 : 431);
      return;
    }
    answer(request).catch(() => socket.destroy());
  };

  socket.on('data', (chunk) => {
    input = input.length ? Buffer.concat([input, chunk]) : chunk;
    if (busy) socket.pause();
    else next();
  });
  // A client that has sent all it will: its requests are answered, then the end.
  socket.on('end', () => {
    ended = true;
    next();
  });
}

export async function serve(folder, port, limits = {}) {
  const settings = { ...kLimits, ...limits };
  const root = await realpath(folder);
  const server = createServer({ allowHalfOpen: true }, (socket) => serveConnection(root, socket, settings));
  server.maxConnections = settings.maxConnections;
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || 'build-web', Number(process.argv[3] || 8000));
  console.log(`serving on http://127.0.0.1:${server.address().port}/`);
}
