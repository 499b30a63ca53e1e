// A stand-in engine for the tests: real WebAssembly memory and the calling
// protocol of the module, with each operation's answer given by a function.

import type { EngineLoader } from './engineInstance';
import type { EngineExports } from './types';

/** Answers an operation's request with the text left in the result buffer, or throws like a trap. */
export type FakeOperation = (request: string, attempts: number | undefined) => string;

export interface FakeEngineOptions {
  operations?: Record<string, FakeOperation>;
  /** What tt_api_version answers; null leaves the export out. */
  version?: number | null;
}

export interface FakeEngine {
  exports: EngineExports;
  /** Requests received, as [export name, request text, attempts]. */
  calls: [string, string, number | undefined][];
}

const PAGE = 65536;

export function fakeEngine({ operations = {}, version = 1 }: FakeEngineOptions = {}): FakeEngine {
  const memory = new WebAssembly.Memory({ initial: 1, maximum: 256 });
  const calls: FakeEngine['calls'] = [];
  let next = 8;
  let result = { ptr: 0, len: 0 };

  function reserve(n: number): number {
    const address = next;
    next += Math.max(n, 1);
    if (next > memory.buffer.byteLength) memory.grow(Math.ceil((next - memory.buffer.byteLength) / PAGE));
    return address;
  }

  const exports: EngineExports = {
    memory,
    tt_alloc: (n: number) => reserve(n),
    tt_result_ptr: () => result.ptr,
    tt_result_len: () => result.len,
  };
  if (version !== null) exports.tt_api_version = () => version;
  for (const [name, answer] of Object.entries(operations)) {
    exports[name] = (address: number, length: number, attempts?: number) => {
      const request = new TextDecoder('utf-8', { ignoreBOM: true }).decode(
        new Uint8Array(memory.buffer, address, length),
      );
      calls.push([name, request, attempts]);
      const bytes = new TextEncoder().encode(answer(request, attempts));
      // The answer is written where a grown memory puts it, as a real call may.
      const ptr = reserve(bytes.length + PAGE);
      new Uint8Array(memory.buffer, ptr, bytes.length).set(bytes);
      result = { ptr, len: bytes.length };
    };
  }
  return { exports, calls };
}

/** A loader that hands out the given exports, or fails the way the page's fetch would. */
export function fakeLoader(
  exports: EngineExports | (() => EngineExports),
  { status = 200, onLoadFailure }: { status?: number; onLoadFailure?: (message: string) => void } = {},
): EngineLoader {
  return {
    fetchModule: async () => ({
      ok: status >= 200 && status < 300,
      status,
      arrayBuffer: async () => new ArrayBuffer(8),
    }),
    instantiate: async () => (typeof exports === 'function' ? exports() : exports),
    onLoadFailure,
  };
}

/** What a trap inside the engine looks like to JavaScript. */
export function trap(): never {
  throw new WebAssembly.RuntimeError('unreachable');
}
