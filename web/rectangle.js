// The console program in the page: rectangle.wasm (built for WASI) runs as
// it runs in a terminal. What it writes goes to the screen as it writes it; when it reads
// standard input and nothing typed is waiting, it pauses until a line is
// entered, and what is typed shows after the prompt, as a terminal echoes
// it. The few WASI calls the program makes are answered here.
//
// Like a terminal, the screen keeps what was said: a finished run stays, and
// the next one starts below it. Each question is the name of the field
// that answers it, and a new question comes with a new field that takes
// the focus, so that a screen reader says it once, when it is asked. The
// results name the group of the "Another rectangle" button, which takes the
// focus after them (in a task of its own, and only a fresh key press
// activates it), so that they are said before what can be done next.
//
// The program pauses in its reads by WebAssembly's promise integration
// (JSPI: its read is an import that suspends it until a promise settles),
// where the browser has it; where it does not, the page runs the program
// after binaryen's asyncify pass, rectangle-asyncify.wasm, which unwinds
// its own stack at a read and rewinds it when the line comes.
//
// The program is asked for by the page's one inline script, as the page
// starts to load, and compiled as it arrives: fetched where the page is
// served; opened from its folder (file: pages may not fetch), taken from
// rectangle-wasm.js (or rectangle-asyncify-wasm.js), which holds it in
// base64. This script, deferred, then instantiates it as the page's start
// button is offered, so that the button's run has only to begin. The page
// asks for nothing but its own files, and stores nothing.
(function () {
  'use strict';

  const screen = document.getElementById('screen');
  // The input line stands after the results and their button: a line that
  // comes or goes after the element a screen reader's caret is on does not
  // move that caret, which Firefox would otherwise tell as a move in the
  // console, and Orca, hearing of it late, then took the focus to the new
  // field without a word.
  const line = document.getElementById('line');
  const prompt = document.getElementById('prompt');
  const minus = document.getElementById('minus');
  const end = document.getElementById('end');
  const finished = document.getElementById('finished');
  const results = document.getElementById('results');
  const again = document.getElementById('again');
  const status = document.getElementById('status');
  const startButton = document.getElementById('start');
  let answer = document.getElementById('answer');

  // The console, and the instructions for typing into it, are in the page
  // only where the script runs; without it there is only the line that says
  // why nothing runs.
  document.querySelector('.console').hidden = false;
  // Why nothing runs is said where the console would be, and takes the
  // focus, so that a screen reader says it as the page opens.
  function cannotRun(words) {
    screen.textContent = words;
    screen.tabIndex = -1;
    screen.focus();
  }
  // The page's inline script asks for the program where it can run: where
  // it did not, why not is said. The browser may have no WebAssembly; or
  // the site's Content-Security-Policy does not allow 'wasm-unsafe-eval',
  // which forbids compiling any module (tried there on the smallest one,
  // before anything is fetched for nothing); or it forbids inline scripts.
  const compiled = window.rectangleProgram;
  if (compiled === undefined) {
    if (typeof WebAssembly !== 'object') {
      cannotRun(
        'The program cannot run in this browser: it runs as WebAssembly, ' +
          'which this browser does not have or has turned off.',
      );
      return;
    }
    try {
      new WebAssembly.Module(new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]));
    } catch (error) {
      cannotRun(
        'The program cannot run on this site: the site does not let its pages ' +
          'run WebAssembly, which the program runs as.',
      );
      return;
    }
    cannotRun(
      'The program cannot run on this site: the site does not let this page ' +
        'run the script that loads the program.',
    );
    return;
  }
  document.getElementById('instructions').hidden = false;

  // JavaScript promise integration where the browser has it; asyncify's
  // build of the program where it does not (the inline script chose the
  // same).
  const suspends =
    typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';

  const wasi = {
    success: 0,
    badf: 8,
    spipe: 70,
    characterDevice: 2,
  };

  // What one run left behind, for whoever looks (the page's tests do): what
  // the program wrote, its exit status, and the run's part of the screen.
  const state = {
    stdout: '',
    stderr: '',
    status: null,
    screen: '',
  };
  window.rectangle = state;

  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  // The program's name, its only argument, with the C string's end.
  const programName = encoder.encode('rectangle\0');
  // The line being written: text after the last line break, which is where a
  // prompt waits for its answer; and what the program has written since the
  // last line was sent to it, which at the end is its results. After an
  // empty line the question stays where it stands, beside the field, and
  // the line break that the empty line owes the screen goes there only if
  // the program writes before the next line is sent.
  let partial = '';
  let sinceSent = '';
  let breakOwed = false;

  // Text goes on the screen as text, never as markup, and each line break
  // as an element of its own: Chromium places a line break character at
  // the start of the next line, and a screen reader reading the screen line
  // by line took two lines for one.
  function put(text) {
    text.split('\n').forEach((piece, at) => {
      if (at > 0) {
        screen.append(document.createElement('br'));
      }
      if (piece !== '') {
        screen.append(document.createTextNode(piece));
      }
    });
    state.screen += text;
  }

  function show(text) {
    if (breakOwed && text !== '') {
      put(partial + '\n');
      partial = '';
      breakOwed = false;
    }
    const whole = partial + text;
    const cut = whole.lastIndexOf('\n') + 1;
    if (cut > 0) {
      put(whole.slice(0, cut));
    }
    partial = whole.slice(cut);
  }

  // Standard input: the bytes typed and not read yet, whether it has ended,
  // and who waits for more.
  let typed = new Uint8Array(0);
  let ended = false;
  let waiting = null;
  const lineEntered = () =>
    new Promise((resume) => {
      waiting = resume;
    });

  function send(text, last) {
    // As a terminal echoes it: after the prompt, then the line break (none
    // after an end of input, where the program goes on on the same line).
    // An empty line shows nothing yet: the question it leaves unanswered
    // still stands beside the field, once.
    if (text === '' && !last) {
      breakOwed = true;
    } else {
      put(partial + text + (last ? '' : '\n'));
      partial = '';
      breakOwed = false;
    }
    sinceSent = '';
    const bytes = encoder.encode(last ? text : text + '\n');
    const joined = new Uint8Array(typed.length + bytes.length);
    joined.set(typed);
    joined.set(bytes, typed.length);
    typed = joined;
    ended = last;
    if (waiting !== null) {
      const resume = waiting;
      waiting = null;
      resume();
    }
  }

  // What is typed goes to the program: a line on Enter; the last of the
  // input on Ctrl+D, as at a terminal, or the End input button (`last`).
  function sendTyped(last) {
    if (answer.readOnly || line.hidden) {
      return; // the program has ended: nothing reads this line
    }
    // The field keeps the answer: the next question comes with a new
    // field, and a field that the program has finished with keeps what it
    // was told. Emptied, its caret would move, which a screen reader may
    // hear of after the focus has left it and take for a move back.
    send(answer.value, last);
  }
  const sendLine = () => sendTyped(false);
  const endInput = () => sendTyped(true);
  line.addEventListener('submit', (event) => {
    event.preventDefault();
    sendLine();
  });
  // Enter sends the line itself: while a spent field is still in the form,
  // the browser's own submission on Enter is off (a form of two text fields
  // and no submit button has none).
  function onKey(event) {
    if (event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey && event.key.toLowerCase() === 'd') {
      event.preventDefault();
      endInput();
    } else if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      if (!event.repeat) {
        sendLine();
      }
    }
  }
  end.addEventListener('click', endInput);

  // The minus button signs the number the caret is in: a minus sign goes
  // before it, or one that is there goes, so that tapping it after 4 gives
  // -4.
  minus.addEventListener('click', () => {
    const value = answer.value;
    const at = answer.selectionStart ?? value.length;
    let start = at;
    while (start > 0 && !/\s/.test(value[start - 1])) {
      start -= 1;
    }
    let caret = at;
    if (value[start] === '-') {
      answer.value = value.slice(0, start) + value.slice(start + 1);
      caret -= 1;
    } else if (value[start] === '+') {
      answer.value = value.slice(0, start) + '-' + value.slice(start + 1);
    } else {
      answer.value = value.slice(0, start) + '-' + value.slice(start);
      caret += 1;
    }
    answer.focus();
    answer.setSelectionRange(caret, caret);
  });

  // A new question gets a new field, named by the question; the focus moves
  // to it, and a screen reader says the question. A read with no new prompt
  // (after an empty line) keeps the field and its name, and the status line
  // says that the question still waits, where a screen reader would say
  // only the key.
  function ask() {
    line.hidden = false;
    status.textContent = '';
    if (partial !== '' && !breakOwed) {
      // The new field goes in beside the old one and takes the focus from
      // it; the old one stays, out of sight and reach, until the run is
      // over: a field that vanishes while it has the focus, or just after,
      // moves a screen reader's focus without a word. Each field carries
      // its own question as its name, so that no name changes under the
      // focus.
      // The page's own field, which no question has named yet and which
      // never had the focus, goes at once: a field without a name is no
      // part of the dialogue.
      const fresh = answer.cloneNode(false);
      fresh.value = '';
      fresh.setAttribute('aria-label', partial.trim());
      fresh.addEventListener('keydown', onKey);
      const old = answer;
      old.removeAttribute('id');
      old.after(fresh);
      prompt.textContent = partial;
      answer = fresh;
      fresh.focus();
      if (old.hasAttribute('aria-label')) {
        old.classList.add('spent');
        old.tabIndex = -1;
        old.readOnly = true;
      } else {
        old.remove();
      }
    } else {
      answer.value = '';
      answer.focus();
      status.textContent = 'The question still waits: ' + prompt.textContent.trim();
    }
    if (performance.getEntriesByName('rectangle-first-prompt').length === 0) {
      performance.mark('rectangle-first-prompt');
    }
  }
  answer.addEventListener('keydown', onKey);

  // The button starts a new run on a click, or on a key pressed after it
  // took the focus: not on the Enter that answered the last question, nor
  // on that key held down.
  let freshPress = false;
  document.addEventListener('keyup', () => {
    freshPress = true;
  });
  again.addEventListener('keydown', (event) => {
    if (event.repeat || !freshPress) {
      event.preventDefault();
    }
  });
  class Exit extends Error {
    constructor(status) {
      super('exit ' + status);
      this.status = status;
    }
  }

  let runs = 0;

  // An instance of the program, ready to run: made before its run is asked
  // for, so that a run has only to begin. Resolves to what runs it.
  async function prepare(module) {
    let instance = null;
    let memory = null;
    // Asyncify's unwind and rewind data: its stack lives in a page of its
    // own at the end of the memory.
    let data = 0;
    let pausing = false;
    const view = () => new DataView(memory.buffer);
    const nothingTyped = () => typed.length === 0 && !ended;

    function transfer(iovs, count, each) {
      let total = 0;
      for (let i = 0; i < count; ++i) {
        const base = view().getUint32(iovs + i * 8, true);
        const length = view().getUint32(iovs + i * 8 + 4, true);
        const done = each(new Uint8Array(memory.buffer, base, length));
        total += done;
        if (done < length) {
          break;
        }
      }
      return total;
    }

    const imports = {
      wasi_snapshot_preview1: {
        fd_write(fd, iovs, count, written) {
          if (fd !== 1 && fd !== 2) {
            return wasi.badf;
          }
          const total = transfer(iovs, count, (bytes) => {
            const text = decoder.decode(bytes);
            if (fd === 1) {
              state.stdout += text;
            } else {
              state.stderr += text;
            }
            sinceSent += text;
            show(text);
            return bytes.length;
          });
          view().setUint32(written, total, true);
          return wasi.success;
        },
        fd_read: suspends
          ? new WebAssembly.Suspending(async (fd, iovs, count, read) => {
              if (fd !== 0) {
                return wasi.badf;
              }
              if (nothingTyped()) {
                // The program is suspended until a line is entered.
                ask();
                await lineEntered();
              }
              return readTyped(iovs, count, read);
            })
          : (fd, iovs, count, read) => {
              if (fd !== 0) {
                return wasi.badf;
              }
              if (pausing) {
                // Back from the pause: the program goes on from here.
                instance.exports.asyncify_stop_rewind();
                pausing = false;
              } else if (nothingTyped()) {
                // The program unwinds, to be rewound once a line is entered.
                view().setUint32(data, data + 8, true);
                view().setUint32(data + 4, data + 65536, true);
                instance.exports.asyncify_start_unwind(data);
                pausing = true;
                return wasi.success;
              }
              return readTyped(iovs, count, read);
            },
        fd_fdstat_get(fd, stat) {
          if (fd > 2) {
            return wasi.badf;
          }
          // The streams are a terminal's: a character device with no seek.
          new Uint8Array(memory.buffer, stat, 24).fill(0);
          view().setUint8(stat, wasi.characterDevice);
          return wasi.success;
        },
        fd_seek() {
          return wasi.spipe;
        },
        fd_close() {
          return wasi.success;
        },
        // The page gives the program no command line: its one argument is
        // its name, as a shell gives it when nothing follows.
        args_sizes_get(count, size) {
          view().setUint32(count, 1, true);
          view().setUint32(size, programName.length, true);
          return wasi.success;
        },
        args_get(argv, buffer) {
          view().setUint32(argv, buffer, true);
          new Uint8Array(memory.buffer, buffer, programName.length).set(programName);
          return wasi.success;
        },
        proc_exit(status) {
          throw new Exit(status);
        },
      },
    };

    function readTyped(iovs, count, read) {
      const total = transfer(iovs, count, (bytes) => {
        const n = Math.min(bytes.length, typed.length);
        bytes.set(typed.subarray(0, n));
        typed = typed.slice(n);
        return n;
      });
      view().setUint32(read, total, true);
      return wasi.success;
    }

    instance = await WebAssembly.instantiate(module, imports);
    memory = instance.exports.memory;
    const start = suspends
      ? WebAssembly.promising(instance.exports._start)
      : instance.exports._start;
    if (!suspends) {
      data = memory.grow(1) * 65536;
    }
    return async () => {
      for (;;) {
        try {
          await start();
          if (!pausing) {
            state.status = 0;
          }
        } catch (error) {
          if (!(error instanceof Exit)) {
            throw error;
          }
          state.status = error.status;
        }
        if (!pausing) {
          break;
        }
        instance.exports.asyncify_stop_unwind();
        ask();
        await lineEntered();
        instance.exports.asyncify_start_rewind(data);
      }
    };
  }

  async function run(program) {
    state.stdout = '';
    state.stderr = '';
    state.status = null;
    state.screen = '';
    if (runs > 0) {
      // The last run stays on the screen; a blank line sets the next apart.
      screen.append(document.createElement('br'));
    }
    runs += 1;
    partial = '';
    sinceSent = '';
    breakOwed = false;
    typed = new Uint8Array(0);
    ended = false;
    putResultsAway();
    putLineAway();
    answer.readOnly = false;
    await program();
    next = compiled.then(prepare);
    show('');
    if (partial !== '') {
      put(partial);
      partial = '';
    }
    results.textContent = sinceSent.trim();
    finished.setAttribute('aria-labelledby', 'results');
    stopWaitingToPutResultsAway();
    finished.classList.remove('visually-hidden');
    finished.hidden = false;
    answer.readOnly = true;
    // Three steps, each in a task of its own, so that a screen reader
    // hears of them in this order, however far behind the page it is:
    // the caret goes to the end of the screen's last line; the focus goes
    // to the button, after the key that answered has done all it does; and
    // the input line leaves the page (lineLeavesAfter), before anyone can
    // have read on from the button. A screen reader behind the page looks for
    // its caret as it takes each in: had the line gone first, or the caret
    // been left in it or on the button, it would take the new focus for
    // one it already had, and say nothing of the results (Orca 43).
    freshPress = false;
    caretToTheScreen();
    const finishedRun = runs;
    setTimeout(() => {
      again.focus();
      setTimeout(() => {
        if (runs === finishedRun) {
          putLineAway();
        }
      }, lineLeavesAfter);
    }, 0);
  }
  // Long enough for the browser to tell of the focus before the line's
  // going; far shorter than the results take to say.
  const lineLeavesAfter = 100;

  // An element that has the focus, or just had it, leaves the screen at
  // once and the screen reader's view only at the next key press or click:
  // removed before the new field has the focus, it takes the screen
  // reader's focus with it, and the question goes unsaid. Returns what
  // stops the wait, for a run that ends first.
  function leaveAtTheNextKey(element) {
    element.classList.add('visually-hidden');
    const leave = (event) => {
      if (event.repeat) {
        return; // the key that pressed the button, held
      }
      stop();
      element.hidden = true;
      element.classList.remove('visually-hidden');
    };
    const stop = () => {
      document.removeEventListener('keydown', leave, true);
      document.removeEventListener('pointerdown', leave, true);
    };
    document.addEventListener('keydown', leave, true);
    document.addEventListener('pointerdown', leave, true);
    return stop;
  }

  // The results and their button out of the page as the next run starts:
  // at the next key where the button has the focus (it started the run).
  let stopWaitingToPutResultsAway = () => {};
  function putResultsAway() {
    stopWaitingToPutResultsAway();
    if (!finished.hidden && finished.contains(document.activeElement)) {
      stopWaitingToPutResultsAway = leaveAtTheNextKey(finished);
    } else {
      finished.hidden = true;
      finished.classList.remove('visually-hidden');
    }
  }

  // The results name the button's group until a screen reader has said
  // them: at the caret's first move after the run that the page did not
  // make (a screen reader moves the document's selection as it takes in
  // the focus, or as a person reads on), the group is named only as ended,
  // so that the results are not said again each time the caret comes back
  // into it; they stand on the screen. It is named anew, not left
  // unnamed: a browser tells of a new name, not of a name taken away, and
  // a screen reader that keeps what it was told (Orca 48) would go on
  // saying the results.
  let pageCaret = null;
  document.addEventListener('selectionchange', () => {
    const selection = document.getSelection();
    if (
      finished.hidden ||
      (pageCaret !== null && selection.anchorNode === pageCaret.node && selection.anchorOffset === pageCaret.offset)
    ) {
      return;
    }
    finished.setAttribute('aria-labelledby', 'ended');
  });

  // A screen reader's caret in the line (the document's selection, where
  // the field that has the focus stands) to the end of the screen's last
  // line, which stays. (After that line's break, Firefox took the whole
  // screen for one line once Orca had read the page aloud as it loaded; at
  // the screen's start, Orca 48 in Firefox read on from there, not from
  // the button.)
  function caretToTheScreen() {
    const selection = document.getSelection();
    if (selection.rangeCount > 0 && line.contains(selection.anchorNode)) {
      const texts = [...screen.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE);
      const last = texts[texts.length - 1];
      pageCaret = last === undefined ? { node: screen, offset: 0 } : { node: last, offset: last.length };
      selection.collapse(pageCaret.node, pageCaret.offset);
    }
  }

  // The input line out of the page, and every field of the run with it.
  function putLineAway() {
    caretToTheScreen();
    line.hidden = true;
    // Every field of the run leaves the page, the one that had the focus
    // too, with the question and the answer it holds. An unnamed field,
    // never focused, stands in its place for the next question to replace,
    // as the page's own first one does.
    const blank = answer.cloneNode(false);
    blank.value = '';
    blank.removeAttribute('aria-label');
    blank.classList.remove('spent');
    blank.removeAttribute('tabindex');
    blank.readOnly = false;
    blank.id = 'answer';
    for (const field of line.querySelectorAll('input')) {
      field.remove();
    }
    prompt.after(blank);
    answer = blank;
  }

  // One run at a time: a second click before the first has begun does
  // nothing. Each run's program is made ready before it is asked for: the
  // first as the page loads, the next as a run ends.
  let running = false;
  let next = compiled.then(prepare);
  const start = () => {
    if (running) {
      return;
    }
    running = true;
    next.then(run).finally(() => {
      running = false;
    });
  };
  again.addEventListener('click', start);
  // The first run begins from a button that has the focus as the page
  // opens, described by the instructions: a screen reader says both, and
  // then the first question as the button gives the focus to its field (a
  // field focused as the page loads may go unsaid). The button leaves as
  // the results' one does.
  startButton.addEventListener('click', () => {
    if (!startButton.classList.contains('visually-hidden')) {
      leaveAtTheNextKey(startButton);
      start();
    }
  });
  startButton.hidden = false;
  startButton.focus();
  performance.mark('rectangle-start-offered');
})();
