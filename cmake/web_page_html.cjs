// Run by the web page's build (web_page.cmake), with Node.js and Debian's
// terser on NODE_PATH: writes OUTPUT, the page's index.html from SOURCE,
// with its one inline script minified and its HTML comments dropped, and
// the script's hash in the Content-Security-Policy in place of the
// 'sha256-of-the-inline-script' that SOURCE holds, so that the policy lets
// that script run, and no other.
//
//   node web_page_html.cjs SOURCE OUTPUT
'use strict';
const { createHash } = require('node:crypto');
const { readFileSync, writeFileSync } = require('node:fs');
const { minify } = require('terser');

const [source, output] = process.argv.slice(2);
const placeholder = "'sha256-of-the-inline-script'";
(async () => {
  const html = readFileSync(source, 'utf8').replace(/<!--[\s\S]*?-->\n?/g, '');
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)];
  if (scripts.length !== 1 || html.split(placeholder).length !== 2) {
    throw new Error(`${source}: not one inline script and one ${placeholder}`);
  }
  const { code } = await minify(scripts[0][1], { compress: true, mangle: true });
  const hash = createHash('sha256').update(code, 'utf8').digest('base64');
  writeFileSync(
    output,
    html.replace(scripts[0][0], () => `<script>${code}</script>`).replace(placeholder, () => `'sha256-${hash}'`),
  );
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
