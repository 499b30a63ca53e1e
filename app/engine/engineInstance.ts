// Loading one engine instance and calling it. Every context (the main thread,
// each worker) owns one instance and calls it one operation at a time: the
// request is copied into a block from tt_alloc, the operation runs, and the
// answer is read from the result buffer and parsed. A trap or an unreadable
// answer makes the instance unusable for the rest of the context's life.

import type { EngineExports, EngineInstance, EngineOperation, EngineStatus } from './types';
import { GENERATION_ATTEMPTS } from './types';

export const VERSION_MISMATCH_MESSAGE = '.wasm の版が、この画面のコードと合いません。';

export function fetchFailedMessage(status: number): string {
  return `.wasm を取得できません（${status}）。`;
}

/** The engine interface version this code speaks. */
const API_VERSION = 1;

export interface EngineLoader {
  /** Fetches the module file from the page's own assets. */
  fetchModule(): Promise<Pick<Response, 'ok' | 'status' | 'arrayBuffer'>>;
  /** Instantiates the module without imports and answers its exports. */
  instantiate(bytes: ArrayBuffer): Promise<EngineExports>;
  /** Told the failure message when loading fails (the main thread warns on the console). */
  onLoadFailure?(message: string): void;
}

/** The browser's way: fetch the file, instantiate it with no imports. */
export function fetchedModuleLoader(url: string, onLoadFailure?: (message: string) => void): EngineLoader {
  return {
    fetchModule: () => fetch(url),
    instantiate: async (bytes) => (await WebAssembly.instantiate(bytes, {})).instance.exports,
    onLoadFailure,
  };
}

export function errorMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === 'string' ? error : String(error);
}

type Operation = (...args: number[]) => unknown;

function isFunction(value: unknown): value is Operation {
  return typeof value === 'function';
}

/** Refuses a module that is not an engine of this interface version. */
function checkEngine(exports: EngineExports): void {
  const version = exports.tt_api_version;
  if (!isFunction(version) || version() !== API_VERSION) throw new Error(VERSION_MISMATCH_MESSAGE);
  const required = ['tt_alloc', 'tt_result_ptr', 'tt_result_len'];
  if (
    !(exports.memory instanceof WebAssembly.Memory) ||
    !required.every((name) => isFunction(exports[name]))
  ) {
    throw new Error(VERSION_MISMATCH_MESSAGE);
  }
}

export function createEngineInstance(loader: EngineLoader): EngineInstance {
  let exports: EngineExports | null = null;
  let status: EngineStatus = 'not-loaded';
  let failure = '';
  let loading: Promise<boolean> | null = null;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function drop(error: unknown): void {
    exports = null;
    status = 'failed';
    failure = errorMessage(error);
  }

  async function load(): Promise<boolean> {
    if (status === 'ready') return true;
    try {
      const response = await loader.fetchModule();
      if (!response.ok) throw new Error(fetchFailedMessage(response.status));
      const loaded = await loader.instantiate(await response.arrayBuffer());
      checkEngine(loaded);
      exports = loaded;
      status = 'ready';
      failure = '';
      return true;
    } catch (error) {
      drop(error);
      loader.onLoadFailure?.(failure);
      return false;
    }
  }

  function callEngine(operation: EngineOperation, request: string, attempts = GENERATION_ATTEMPTS): unknown {
    const engine = exports;
    if (!engine) return undefined;
    const run = engine[operation];
    // An engine without this operation cannot answer it, but is otherwise sound.
    if (!isFunction(run)) return undefined;
    const memory = engine.memory as WebAssembly.Memory;
    const alloc = engine.tt_alloc as Operation;
    const resultPtr = engine.tt_result_ptr as Operation;
    const resultLen = engine.tt_result_len as Operation;
    try {
      const bytes = encoder.encode(request);
      // Addresses are unsigned 32-bit offsets that arrive as signed integers.
      const address = Number(alloc(bytes.length)) >>> 0;
      new Uint8Array(memory.buffer, address, bytes.length).set(bytes);
      if (operation === 'tt_generate') run(address, bytes.length, attempts);
      else run(address, bytes.length);
      // A fresh view: the call may have grown the memory.
      const start = Number(resultPtr()) >>> 0;
      const length = Number(resultLen()) >>> 0;
      return JSON.parse(decoder.decode(new Uint8Array(memory.buffer, start, length)));
    } catch (error) {
      drop(error);
      return undefined;
    }
  }

  return {
    loadEngine: () => (loading ??= load()),
    engineStatus: () => status,
    engineFailure: () => failure,
    callEngine,
    hasExport: (name) => exports !== null && isFunction(exports[name]),
  };
}
