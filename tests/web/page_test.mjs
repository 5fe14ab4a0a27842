// The web page in a real browser, headless, driven by puppeteer-core: the
// page opened from its folder, numbers typed as a person types them, and
// what the program wrote compared byte for byte with what the console
// program writes for the same input. One run after another in one page, each
// started from the "Another rectangle" button with the Enter key.
//
//   node page_test.mjs chromium|firefox SITE_DIR [SCREENSHOT.png]
//
// Exits 0 when every row passes, 77 when the browser is not installed;
// prints each row's outcome.
import { strict as assert } from 'node:assert';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [browserName, site, screenshot] = process.argv.slice(2);
const browsers = {
  chromium: { browser: 'chrome', executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] },
  firefox: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', args: [] },
};
if (!(browserName in browsers) || !site) {
  console.error('usage: node page_test.mjs chromium|firefox SITE_DIR [SCREENSHOT.png]');
  process.exit(2);
}

const widthPrompt = 'Enter the width of the rectangle: ';
const lengthPrompt = 'Enter the length of the rectangle: ';
const results = (area, perimeter) =>
  `The area of the rectangle is ${area}\nThe perimeter of the rectangle is ${perimeter}\n`;
const console_ = (area, perimeter) => widthPrompt + lengthPrompt + results(area, perimeter);
const longNumber = '3.' + '0'.repeat(5000) + '1';

// Each row: the lines typed, each ended by Enter; what the program writes on
// standard output (the console program's bytes); and what the page's screen
// shows, the typed lines echoed after their prompts as a terminal shows them.
const rows = [
  {
    name: 'two_lines',
    lines: ['3', '4'],
    stdout: console_('12.000000', '14.000000'),
    screen: `${widthPrompt}3\n${lengthPrompt}4\n` + results('12.000000', '14.000000'),
  },
  {
    name: 'both_numbers_on_one_line',
    lines: ['2.5 4'],
    stdout: console_('10.000000', '13.000000'),
    screen: `${widthPrompt}2.5 4\n${lengthPrompt}` + results('10.000000', '13.000000'),
  },
  {
    name: 'not_a_number',
    lines: ['abc'],
    stdout: console_('0.000000', '0.000000'),
    screen: `${widthPrompt}abc\n${lengthPrompt}` + results('0.000000', '0.000000'),
  },
  {
    name: 'empty_line_then_a_number',
    lines: ['', '3', '4'],
    stdout: console_('12.000000', '14.000000'),
    screen: `${widthPrompt}\n3\n${lengthPrompt}4\n` + results('12.000000', '14.000000'),
  },
  {
    name: 'very_long_number',
    lines: [longNumber, '2'],
    stdout: console_('6.000000', '10.000000'),
    screen: `${widthPrompt}${longNumber}\n${lengthPrompt}2\n` + results('6.000000', '10.000000'),
  },
];

const asking = '#line:not([hidden])';

async function typeLine(page, text) {
  await page.waitForSelector(asking);
  if (text.length > 100) {
    // A long line is put in whole: typed key by key it would take minutes.
    await page.$eval('#answer', (input, value) => {
      input.value = value;
    }, text);
  } else {
    await page.type('#answer', text);
  }
  await page.keyboard.press('Enter');
}

const options = browsers[browserName];
if (!existsSync(options.executablePath)) {
  console.log(`${options.executablePath} is not installed (sudo .ci/install-packages web): skipped`);
  process.exit(77);
}
const browser = await puppeteer.launch({ ...options, headless: true });
let failures = 0;
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
  // What the program writes is read out as it comes: a polite live region.
  assert.deepEqual(
    await page.$eval('#screen', (screen) => [screen.getAttribute('role'), screen.getAttribute('aria-live')]),
    ['log', 'polite'],
  );
  for (const [index, row] of rows.entries()) {
    try {
      if (index > 0) {
        // A new run is one key away: the button has the focus.
        await page.waitForSelector('#again:not([hidden])');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
        await page.keyboard.press('Enter');
      }
      await page.waitForSelector(asking);
      // The input has the focus and is labelled with the prompt, which is
      // what a screen reader says of it.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
      assert.equal(await page.$eval('#answer', (input) => input.labels[0].textContent), widthPrompt);
      for (const text of row.lines) {
        await typeLine(page, text);
      }
      await page.waitForFunction(() => window.rectangle.status !== null);
      const outcome = await page.evaluate(() => ({
        stdout: window.rectangle.stdout,
        stderr: window.rectangle.stderr,
        status: window.rectangle.status,
        screen: document.getElementById('screen').textContent,
      }));
      assert.equal(outcome.stdout, row.stdout);
      assert.equal(outcome.stderr, '');
      assert.equal(outcome.status, 0);
      assert.equal(outcome.screen, row.screen);
      // Once the program has ended there is nothing to answer: the input
      // line is out of sight, not merely marked hidden.
      assert.equal(await page.$eval('#line', (form) => form.getClientRects().length), 0);
      assert.deepEqual(errors, []);
      if (index === 0 && browserName === 'chromium') {
        // The system's dark theme darkens the page.
        const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        const light = await background();
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
        const dark = await background();
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
        assert.notEqual(dark, light);
      }
      if (index === 0 && screenshot) {
        await page.setViewport({ width: 800, height: 480 });
        await page.screenshot({ path: screenshot });
      }
      console.log(`ok ${row.name} (${browserName})`);
    } catch (error) {
      failures += 1;
      console.log(`FAILED ${row.name} (${browserName}): ${error.message}`);
    }
  }
} finally {
  await browser.close();
}
process.exit(failures === 0 ? 0 : 1);
