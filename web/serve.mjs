// A static server of one folder on 127.0.0.1, for the page and its tests.
// node web/serve.mjs FOLDER PORT (port 0: any free port, printed on stdout).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, normalize, extname } from 'node:path';
import { pathToFileURL } from 'node:url';

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.png': 'image/png', '.gif': 'image/gif', '.css': 'text/css' };

export function serve(folder, port) {
  const server = createServer(async (request, response) => {
    try {
      // An absolute path normalised: nothing above the folder can be named.
      const path = normalize(decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname));
      const body = await readFile(join(folder, path === '/' ? 'lumiere.html' : path));
      response.writeHead(200, { 'Content-Type': kTypes[extname(path)] || 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || 'build-web', Number(process.argv[3] || 8000));
  console.log(`serving on http://127.0.0.1:${server.address().port}/`);
}
