// For bench/web-page: prints times in milliseconds, a line each run.
//
//   node web_page_times.mjs page chromium|firefox file|served RUNS SITE_DIR OTHER_DIR...
//     the page and the others (the minimal page, the floor page, ...)
//     loaded in turn in one browser, each in a fresh tab, opened from the
//     folder or served from this machine's loopback, each time from the
//     load's start: the page's rectangle-first-prompt mark, the first frame
//     painted after it, the program's file loaded, compiled, instantiated;
//     then each other page's mark and frame: five numbers and two for each
//     other page a line
//   node web_page_times.mjs decode chromium|firefox RUNS SITE_DIR
//     base64 to bytes of the program's script, by Uint8Array.fromBase64
//     and by the page's own loop, once each in a fresh page: two numbers a line
//   node web_page_times.mjs program PROGRAM RUNS
//     from starting the console program to its first byte on standard output
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const launch = (name) =>
  puppeteer.launch(
    name === 'firefox'
      ? {
          browser: 'firefox',
          executablePath: '/usr/bin/firefox-esr',
          headless: true,
          // Its clock to the microsecond, not rounded to the millisecond.
          extraPrefsFirefox: { 'privacy.reduceTimerPrecision': false },
        }
      : { browser: 'chrome', executablePath: '/usr/bin/chromium', args: ['--no-sandbox'], headless: true },
  );

// A static host for a folder, on a free loopback port.
async function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const file = path.join(folder, path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html');
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  return server;
}

const [what, ...rest] = process.argv.slice(2);
if (what === 'page') {
  const [name, how, runs, ...folders] = rest;
  const servers = how === 'served' ? await Promise.all(folders.map(serve)) : [];
  const address = (i) =>
    how === 'served'
      ? `http://127.0.0.1:${servers[i].address().port}/index.html`
      : pathToFileURL(path.join(folders[i], 'index.html')).href;
  const browser = await launch(name);
  const time = async (url) => {
    const page = await browser.newPage();
    // The frame that shows the prompt: the one after the next animation
    // frame's callbacks, as both pages are painted. And when the program
    // was compiled and instantiated.
    await page.evaluateOnNewDocument(() => {
      const mark = performance.mark.bind(performance);
      performance.mark = (markName, ...options) => {
        if (markName === 'rectangle-first-prompt') {
          requestAnimationFrame(() => setTimeout(() => mark('painted')));
        }
        // The page's first run starts from its button: pressed as soon as
        // it is offered, so that the time is the page's own.
        if (markName === 'rectangle-start-offered') {
          setTimeout(() => document.getElementById('start').click());
        }
        return mark(markName, ...options);
      };
      // From its folder, the program comes as the script that sets this.
      let wasm;
      Object.defineProperty(window, 'rectangleWasm', {
        get: () => wasm,
        set: (value) => {
          mark('loaded');
          wasm = value;
        },
      });
      for (const [name, done] of [
        ['compile', 'compiled'],
        ['compileStreaming', 'compiled'],
        ['instantiate', 'instantiated'],
      ]) {
        const original = WebAssembly[name];
        WebAssembly[name] = (...args) =>
          original.apply(WebAssembly, args).then((result) => {
            mark(done);
            return result;
          });
      }
    });
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('painted').length > 0);
    const ms = await page.evaluate(() => {
      const at = (markName) => performance.getEntriesByName(markName)[0]?.startTime ?? 0;
      const program = performance.getEntriesByType('resource').find((entry) => /rectangle(-wasm\.js|\.wasm)$/.test(entry.name));
      const loaded = at('loaded') || program?.responseEnd || 0;
      return [at('rectangle-first-prompt'), at('painted'), loaded, at('compiled'), at('instantiated')];
    });
    await page.close();
    return ms.map((value) => value.toFixed(1));
  };
  for (let i = 0; i < Number(runs); ++i) {
    const page = await time(address(0));
    const others = [];
    for (let other = 1; other < folders.length; ++other) {
      others.push(...(await time(address(other))).slice(0, 2));
    }
    console.log([...page, ...others].join(' '));
  }
  await browser.close();
  servers.forEach((server) => server.close());
} else if (what === 'decode') {
  const [name, runs, site] = rest;
  const browser = await launch(name);
  const base64 = readFileSync(path.join(site, 'rectangle-wasm.js'), 'latin1').match(/'([A-Za-z0-9+/=]{64,})'/)[1];
  for (let i = 0; i < Number(runs); ++i) {
    // Once each in a fresh page, as the page decodes it.
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.join(site, 'index.html')).href);
    const ms = await page.evaluate((text) => {
      const timed = (decode) => {
        const start = performance.now();
        decode(text);
        return performance.now() - start;
      };
      return [
        timed((input) => Uint8Array.fromBase64(input)),
        timed((input) => {
          const binary = atob(input);
          const bytes = new Uint8Array(binary.length);
          for (let at = 0; at < binary.length; ++at) {
            bytes[at] = binary.charCodeAt(at);
          }
          return bytes;
        }),
      ];
    }, base64);
    console.log(ms.map((value) => value.toFixed(2)).join(' '));
    await page.close();
  }
  await browser.close();
} else {
  const [program, runs] = rest;
  for (let i = 0; i < Number(runs); ++i) {
    const ms = await new Promise((resolve) => {
      const start = process.hrtime.bigint();
      const child = spawn(program, [], { stdio: ['pipe', 'pipe', 'ignore'] });
      child.stdout.once('data', () => {
        resolve(Number(process.hrtime.bigint() - start) / 1e6);
        child.stdin.end('3 4\n');
      });
    });
    console.log(ms.toFixed(2));
  }
}
