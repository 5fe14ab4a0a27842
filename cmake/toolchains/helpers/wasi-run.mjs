// Runs a WASI program under Node's WASI, as a command runs:
//
//   node --no-warnings wasi-run.mjs program.wasm [arguments...]
//
// The program gets this process's standard streams, arguments and
// environment, and no folder of the file system; its exit status is this
// process's. (--no-warnings keeps Node's notice that WASI is experimental
// off standard error, which is the program's.)
//
// The global `process` is used, not an import of node:process: importing it
// reads each of its properties, and reading process.stdin turns the standard
// input into a non-blocking stream, which the program's reads would then
// find empty.
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [program, ...args], env: process.env, returnOnExit: true });
const module = await WebAssembly.compile(await readFile(program));
// wasiImport, not getImportObject(), which Debian 12's Node (18) lacks.
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);
