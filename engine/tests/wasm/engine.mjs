// Drives the engine the way the interface does: the WebAssembly module through
// tt_alloc / an operation export / tt_result_ptr and tt_result_len, and the
// native CLI with the request on standard input.
import { readFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const wasmPath = path.join(root, 'build/wasm/zorvan_core.wasm');
export const cliPath = path.join(root, 'build/native/zorvan-engine');

export function loadWasm() {
  const module = new WebAssembly.Module(readFileSync(wasmPath));
  const instance = new WebAssembly.Instance(module, {});
  const e = instance.exports;
  return {
    module,
    exports: e,
    // Answers the result buffer's bytes after the call.
    call(operation, request, attempts = 24) {
      const bytes = typeof request === 'string' ? new TextEncoder().encode(request) : request;
      const address = e.tt_alloc(bytes.length) >>> 0;
      new Uint8Array(e.memory.buffer, address, bytes.length).set(bytes);
      if (operation === 'generate') e.tt_generate(address, bytes.length, attempts);
      else e[`tt_${operation}`](address, bytes.length);
      // A fresh view: the call may have grown the memory.
      const out = new Uint8Array(e.memory.buffer, e.tt_result_ptr() >>> 0, e.tt_result_len() >>> 0);
      return Buffer.from(out);
    },
  };
}

export function callNative(operation, request, attempts = 24) {
  const args = operation === 'generate' ? [operation, String(attempts)] : [operation];
  const r = spawnSync(cliPath, args, { input: request, maxBuffer: 1 << 28 });
  if (r.status !== 0) throw new Error(`zorvan-engine ${operation} exited ${r.status}: ${r.stderr}`);
  return r.stdout;
}

export function operations() {
  const r = spawnSync(cliPath, ['--list'], { encoding: 'utf8' });
  return r.stdout.split('\n').filter(Boolean);
}
