// The interface's own generator and verifier must answer exactly what the
// engine's tt_generate and tt_verify answer. Stores are generated (sound,
// odd and broken), run through both, and the answers compared as JSON text;
// the verifier is also given the generated timetables, damaged copies of
// them and random ones. DIFFERENTIAL_COUNT raises the number of stores for a
// longer run.

import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, it } from 'vitest';
import {
  STORE_FAULTS,
  breakStore,
  damageTimetable,
  makeRng,
  randomStore,
  randomTimetable,
  verifyRequest,
  type Rng,
} from '../../engine/tests/wasm/store_generator.mjs';
import { sampleProject } from '../store/sampleProject';
import { generateTimetable, generateTimetableAnswer } from './generateTimetable';
import { verifyTimetableAnswer } from './verifyTimetable';

const COUNT = Number(process.env.DIFFERENTIAL_COUNT ?? 300);
// Generous limits: the machine may be busy, and longer runs take longer.
const SLOW = 600_000;
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const wasmPath = path.join(root, 'build/wasm/zorvan_core.wasm');

interface EngineExports {
  memory: WebAssembly.Memory;
  tt_alloc: (size: number) => number;
  tt_generate: (address: number, size: number, attempts: number) => void;
  tt_verify: (address: number, size: number) => void;
  tt_result_ptr: () => number;
  tt_result_len: () => number;
}

type EngineCall = (operation: 'generate' | 'verify', value: unknown, attempts?: number) => string;

/** The engine's operations, called as the interface calls them (the JSON text of a value); answers the answer text. */
function loadEngine(): EngineCall {
  if (!existsSync(wasmPath)) {
    throw new Error(
      `${wasmPath} is missing: run \`make build\` first (the differential test needs the engine).`,
    );
  }
  const instance = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(wasmPath)), {});
  const e = instance.exports as unknown as EngineExports;
  return (operation, value, attempts = 24) => {
    const bytes = new TextEncoder().encode(JSON.stringify(value));
    const address = e.tt_alloc(bytes.length) >>> 0;
    new Uint8Array(e.memory.buffer, address, bytes.length).set(bytes);
    if (operation === 'generate') e.tt_generate(address, bytes.length, attempts);
    else e.tt_verify(address, bytes.length);
    // A fresh view: the call may have grown the memory.
    const out = new Uint8Array(e.memory.buffer, e.tt_result_ptr() >>> 0, e.tt_result_len() >>> 0);
    return new TextDecoder().decode(out);
  };
}

let engine: EngineCall;
beforeAll(() => {
  engine = loadEngine();
});

interface Mismatch {
  what: string;
  engine: string;
  twin: string;
}

/** Compares the twin's answer with the engine's text; answers a mismatch or nothing. */
function compare(what: string, engineText: string, twin: unknown): Mismatch | undefined {
  const twinText = JSON.stringify(twin);
  return twinText === engineText ? undefined : { what, engine: engineText, twin: twinText };
}

/** Fails with the first mismatches, shown as a value diff of the first one. */
function expectNone(mismatches: Mismatch[]): void {
  if (mismatches.length === 0) return;
  const first = mismatches[0];
  const names = mismatches
    .slice(0, 10)
    .map((m) => m.what)
    .join('\n');
  let engineValue: unknown = first.engine;
  try {
    engineValue = JSON.parse(first.engine);
  } catch {
    // shown as text
  }
  expect(
    { what: first.what, answer: JSON.parse(first.twin) },
    `${mismatches.length} mismatches:\n${names}`,
  ).toEqual({
    what: first.what,
    answer: engineValue,
  });
}

/** The i-th generated store, reproducible on its own. */
function storeAt(seed: number, i: number): { rng: Rng; store: Record<string, unknown> } {
  const rng = makeRng(seed + i * 7919);
  return { rng, store: randomStore(rng) };
}

/** Answers that carry a timetable (the engine accepted the store and could write its answer). */
function timetableOf(answerText: string): unknown[] | undefined {
  const answer = JSON.parse(answerText) as { timetable?: unknown[] };
  return Array.isArray(answer.timetable) ? answer.timetable : undefined;
}

describe('the interface generator answers as tt_generate', () => {
  it(
    `with 1 and 24 attempts on ${COUNT} generated stores; the lenient fallback equals every accepted answer`,
    () => {
      const mismatches: Mismatch[] = [];
      let accepted = 0;
      for (let i = 0; i < COUNT; i++) {
        const { store } = storeAt(0x9e11, i);
        for (const attempts of [1, 24]) {
          const engineText = engine('generate', store, attempts);
          const m = compare(
            `store ${i}, ${attempts} attempts`,
            engineText,
            generateTimetableAnswer(store, attempts),
          );
          if (m) mismatches.push(m);
          if (attempts === 24 && timetableOf(engineText)) {
            accepted += 1;
            const fallback = compare(`store ${i}, fallback`, engineText, generateTimetable(store, attempts));
            if (fallback) mismatches.push(fallback);
          }
        }
      }
      expectNone(mismatches);
      // Most generated stores are ones the engine accepts.
      expect(accepted).toBeGreaterThan(COUNT * 0.7);
    },
    SLOW,
  );

  it(
    'with odd attempt counts, as the engine receives them (32-bit integers, at least 1)',
    () => {
      const mismatches: Mismatch[] = [];
      for (let i = 0; i < 20; i++) {
        const { store } = storeAt(0xa77e, i);
        for (const attempts of [0, -5, 2, 3.9, 2 ** 32 + 2, Number.NaN]) {
          const m = compare(
            `store ${i}, attempts ${attempts}`,
            engine('generate', store, attempts),
            generateTimetableAnswer(store, attempts),
          );
          if (m) mismatches.push(m);
        }
      }
      expectNone(mismatches);
    },
    SLOW,
  );

  it(
    'on every kind of store the engine refuses',
    () => {
      const mismatches: Mismatch[] = [];
      STORE_FAULTS.forEach((fault, k) => {
        for (let i = 0; i < 3; i++) {
          const rng = makeRng(0xfa17 + k * 101 + i);
          const store = breakStore(rng, randomStore(rng, { classes: rng.int(0, 3), broken: false }), fault);
          const m = compare(
            `fault ${fault} #${i}`,
            engine('generate', store, 24),
            generateTimetableAnswer(store, 24),
          );
          if (m) mismatches.push(m);
        }
      });
      for (const value of [null, 3, 'store', [], {}, undefined]) {
        const m = compare(
          `value ${String(value)}`,
          engine('generate', value, 24),
          generateTimetableAnswer(value, 24),
        );
        if (m) mismatches.push(m);
      }
      expectNone(mismatches);
    },
    SLOW,
  );

  it(
    'on the sample school, balanced and not, and on school-sized stores',
    () => {
      const mismatches: Mismatch[] = [];
      const sample = sampleProject();
      for (const balanceWeeklyLoad of [true, false]) {
        const store = {
          ...sample,
          settings: { ...sample.settings, generationOptions: { balanceWeeklyLoad } },
        };
        const m = compare(
          `sample, balance ${balanceWeeklyLoad}`,
          engine('generate', store, 24),
          generateTimetableAnswer(store, 24),
        );
        if (m) mismatches.push(m);
      }
      for (let i = 0; i < 4; i++) {
        const rng = makeRng(0x5c01 + i);
        const store = randomStore(rng, { classes: 24, oddness: i % 2 ? 0.05 : 0, broken: false });
        const m = compare(`school ${i}`, engine('generate', store, 24), generateTimetableAnswer(store, 24));
        if (m) mismatches.push(m);
      }
      expectNone(mismatches);
    },
    SLOW,
  );
});

describe('the interface verifier answers as tt_verify', () => {
  it(
    `on the generated timetables of ${COUNT} stores, on damaged copies and on random timetables`,
    () => {
      const mismatches: Mismatch[] = [];
      let withViolations = 0;
      const check = (what: string, request: unknown): void => {
        const engineText = engine('verify', request);
        if (engineText.startsWith('[{')) withViolations += 1;
        const m = compare(what, engineText, verifyTimetableAnswer(request));
        if (m) mismatches.push(m);
      };
      for (let i = 0; i < COUNT; i++) {
        const { rng, store } = storeAt(0x7e21, i);
        const generated = timetableOf(engine('generate', store, 1)) ?? [];
        check(`store ${i}, generated`, verifyRequest(rng, store, generated));
        const damaged = damageTimetable(rng, store, generated as never, { refusable: rng.chance(0.3) });
        check(`store ${i}, damaged`, verifyRequest(rng, store, damaged));
        check(`store ${i}, random`, verifyRequest(rng, store, randomTimetable(rng, store)));
      }
      expectNone(mismatches);
      // The damages do find violations.
      expect(withViolations).toBeGreaterThan(COUNT);
    },
    SLOW,
  );
});
