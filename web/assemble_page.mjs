// Puts the page together in one file: the shell with its style, the page
// scripts (web/page.js first, then each feature's web/page_*.js, in the order
// given; those with a line "// @after-start" after the module's script and
// the pictures, the others before it: the program may then have started,
// even shown its first frame, before they run), the module's WebAssembly (gzipped and in base64: the page unpacks
// it with the browser's DecompressionStream), the module's script, and the
// pictures, each in base64 in a script element named by the path the program
// asks for (/pictures/NAME, /pictures/en/NAME): the copies of the title's
// picture right after the WebAssembly (the worker that compiles it also runs
// the title's first frame, web/shell.html), the others after the module's
// script, read by the browser once the module is on its way (web/library.js).
// node web/assemble_page.mjs SHELL STYLE MODULE WASM PICTURES TITLE_PICTURE OUTPUT PAGE_SCRIPT...
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync, constants } from 'node:zlib';

const [shell, style, module, wasm, pictures, titlePicture, output, ...pageScripts] = process.argv.slice(2);
// Inside a script element, "</script" would end it early.
const script = (path) => readFileSync(path, 'utf8').replaceAll('</script', '<\\/script');
const afterStart = (path) => /^\/\/ @after-start$/m.test(readFileSync(path, 'utf8'));
const packed = gzipSync(readFileSync(wasm), { level: constants.Z_BEST_COMPRESSION }).toString('base64');

// The pictures' files under the folder, by the path the program opens; each
// element is followed by a line break, which tells the page it is whole.
const filesUnder = (folder, prefix = '') => readdirSync(join(folder, prefix), { withFileTypes: true }).flatMap((entry) =>
  entry.isDirectory() ? filesUnder(folder, `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`]);
const pictureFiles = filesUnder(pictures).filter((name) => name.endsWith('.gif')).sort();
const pictureElements = (names) => names.map((name) =>
  `<script type="application/octet-stream" data-picture="/pictures/${name}">` +
  `${readFileSync(join(pictures, name)).toString('base64')}</script>\n`).join('');
const isTitle = (name) => name.split('/').pop() === titlePicture;
if (!pictureFiles.some(isTitle)) throw new Error(`${pictures} has no ${titlePicture}`);

const parts = {
  '@STYLE@': readFileSync(style, 'utf8'),
  '@PAGE_SCRIPT@': pageScripts.filter((path) => !afterStart(path)).map(script).join('\n'),
  '@PAGE_SCRIPT_AFTER_START@': pageScripts.filter(afterStart).map(script).join('\n'),
  '@WASM@': packed,
  '@TITLE_PICTURES@': pictureElements(pictureFiles.filter(isTitle)),
  '@MODULE@': script(module),
  '@PICTURES@': pictureElements(pictureFiles.filter((name) => !isTitle(name))),
};
let page = readFileSync(shell, 'utf8');
for (const [marker, text] of Object.entries(parts)) {
  if (!page.includes(marker)) throw new Error(`${shell} has no ${marker}`);
  page = page.replace(marker, () => text);
}

// Every character beyond Latin-1 written as an escape of its own part (a
// character reference in the markup, \uXXXX in a script, \XXXX in the
// style): the browser then reads the page as 8-bit text, which it decodes
// and parses faster than 16-bit text, on the way to the first frame.
const beyondLatin1 = /[^\x00-\xff]/gu;
const escapes = {
  markup: (c) => `&#x${c.codePointAt(0).toString(16)};`,
  script: (c) => c.split('').map((unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, '0')}`).join(''),
  style: (c) => `\\${c.codePointAt(0).toString(16)} `,
};
const escaped = (text, kind) => text.replace(beyondLatin1, escapes[kind]);
let latin1 = '', from = 0;
for (const element of page.matchAll(/<(script|style)\b[^>]*>/g)) {
  if (element.index < from) continue;
  const end = page.indexOf(`</${element[1]}`, element.index + element[0].length);
  latin1 += escaped(page.slice(from, element.index + element[0].length), 'markup') +
            escaped(page.slice(element.index + element[0].length, end), element[1]);
  from = end;
}
latin1 += escaped(page.slice(from), 'markup');
writeFileSync(output, latin1);
