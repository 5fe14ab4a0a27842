// The web page in a real browser, headless, driven by puppeteer-core: the
// page opened from its folder, numbers typed as a person types them, and
// what the program wrote compared byte for byte with what the console
// program writes for the same input, whose texts come from the end-to-end
// tests' program_texts.h. One run after another in one page, each started
// from the "Another rectangle" button with a fresh press of Enter; every run
// stays on the screen.
//
//   RECTANGLE_NODE_MODULES=DIR node page_test.mjs chromium|firefox SITE_DIR [SCREENSHOT.png]
//
// DIR holds puppeteer-core (npm ci of package.json). Exits 0 when every row
// passes, 77 when the browser is not installed; prints each row's outcome.
import { strict as assert } from 'node:assert';
import { existsSync, readFileSync } from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const require = createRequire(path.join(process.env.RECTANGLE_NODE_MODULES ?? '.', 'node_modules', '.'));
const puppeteer = require('puppeteer-core');

const [browserName, site, screenshot] = process.argv.slice(2);
const browsers = {
  chromium: { browser: 'chrome', executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] },
  firefox: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', args: [] },
};
if (!(browserName in browsers) || !site) {
  console.error('usage: node page_test.mjs chromium|firefox SITE_DIR [SCREENSHOT.png]');
  process.exit(2);
}

// The program's texts, as the end-to-end tests spell them for every target.
const texts = readFileSync(new URL('../end_to_end/program_texts.h', import.meta.url), 'utf8');
const text = (name) => {
  const found = texts.match(new RegExp(`${name} = "([^"]*)";`));
  assert.ok(found, `${name} is not in program_texts.h`);
  return found[1];
};
const widthPrompt = text('width_prompt');
const lengthPrompt = text('length_prompt');
const results = (area, perimeter) =>
  `${text('area_text')}${area}\n${text('perimeter_text')}${perimeter}\n`;
const console_ = (area, perimeter) => widthPrompt + lengthPrompt + results(area, perimeter);
const longNumber = '3.' + '0'.repeat(5000) + '1';
// Longer than the program's read of standard input (64 KiB): the rest of the
// line must wait for its next read, not be lost.
const longerThanARead = '0'.repeat(70000) + '3 4';
const endOfInput = { end: true };

// Each row: the lines typed, each ended by Enter (endOfInput: Ctrl+D, which
// ends the input); what the program writes on standard output (the console
// program's bytes); what the page's screen shows of the run, the typed
// lines echoed after their prompts as a terminal shows them; and what the
// program wrote after the last line it was sent, which names the group of
// the "Another rectangle" button (its results, after the length's prompt
// where nobody was asked it).
const rows = [
  {
    name: 'two_lines',
    lines: ['3', '4'],
    stdout: console_('12.000000', '14.000000'),
    screen: `${widthPrompt}3\n${lengthPrompt}4\n` + results('12.000000', '14.000000'),
    said: results('12.000000', '14.000000'),
  },
  {
    name: 'both_numbers_on_one_line',
    lines: ['2.5 4'],
    stdout: console_('10.000000', '13.000000'),
    screen: `${widthPrompt}2.5 4\n${lengthPrompt}` + results('10.000000', '13.000000'),
    said: lengthPrompt + results('10.000000', '13.000000'),
  },
  {
    name: 'not_a_number',
    lines: ['abc'],
    stdout: console_('0.000000', '0.000000'),
    screen: `${widthPrompt}abc\n${lengthPrompt}` + results('0.000000', '0.000000'),
    said: lengthPrompt + results('0.000000', '0.000000'),
  },
  {
    // Typed markup is text: on the screen as typed, to the program as bytes.
    name: 'markup_typed_in',
    lines: ['<b>3</b> <i>4'],
    stdout: console_('0.000000', '0.000000'),
    screen: `${widthPrompt}<b>3</b> <i>4\n${lengthPrompt}` + results('0.000000', '0.000000'),
    said: lengthPrompt + results('0.000000', '0.000000'),
  },
  {
    name: 'empty_line_then_a_number',
    lines: ['', '3', '4'],
    stdout: console_('12.000000', '14.000000'),
    // The empty line leaves no line of its own: the question stays on
    // the screen once, where the answer then goes.
    screen: `${widthPrompt}3\n${lengthPrompt}4\n` + results('12.000000', '14.000000'),
    said: results('12.000000', '14.000000'),
  },
  {
    name: 'very_long_number',
    lines: [longNumber, '2'],
    stdout: console_('6.000000', '10.000000'),
    screen: `${widthPrompt}${longNumber}\n${lengthPrompt}2\n` + results('6.000000', '10.000000'),
    said: results('6.000000', '10.000000'),
  },
  {
    name: 'line_longer_than_a_read',
    lines: [longerThanARead],
    stdout: console_('12.000000', '14.000000'),
    screen: `${widthPrompt}${longerThanARead}\n${lengthPrompt}` + results('12.000000', '14.000000'),
    said: lengthPrompt + results('12.000000', '14.000000'),
  },
  {
    // Ctrl+D at the first prompt ends the input: both reads find its end.
    name: 'input_ended_at_the_first_prompt',
    lines: [endOfInput],
    stdout: console_('0.000000', '0.000000'),
    screen: widthPrompt + lengthPrompt + results('0.000000', '0.000000'),
    said: lengthPrompt + results('0.000000', '0.000000'),
  },
  {
    name: 'input_ended_after_the_width',
    lines: ['7', endOfInput],
    stdout: console_('0.000000', '14.000000'),
    screen: `${widthPrompt}7\n${lengthPrompt}` + results('0.000000', '14.000000'),
    said: results('0.000000', '14.000000'),
  },
];

const asking = '#line:not([hidden])';

// The first run starts from the button that has the focus as the page
// opens, described by the instructions. With `held`, the Enter that
// presses it is held down until it repeats in the first question's field:
// a repeat is no answer, and the button stays for a screen reader (the
// first row's first line, a fresh key, takes it away).
async function pressStart(page, held) {
  await page.waitForFunction(() => document.activeElement.id === 'start');
  const described = await page.$eval('#start', (button) => document.getElementById(button.getAttribute('aria-describedby')).textContent);
  assert.match(described, /Type each number and press Enter/);
  // The minus there is the page's button, not the keyboard's key (which
  // types a minus sign where the caret is).
  assert.match(described, /The page's \u2212 button/);
  if (!held) {
    await page.keyboard.press('Enter');
    return;
  }
  await page.keyboard.down('Enter');
  await page.waitForFunction(() => document.activeElement.id === 'answer');
  await page.keyboard.down('Enter');
  await new Promise((later) => setTimeout(later, 200));
  const state = await page.evaluate(() => ({
    start: document.getElementById('start').hidden,
    status: document.getElementById('status').textContent,
    stdout: window.rectangle.stdout,
  }));
  await page.keyboard.up('Enter');
  assert.deepEqual(state, { start: false, status: '', stdout: widthPrompt }, 'the held Enter on the start button');
}

// The input line's fields, each with its name and whether it is spent: a
// run's line holds its own fields alone, the questions asked so far, each
// but the last spent.
const lineFields = (page) =>
  page.$$eval('#line input', (inputs) => inputs.map((input) => [input.getAttribute('aria-label'), input.classList.contains('spent')]));

async function typeLine(page, line) {
  await page.waitForSelector(asking);
  await page.waitForFunction(() => document.activeElement.id === 'answer');
  if (line === endOfInput) {
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    return;
  }
  if (line.length > 100) {
    // A long line is put in whole: typed key by key it would take minutes.
    await page.$eval('#answer', (input, value) => {
      input.value = value;
    }, line);
  } else {
    await page.type('#answer', line);
  }
  await page.keyboard.press('Enter');
}

// The field's name, which a screen reader says as it takes the focus, and
// the question shown before it.
const label = async (page) => {
  const [name, shown] = await page.$eval('#answer', (input) => [
    input.getAttribute('aria-label'),
    document.getElementById('prompt').textContent,
  ]);
  assert.equal(name, shown.trim());
  return shown;
};

const options = browsers[browserName];
if (!existsSync(options.executablePath)) {
  console.log(`${options.executablePath} is not installed (sudo .ci/install-packages web): skipped`);
  process.exit(77);
}
const browser = await puppeteer.launch({ ...options, headless: true });
let failures = 0;
const check = async (name, body) => {
  try {
    await body();
    console.log(`ok ${name} (${browserName})`);
  } catch (error) {
    failures += 1;
    console.log(`FAILED ${name} (${browserName}): ${error.message}`);
  }
};
// The page opened from its folder, the program's script named by `program`
// loaded for it, and every row typed into it, one run after another. A
// browser without WebAssembly's promise integration (`asyncify`: the page
// is opened with it taken away) runs the asyncify build.
async function dialogue(program, asyncify) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  if (asyncify) {
    // Such a browser is older, and has no base64 decoder of its own either.
    await page.evaluateOnNewDocument(() => {
      delete WebAssembly.Suspending;
      delete Uint8Array.fromBase64;
    });
  }
  await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
  await check(asyncify ? 'start_button_held/asyncify' : 'start_button', () => pressStart(page, asyncify));
  let before = '';
  for (const [index, row] of rows.entries()) {
    await check(asyncify ? `${row.name}/asyncify` : row.name, async () => {
      if (index > 0) {
        // A new run is one fresh key press away: the button has the focus.
        await page.waitForSelector('#again:not([hidden])');
        await page.waitForFunction(() => document.activeElement.id === 'again');
        await page.keyboard.press('Enter');
      }
      await page.waitForSelector(asking);
      // The input has the focus and is named by the question, which is
      // what a screen reader says of it as it takes the focus.
      await page.waitForFunction(() => document.activeElement.id === 'answer');
      assert.equal(await label(page), widthPrompt);
      // Nothing of an earlier run: no field of it, spent or kept with its
      // question (looked at once the run has ended, so that the next row
      // still starts from the button).
      const lines = [[await lineFields(page), [[widthPrompt.trim(), false]], 'the first question\'s line']];
      // Where the field stands after its question, which the next
      // question's field keeps (the spent field before it takes no room).
      const fieldAt = () =>
        page.evaluate(() => document.getElementById('answer').getBoundingClientRect().left - document.getElementById('prompt').getBoundingClientRect().right);
      const firstFieldAt = await fieldAt();
      for (const [at, line] of row.lines.entries()) {
        await typeLine(page, line);
        if (index === 0 && at === 0) {
          // The start button stayed for the screen reader until this key.
          assert.equal(await page.$eval('#start', (button) => button.hidden), true, 'the start button stayed');
        }
        if ((at === 0 || row.lines[at - 1] === '') && row.lines.length > at + 1 && line !== '') {
          // The next question names the next field; an empty line asks
          // nothing new, and the field keeps its name.
          await page.waitForFunction(() => document.activeElement.id === 'answer');
          assert.equal(await label(page), lengthPrompt);
          // A new question clears the status, which said only that an
          // earlier one still waited; the spent field is out of the Tab
          // order and takes no typing.
          assert.equal(await page.$eval('#status', (element) => element.textContent), '', 'the status at a new question');
          assert.deepEqual(
            await page.$$eval('#line input.spent', (inputs) => inputs.map((input) => [input.tabIndex, input.readOnly])),
            [[-1, true]],
            'the spent field',
          );
          lines.push([
            await lineFields(page),
            [
              [widthPrompt.trim(), true],
              [lengthPrompt.trim(), false],
            ],
            'the second question\'s line',
          ]);
          lines.push([Math.round(await fieldAt()), Math.round(firstFieldAt), 'where the second field stands']);
        } else if (line === '') {
          assert.equal(await label(page), widthPrompt);
          // Enter alone is answered in words: the question still waits.
          await page.waitForFunction(
            (said) => document.getElementById('status').textContent === said,
            {},
            'The question still waits: ' + widthPrompt.trim(),
          );
          // The question stands once: beside the field, not on the screen
          // above it too.
          assert.equal(await page.evaluate(() => window.rectangle.screen), '', 'the screen after an empty line');
        }
      }
      await page.waitForFunction(() => window.rectangle.status !== null);
      const outcome = await page.evaluate(() => ({
        stdout: window.rectangle.stdout,
        stderr: window.rectangle.stderr,
        status: window.rectangle.status,
        run: window.rectangle.screen,
        screen: document.getElementById('screen').innerText,
        results: document.getElementById('results').textContent,
        named: document.getElementById('finished').getAttribute('aria-labelledby'),
      }));
      for (const [actual, expected, which] of lines) {
        assert.deepEqual(actual, expected, which);
      }
      assert.equal(outcome.stdout, row.stdout);
      assert.equal(outcome.stderr, '');
      assert.equal(outcome.status, 0);
      assert.equal(outcome.run, row.screen);
      // What earlier runs said stays on the screen, above this one.
      assert.ok(outcome.screen.startsWith(before), 'an earlier run left the screen');
      assert.ok(outcome.screen.endsWith(row.screen));
      before = outcome.screen;
      // The results name the group of the button that takes the focus.
      assert.equal(outcome.named, 'results');
      assert.equal(outcome.results, row.said.trim());
      // Once the program has ended there is nothing to answer: the focus is
      // on the button, and the input line out of sight.
      await page.waitForFunction(() => document.activeElement.id === 'again');
      await page.waitForFunction(() => {
        const box = document.getElementById('line').getBoundingClientRect();
        return box.width <= 1 && box.height <= 1;
      });
      assert.deepEqual(errors, []);
      if (index === 0) {
        const loaded = await page.$$eval('script', (scripts) => scripts.map((script) => script.getAttribute('src')));
        assert.ok(loaded.includes(program), `${program} not loaded: ${loaded}`);
        if (screenshot && !asyncify) {
          await page.setViewport({ width: 800, height: 480 });
          await page.screenshot({ path: screenshot });
        }
      }
    });
  }
  return page;
}

try {
  await dialogue('rectangle-asyncify-wasm.js', true).then((page) => page.close());
  const page = await dialogue('rectangle-wasm.js', false);

  await check('enter_pressed_twice_keeps_the_results', async () => {
    await page.waitForFunction(() => document.activeElement.id === 'again');
    await page.keyboard.press('Enter');
    await typeLine(page, '3');
    await typeLine(page, '4');
    // A second Enter at once, and one held down, as a person may.
    await page.keyboard.press('Enter');
    await page.keyboard.down('Enter');
    await page.keyboard.down('Enter', { autoRepeat: true });
    await page.keyboard.up('Enter');
    await page.waitForFunction(() => document.getElementById('screen').innerText.length > 0);
    const screen = await page.$eval('#screen', (element) => element.innerText);
    assert.ok(screen.includes(`${lengthPrompt}4\n` + results('12.000000', '14.000000')), screen.slice(-300));
  });

  // Once a run is either asking or over (the button has the focus), a run
  // that asks: the one going on, or the next, from the button.
  const untilAsked = async (page) => {
    await page.waitForFunction(
      () =>
        (window.rectangle.status === null && document.activeElement.id === 'answer') ||
        (window.rectangle.status !== null && document.activeElement.id === 'again'),
    );
    if (await page.evaluate(() => document.activeElement.id === 'again')) {
      await page.keyboard.press('Enter');
    }
    await page.waitForFunction(() => window.rectangle.status === null && document.activeElement.id === 'answer');
  };

  await check('ctrl_shift_d_is_no_end_of_input', async () => {
    await untilAsked(page);
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('KeyD');
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    await new Promise((later) => setTimeout(later, 300));
    assert.equal(await page.evaluate(() => window.rectangle.status), null, 'Ctrl+Shift+D ended the input');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'answer');
  });

  await check('keys_for_every_number', async () => {
    // The Enter presses above may or may not have started a new run (that
    // depends on whether the focus had reached the button).
    await untilAsked(page);
    const input = await page.$eval('#answer', (field) => [field.type, field.inputMode]);
    // A text keyboard, which has digits, . - + e x p in every locale; a
    // decimal keypad has no e, and in some locales only a comma.
    assert.deepEqual(input, ['text', '']);
    for (const id of ['minus', 'end', 'again', 'start']) {
      const size = await page.evaluate((key) => {
        const element = document.getElementById(key);
        const hidden = element.closest('[hidden]');
        if (hidden !== null) hidden.hidden = false;
        const box = element.getBoundingClientRect();
        if (hidden !== null) hidden.hidden = true;
        return [box.width, box.height];
      }, id);
      assert.ok(size[0] >= 44 && size[1] >= 44, `${id} is ${size[0]} by ${size[1]} CSS pixels`);
    }
    // The minus key signs the number the caret is in.
    await page.type('#answer', '4');
    await page.click('#minus');
    const fields = () =>
      page.evaluate(() =>
        JSON.stringify({
          fields: [...document.querySelectorAll('input')].map((i) => [i.id, i.className, i.value]),
          active: document.activeElement.id,
          status: window.rectangle.status,
        }),
      );
    assert.equal(await page.$eval('#answer', (field) => field.value), '-4', await fields());
    await page.click('#minus');
    assert.equal(await page.$eval('#answer', (field) => field.value), '4');
    await page.type('#answer', ' 2e');
    await page.click('#minus');
    assert.equal(await page.$eval('#answer', (field) => field.value), '4 -2e');
  });

  await check('the_last_enter_neither_moves_the_focus_nor_starts_a_run', async () => {
    // The length's Enter is held down while the focus moves to the button,
    // and a second Enter key goes down beside it: a key press that is no
    // repeat, yet not a fresh one (Chromium; Firefox's automation marks it a
    // repeat). The results stay; a press after the keys are up starts the
    // next run.
    await page.$eval('#answer', (field) => {
      field.value = '';
    });
    await typeLine(page, '3');
    await page.waitForFunction(() => document.getElementById('prompt').textContent.includes('length'));
    await page.type('#answer', '4');
    const other = browserName === 'firefox' ? '\uE006' : 'NumpadEnter'; // Return beside Enter
    // Where the focus is once the answering key has done all it does (the
    // window hears it last): still on the field; the button takes it after.
    await page.evaluate(() => {
      window.addEventListener('keydown', () => (window.focusedAfterTheKey = document.activeElement.id), { once: true });
    });
    await page.keyboard.down('Enter');
    await page.waitForFunction(() => document.activeElement.id === 'again');
    assert.equal(await page.evaluate(() => window.focusedAfterTheKey), 'answer', 'the focus moved with the key');
    // The input line leaves the page by itself, at once, with no key (a
    // screen reader's reading keys never reach the page), and every field
    // of the ended run with it: nothing of it is left to read on to from
    // the button.
    await page.waitForFunction(() => document.getElementById('line').hidden, { timeout: 1000 });
    assert.deepEqual(await lineFields(page), [[null, false]], 'the line kept a field of the ended run');
    // Its End input button, gone with it, sends nothing and echoes nothing.
    const screenBefore = await page.$eval('#screen', (element) => element.innerText);
    await page.$eval('#end', (button) => button.click());
    assert.equal(await page.$eval('#screen', (element) => element.innerText), screenBefore, 'End input echoed the last answer');
    // The held key repeats: that is no fresh press.
    await page.keyboard.down('Enter');
    await new Promise((later) => setTimeout(later, 200));
    // A key that goes down on the button before any key has come up is no
    // fresh press: its default, the button's click, is prevented. (Made
    // here as the page sees it, since Firefox's automation marks a second
    // key held beside the first a repeat; Chromium's real one follows.)
    const prevented = await page.$eval('#again', (button) => !button.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true })));
    assert.ok(prevented, 'a press before any key came up was taken for a fresh one');
    await page.keyboard.down(other);
    await new Promise((later) => setTimeout(later, 500));
    await page.keyboard.up(other);
    await page.keyboard.up('Enter');
    assert.equal(await page.evaluate(() => window.rectangle.status), 0, 'a new run started');
    assert.equal(await page.evaluate(() => window.rectangle.stdout), console_('12.000000', '14.000000'));
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.rectangle.status === null && document.activeElement.id === 'answer');
  });

  await check('large_text_on_a_small_phone', async () => {
    await page.setViewport({ width: 320, height: 640 });
    await page.evaluate(() => {
      document.documentElement.style.fontSize = '32px';
    });
    const overflow = await page.evaluate(() => {
      const section = document.querySelector('.console').getBoundingClientRect();
      return [...document.querySelectorAll('.console *')]
        .filter((element) => element.getClientRects().length > 0 && element.closest('.visually-hidden') === null)
        .filter((element) => element.getBoundingClientRect().right > section.right + 0.5)
        .map((element) => element.id || element.tagName);
    });
    assert.deepEqual(overflow, []);
  });

  // The page's clock in the test's hands: every wait of 50 ms or more
  // that the page sets is held until the test moves the clock on (shorter
  // ones, as the focus's move in a task of its own, run as they are). The
  // ended run's line waits only for the browser to tell of the focus
  // first, far less than a second; it then leaves the page by itself; and
  // a wait left from a run that ended does not take away the next run's
  // line.
  await check('the_line_leaves_on_the_page_clock', async () => {
    const timed = await browser.newPage();
    await timed.evaluateOnNewDocument(() => {
      const realSetTimeout = window.setTimeout.bind(window);
      const held = [];
      let now = 0;
      window.setTimeout = (callback, delay = 0, ...args) => {
        if (delay < 50) return realSetTimeout(callback, delay, ...args);
        held.push({ due: now + delay, run: () => callback(...args), done: false });
        return -held.length;
      };
      window.pageClock = {
        waits: () => held.filter((wait) => !wait.done).map((wait) => wait.due - now),
        advance: (ms) => {
          now += ms;
          for (const wait of held) {
            if (!wait.done && wait.due <= now) {
              wait.done = true;
              wait.run();
            }
          }
        },
      };
    });
    await timed.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
    await pressStart(timed, false);
    await typeLine(timed, '3');
    await typeLine(timed, '4');
    await timed.waitForFunction(() => document.activeElement.id === 'again' && window.pageClock.waits().length === 1);
    const [wait] = await timed.evaluate(() => window.pageClock.waits());
    assert.ok(wait < 1000, `the ended run's line leaves after ${wait} ms`);
    const lineThere = () => timed.$eval('#line', (element) => !element.hidden);
    await timed.evaluate((ms) => window.pageClock.advance(ms), wait - 1);
    assert.equal(await lineThere(), true, 'the line left before its wait was over');
    await timed.evaluate(() => window.pageClock.advance(1));
    assert.equal(await lineThere(), false, 'the line stayed after its wait');
    // The next run, its line, then the wait that the run after it would
    // leave: a wait from an earlier run that ends during a later one.
    await timed.keyboard.press('Enter');
    await typeLine(timed, '3');
    await typeLine(timed, '4');
    await timed.waitForFunction(() => window.pageClock.waits().length === 1);
    await timed.keyboard.press('Enter');
    await timed.waitForFunction(() => window.rectangle.status === null && document.activeElement.id === 'answer');
    await timed.evaluate(() => window.pageClock.advance(60000));
    assert.equal(await lineThere(), true, "an earlier run's wait took the asking run's line away");
    assert.equal(await timed.evaluate(() => document.activeElement.id), 'answer');
    await timed.close();
  });

  if (browserName === 'chromium') {
    await check('a_pending_question_printed', async () => {
      await page.waitForFunction(() => window.rectangle.status === null && document.activeElement.id === 'answer');
      await page.emulateMediaType('print');
      const shown = await page.$eval('#prompt', (prompt) => {
        const box = prompt.getBoundingClientRect();
        return { text: prompt.textContent, seen: box.width > 1 && box.height > 1 };
      });
      await page.emulateMediaType(null);
      assert.ok(shown.seen && shown.text.trim() !== '', `the question is not printed: ${JSON.stringify(shown)}`);
    });

    await check('themes_on_screen_and_on_paper', async () => {
      const colours = () =>
        page.evaluate(() => [getComputedStyle(document.body).backgroundColor, getComputedStyle(document.body).color]);
      const light = await colours();
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
      const dark = await colours();
      // The system's dark theme darkens the page, but not on paper.
      assert.notDeepEqual(dark, light);
      await page.emulateMediaType('print');
      assert.deepEqual(await colours(), ['rgb(255, 255, 255)', 'rgb(0, 0, 0)']);
      await page.emulateMediaType(null);
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    });
  }
} finally {
  await browser.close();
}

// The site served from this machine's loopback, the program as `wasmType`,
// with `headers` besides; `asked` gathers the names of what was asked for.
async function serveSite(wasmType, headers, asked) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml', '.wasm': wasmType };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    asked.push(name);
    const file = path.join(site, path.basename(name));
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', ...headers });
    response.end(readFileSync(file));
  });
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  return server;
}

// Served over HTTP, the page fetches rectangle.wasm, not its base64 copy,
// and asks for nothing but its files: also from a server that sends it as
// application/octet-stream, as many do, where it is compiled from its
// bytes, not as it arrives.
for (const wasmType of ['application/wasm', 'application/octet-stream']) {
  const asked = [];
  const server = await serveSite(wasmType, {}, asked);
  const served = await puppeteer.launch({ ...options, headless: true });
  await check(wasmType === 'application/wasm' ? 'served_over_http' : 'served_over_http_as_octet_stream', async () => {
    const page = await served.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await pressStart(page);
    await typeLine(page, '3');
    await typeLine(page, '4');
    await page.waitForFunction(() => window.rectangle.status !== null);
    assert.equal(await page.evaluate(() => window.rectangle.stdout), console_('12.000000', '14.000000'));
    assert.deepEqual([...new Set(asked)].sort(), ['favicon.svg', 'index.html', 'rectangle.css', 'rectangle.js', 'rectangle.wasm']);
  }).finally(async () => {
    await served.close();
    server.close();
  });
}

// Served with a Content-Security-Policy of the site's own that forbids
// what the page needs, the page says why nothing runs, and fetches no
// program for nothing: a policy that does not allow 'wasm-unsafe-eval' (a
// plain default-src 'self', as many sites send), and one that allows
// WebAssembly but no inline script, which stops the one that asks for the
// program.
for (const [name, policy, words] of [
  [
    'served_with_a_policy_that_forbids_webassembly',
    "default-src 'self'",
    'The program cannot run on this site: the site does not let its pages run WebAssembly, which the program runs as.',
  ],
  [
    'served_with_a_policy_that_forbids_inline_scripts',
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'",
    'The program cannot run on this site: the site does not let this page run the script that loads the program.',
  ],
]) {
  const asked = [];
  const server = await serveSite('application/wasm', { 'Content-Security-Policy': policy }, asked);
  const served = await puppeteer.launch({ ...options, headless: true });
  await check(name, async () => {
    const page = await served.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => document.getElementById('screen').innerText !== '');
    // In the visitor's words, and said as the page opens: the message has
    // the focus.
    assert.deepEqual(
      await page.$eval('#screen', (screen) => [screen.textContent, document.activeElement === screen]),
      [words, true],
    );
    assert.equal(await page.$eval('#instructions', (element) => element.hidden), true, 'the instructions to type are shown');
    assert.equal(await page.$eval('#start', (element) => element.hidden), true, 'a start button is shown');
    assert.deepEqual([...new Set(asked)].filter((name) => name.includes('wasm')), []);
  }).finally(async () => {
    await served.close();
    server.close();
  });
}

// Without JavaScript: no console and no instructions to type, only the line
// that says why.
{
  // (Firefox's automation cannot turn scripts off in a page: its profile
  // does.)
  const plain = await puppeteer.launch({ ...options, headless: true, extraPrefsFirefox: { 'javascript.enabled': false } });
  await check('without_javascript', async () => {
    const page = await plain.newPage();
    if (browserName === 'chromium') {
      await page.setJavaScriptEnabled(false);
    }
    await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
    const shown = await page.evaluate(() =>
      ['.console', '#instructions', 'noscript p'].map((selector) => {
        const element = document.querySelector(selector);
        return element !== null && element.getClientRects().length > 0;
      }),
    );
    assert.deepEqual(shown, [false, false, true]);
  }).finally(() => plain.close());
}

if (browserName === 'chromium') {
  // At every step of two runs, Chromium's accessibility tree holds no text
  // field without a name; and the button that started the second run stays
  // in it until the next key, so that the screen reader's focus is not
  // taken away before the new field has it.
  const walked = await puppeteer.launch({ ...options, headless: true });
  await check('no_unnamed_field_at_any_step', async () => {
    const page = await walked.newPage();
    await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
    const unnamed = async (step) => {
      const tree = await page.accessibility.snapshot({ interestingOnly: false });
      const found = [];
      const walk = (node) => {
        if (node.role === 'textbox' && !(node.name ?? '').trim()) {
          found.push(JSON.stringify({ role: node.role, value: node.value }));
        }
        (node.children ?? []).forEach(walk);
      };
      walk(tree);
      assert.deepEqual(found, [], `an unnamed field ${step}`);
    };
    await unnamed('as the page loads');
    await pressStart(page);
    await page.waitForFunction(() => document.activeElement.id === 'answer');
    assert.equal(await page.$eval('#start', (button) => button.hidden), false, 'the start button left before the next key');
    await unnamed('at the first question');
    await typeLine(page, '3');
    await page.waitForFunction(() => document.getElementById('prompt').textContent.includes('length'));
    await unnamed('at the second question');
    await typeLine(page, '4');
    await page.waitForFunction(() => document.activeElement.id === 'again');
    await unnamed('at the results');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.rectangle.status === null && document.activeElement.id === 'answer');
    await unnamed('at the second run\'s first question');
    const group = () => page.$eval('#finished', (element) => element.hidden);
    assert.equal(await group(), false, 'the button that started the run left before the next key');
    await page.keyboard.type('5');
    await page.waitForFunction(() => document.getElementById('finished').hidden);
    await unnamed('as the second run goes on');
  }).finally(() => walked.close());

  // A browser without WebAssembly (V8 without its compilers) says so.
  const hardened = await puppeteer.launch({ ...options, headless: true, args: [...options.args, '--js-flags=--jitless'] });
  await check('without_webassembly', async () => {
    const page = await hardened.newPage();
    await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
    await page.waitForFunction(() => document.getElementById('screen').innerText !== '');
    assert.deepEqual(
      await page.$eval('#screen', (screen) => [screen.textContent, document.activeElement === screen]),
      ['The program cannot run in this browser: it runs as WebAssembly, which this browser does not have or has turned off.', true],
    );
  }).finally(() => hardened.close());
}

// As a run ends, in three tasks: the caret (where Orca puts the document's
// selection when a field takes the focus) goes from the line to the end of
// the screen's last line; the focus goes to the button; the line leaves
// the page. A screen reader behind the page takes them in in that order,
// and had the line gone first, or the caret stayed in it or gone to the button, Orca
// took the new focus for one it had and said nothing of the results. The
// results name the button's group until the caret's first move after that
// which the page did not make (a screen reader that has said them, or a
// person reading on), and the group is then named as ended: a name taken
// away goes untold to a screen reader that keeps names, which would say
// the results again each time it came back into the group.
const caretBrowser = await puppeteer.launch({ ...options, headless: true });
await check('the_caret_the_focus_then_the_line', async () => {
  const page = await caretBrowser.newPage();
  await page.goto(pathToFileURL(path.resolve(site, 'index.html')).href);
  await pressStart(page);
  await typeLine(page, '3');
  await page.waitForFunction(() => document.getElementById('prompt').textContent.includes('length'));
  await page.evaluate(() => {
    const line = document.getElementById('line');
    const where = () => {
      const selection = document.getSelection();
      const node = selection.anchorNode;
      if (node === null) return 'none';
      const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
      const screen = document.getElementById('screen');
      const texts = [...screen.childNodes].filter((child) => child.nodeType === Node.TEXT_NODE);
      const atTheEnd = node === texts[texts.length - 1] && selection.anchorOffset === node.length;
      return element.closest('#line') !== null ? 'in the line' : atTheEnd ? "the end of the screen's last line" : element.id || element.tagName;
    };
    window.steps = [];
    document.getElementById('again').addEventListener('focus', () => window.steps.push(['focus', where()]));
    new MutationObserver(() => {
      if (line.hidden) window.steps.push(['line', where(), document.activeElement.id]);
    }).observe(line, { attributes: true, attributeFilter: ['hidden'] });
  });
  await typeLine(page, '4');
  await page.waitForFunction(() => document.getElementById('line').hidden);
  assert.deepEqual(await page.evaluate(() => window.steps), [
    ['focus', "the end of the screen's last line"],
    ['line', "the end of the screen's last line", 'again'],
  ]);
  const named = () => page.$eval('#finished', (group) => group.getAttribute('aria-labelledby'));
  await new Promise((later) => setTimeout(later, 200));
  assert.equal(await named(), 'results', "the page's own caret took the results' name away");
  await page.$eval('#screen', (screen) => document.getSelection().collapse(screen.firstChild, 1));
  await page.waitForFunction(() => document.getElementById('finished').getAttribute('aria-labelledby') === 'ended');
  assert.equal(await page.$eval('#ended', (words) => words.textContent), 'The program has ended.');
  // The next run's results name the group again.
  await page.keyboard.press('Enter');
  await typeLine(page, '5');
  await typeLine(page, '6');
  await page.waitForFunction(() => document.activeElement.id === 'again');
  assert.equal(await named(), 'results');
}).finally(() => caretBrowser.close());

process.exit(failures === 0 ? 0 : 1);
