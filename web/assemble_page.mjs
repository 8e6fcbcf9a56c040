// Puts the page together in one file: the shell with its style, the page
// scripts (web/page.js first, then each feature's web/page_*.js, in the order
// given), the module's WebAssembly (gzipped and in base64: the page unpacks
// it with the browser's DecompressionStream) and the module's script.
// node web/assemble_page.mjs SHELL STYLE MODULE WASM OUTPUT PAGE_SCRIPT...
import { readFileSync, writeFileSync } from 'node:fs';
import { gzipSync, constants } from 'node:zlib';

const [shell, style, module, wasm, output, ...pageScripts] = process.argv.slice(2);
// Inside a script element, "</script" would end it early.
const script = (path) => readFileSync(path, 'utf8').replaceAll('</script', '<\\/script');
const packed = gzipSync(readFileSync(wasm), { level: constants.Z_BEST_COMPRESSION }).toString('base64');
const parts = {
  '@STYLE@': readFileSync(style, 'utf8'),
  '@PAGE_SCRIPT@': pageScripts.map(script).join('\n'),
  '@WASM@': packed,
  '@MODULE@': script(module),
};
let page = readFileSync(shell, 'utf8');
for (const [marker, text] of Object.entries(parts)) {
  if (!page.includes(marker)) throw new Error(`${shell} has no ${marker}`);
  page = page.replace(marker, () => text);
}
writeFileSync(output, page);
