// The console program in the page: rectangle.wasm (built for WASI, then
// made able to pause by binaryen's asyncify pass) runs as it runs in a
// terminal. What it writes goes to the screen as it writes it; when it reads
// standard input and nothing typed is waiting, it pauses until a line is
// entered, and what is typed shows after the prompt, as a terminal echoes
// it. The few WASI calls the program makes are answered here.
//
// The program comes from rectangle-wasm.js, which holds it in base64, so
// that the page works from its folder too (file: pages may not fetch).
// Everything the page holds stays in it: no request, no storage.
(function () {
  'use strict';

  const screen = document.getElementById('screen');
  const line = document.getElementById('line');
  const prompt = document.getElementById('prompt');
  const answer = document.getElementById('answer');
  const minus = document.getElementById('minus');
  const again = document.getElementById('again');

  const wasi = {
    success: 0,
    badf: 8,
    spipe: 70,
    characterDevice: 2,
  };

  // What one run left behind, for whoever looks (the page's tests do).
  const state = {
    stdout: '',
    stderr: '',
    status: null,
  };
  window.rectangle = state;

  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  // The line being written: text after the last line break, which is where a
  // prompt waits for its answer.
  let partial = '';

  function show(text) {
    const whole = partial + text;
    const end = whole.lastIndexOf('\n') + 1;
    if (end > 0) {
      screen.append(whole.slice(0, end));
    }
    partial = whole.slice(end);
  }

  // Standard input: the bytes typed and not read yet, and who waits for more.
  let typed = new Uint8Array(0);
  let waiting = null;

  line.addEventListener('submit', (event) => {
    event.preventDefault();
    const text = answer.value;
    answer.value = '';
    line.hidden = true;
    prompt.textContent = '';
    // As a terminal echoes it: after the prompt, then the line break.
    screen.append(partial + text + '\n');
    partial = '';
    const bytes = encoder.encode(text + '\n');
    const joined = new Uint8Array(typed.length + bytes.length);
    joined.set(typed);
    joined.set(bytes, typed.length);
    typed = joined;
    if (waiting !== null) {
      const resume = waiting;
      waiting = null;
      resume();
    }
  });

  minus.addEventListener('click', () => {
    const at = answer.selectionStart ?? answer.value.length;
    answer.value = answer.value.slice(0, at) + '-' + answer.value.slice(at);
    answer.focus();
    answer.setSelectionRange(at + 1, at + 1);
  });

  function ask() {
    prompt.textContent = partial;
    line.hidden = false;
    answer.focus();
    if (performance.getEntriesByName('rectangle-first-prompt').length === 0) {
      performance.mark('rectangle-first-prompt');
    }
  }

  class Exit extends Error {
    constructor(status) {
      super('exit ' + status);
      this.status = status;
    }
  }

  async function run(module) {
    state.stdout = '';
    state.stderr = '';
    state.status = null;
    screen.textContent = '';
    partial = '';
    typed = new Uint8Array(0);
    again.hidden = true;

    let instance = null;
    let memory = null;
    // Asyncify's unwind and rewind data: its stack lives in a page of its
    // own at the end of the memory.
    let data = 0;
    let pausing = false;
    const view = () => new DataView(memory.buffer);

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
            show(text);
            return bytes.length;
          });
          view().setUint32(written, total, true);
          return wasi.success;
        },
        fd_read(fd, iovs, count, read) {
          if (fd !== 0) {
            return wasi.badf;
          }
          if (pausing) {
            // Back from the pause: the program goes on from here.
            instance.exports.asyncify_stop_rewind();
            pausing = false;
          } else if (typed.length === 0) {
            // Nothing typed: the program pauses until a line is entered.
            view().setUint32(data, data + 8, true);
            view().setUint32(data + 4, data + 65536, true);
            instance.exports.asyncify_start_unwind(data);
            pausing = true;
            return wasi.success;
          }
          const total = transfer(iovs, count, (bytes) => {
            const n = Math.min(bytes.length, typed.length);
            bytes.set(typed.subarray(0, n));
            typed = typed.slice(n);
            return n;
          });
          view().setUint32(read, total, true);
          return wasi.success;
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
        proc_exit(status) {
          throw new Exit(status);
        },
      },
    };

    instance = await WebAssembly.instantiate(module, imports);
    memory = instance.exports.memory;
    data = memory.grow(1) * 65536;
    for (;;) {
      try {
        instance.exports._start();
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
      await new Promise((resume) => {
        waiting = resume;
      });
      instance.exports.asyncify_start_rewind(data);
    }
    show('');
    if (partial !== '') {
      screen.append(partial);
      partial = '';
    }
    again.hidden = false;
    again.focus();
  }

  function decode(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) {
      bytes[i] = text.charCodeAt(i);
    }
    return bytes;
  }

  const compiled = WebAssembly.compile(decode(window.rectangleWasm));
  const start = () => compiled.then(run);
  again.addEventListener('click', start);
  start();
})();
