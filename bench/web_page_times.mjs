// For bench/web-page: prints one time a line, in milliseconds.
//
//   node web_page_times.mjs page chromium|firefox SITE_DIR RUNS [OTHER_SITE_DIR]
//     from a page load's start to the page's rectangle-first-prompt mark,
//     in a fresh page each time; with OTHER_SITE_DIR, its page's time after
//     each, on the same line, the two loaded in turn in one browser
//   node web_page_times.mjs program PROGRAM RUNS
//     from starting the console program to its first byte on standard output
import { spawn } from 'node:child_process';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [what, ...rest] = process.argv.slice(2);
if (what === 'page') {
  const [name, site, runs, other] = rest;
  const browser = await puppeteer.launch(
    name === 'firefox'
      ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true }
      : { browser: 'chrome', executablePath: '/usr/bin/chromium', args: ['--no-sandbox'], headless: true },
  );
  const time = async (folder) => {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.join(folder, 'index.html')).href);
    await page.waitForFunction(() => performance.getEntriesByName('rectangle-first-prompt').length > 0);
    const ms = await page.evaluate(() => performance.getEntriesByName('rectangle-first-prompt')[0].startTime);
    await page.close();
    return ms.toFixed(1);
  };
  for (let i = 0; i < Number(runs); ++i) {
    const times = [await time(site)];
    if (other) {
      times.push(await time(other));
    }
    console.log(times.join(' '));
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
