// Puts the page together: the shell with its style, the page script and the
// module (emscripten's single-file output) written into it, as one file.
// node web/assemble_page.mjs SHELL STYLE PAGE_SCRIPT MODULE OUTPUT
import { readFileSync, writeFileSync } from 'node:fs';

const [shell, style, pageScript, module, output] = process.argv.slice(2);
// Inside a script element, "</script" would end it early.
const script = (path) => readFileSync(path, 'utf8').replaceAll('</script', '<\\/script');
const parts = { '@STYLE@': readFileSync(style, 'utf8'), '@PAGE_SCRIPT@': script(pageScript), '@MODULE@': script(module) };
let page = readFileSync(shell, 'utf8');
for (const [marker, text] of Object.entries(parts)) {
  if (!page.includes(marker)) throw new Error(`${shell} has no ${marker}`);
  page = page.replace(marker, () => text);
}
writeFileSync(output, page);
