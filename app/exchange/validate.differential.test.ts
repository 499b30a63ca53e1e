// The interface's validator must answer every text exactly as the engine's
// tt_validate does. Files are generated, valid and broken; each is validated
// by both and the answers compared, as values and as JSON text.
// DIFFERENTIAL_COUNT raises the number of random files for a longer run.

import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, it } from 'vitest';
import {
  FAULT_NAMES,
  TEXT_FAULT_NAMES,
  boundaryNumberTexts,
  breakDocument,
  breakText,
  documentText,
  exchangeDocument,
  exchangeFiles,
  foreignDocument,
  makeRng,
  randomNumberText,
  randomStore,
} from '../../engine/tests/wasm/exchange_generator.mjs';
import { wellFormed } from './readJson';
import { MAX_TEXT_UNITS, parseExchangeFile, TEXT_TOO_LARGE_MESSAGE, validationAnswer } from './validate';

const COUNT = Number(process.env.DIFFERENTIAL_COUNT ?? 300);
// Generous limits: the machine may be busy, and longer runs take longer.
const SLOW = 120_000;
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const wasmPath = path.join(root, 'build/wasm/zorvan_core.wasm');

interface EngineExports {
  memory: WebAssembly.Memory;
  tt_alloc: (size: number) => number;
  tt_validate: (address: number, size: number) => void;
  tt_result_ptr: () => number;
  tt_result_len: () => number;
}

/** The engine's tt_validate, called as the interface calls it; answers the decoded answer text. */
function loadEngineValidator(): (text: string) => string {
  if (!existsSync(wasmPath)) {
    throw new Error(
      `${wasmPath} is missing: run \`make build\` first (the differential test needs the engine).`,
    );
  }
  const instance = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(wasmPath)), {});
  const e = instance.exports as unknown as EngineExports;
  return (text) => {
    const bytes = new TextEncoder().encode(text);
    const address = e.tt_alloc(bytes.length) >>> 0;
    new Uint8Array(e.memory.buffer, address, bytes.length).set(bytes);
    e.tt_validate(address, bytes.length);
    // A fresh view: the call may have grown the memory.
    const out = new Uint8Array(e.memory.buffer, e.tt_result_ptr() >>> 0, e.tt_result_len() >>> 0);
    return new TextDecoder().decode(out);
  };
}

let engineValidate: (text: string) => string;
beforeAll(() => {
  engineValidate = loadEngineValidator();
});

/** Validates with both; fails with the file's description when they differ. */
function expectSameAnswer(text: string, description: string): ReturnType<typeof parseExchangeFile> {
  const engineText = engineValidate(text);
  const twin = parseExchangeFile(text);
  const answer = validationAnswer(twin);
  expect(answer, description).toEqual(JSON.parse(engineText));
  expect(JSON.stringify(answer), description).toBe(engineText);
  if (twin.ok) expect(twin.file, description).toEqual(JSON.parse(wellFormed(text).replace(/^\uFEFF/, '')));
  return twin;
}

describe('the interface validator answers as the engine', () => {
  it(
    `on ${COUNT} random files, valid and broken`,
    () => {
      let accepted = 0;
      for (const [i, file] of exchangeFiles(0x7e57, COUNT).entries()) {
        const result = expectSameAnswer(file.text, `file ${i}: ${file.description}`);
        if (file.valid) expect(result.ok, `file ${i} was built valid: ${file.description}`).toBe(true);
        if (result.ok) accepted += 1;
      }
      expect(accepted).toBeGreaterThan(COUNT / 5);
    },
    SLOW + COUNT * 100,
  );

  it.each(FAULT_NAMES)(
    'on files with the fault %s',
    (fault) => {
      const rng = makeRng(fault.length * 7919 + fault.charCodeAt(0));
      for (let i = 0; i < 12; i++) {
        const document =
          i % 2 === 0 ? exchangeDocument(randomStore(rng, 1), new Date(0)) : foreignDocument(rng, 1);
        const broken = breakDocument(rng, document, { faults: i < 8 ? [fault] : [fault, fault, fault] });
        expectSameAnswer(documentText(rng, broken.document), `${fault} #${i}`);
      }
    },
    SLOW,
  );

  it.each(TEXT_FAULT_NAMES)(
    'on texts damaged by %s',
    (fault) => {
      const rng = makeRng(fault.length * 104729 + fault.charCodeAt(1));
      for (let i = 0; i < 8; i++) {
        const document =
          i % 2 === 0 ? exchangeDocument(randomStore(rng, 0), new Date(0)) : foreignDocument(rng, 0);
        expectSameAnswer(breakText(rng, documentText(rng, document), fault).text, `${fault} #${i}`);
      }
    },
    SLOW,
  );

  it(
    'on numbers near the edges of the readers, written as the version',
    () => {
      const rng = makeRng(0x1e308);
      const file = JSON.stringify(exchangeDocument(randomStore(rng, 0), new Date(0)));
      const numbers = [
        ...boundaryNumberTexts(),
        ...Array.from({ length: 2000 }, () => randomNumberText(rng)),
      ];
      for (const number of numbers) {
        expectSameAnswer(file.replace('"version":1', `"version":${number}`), `version ${number}`);
      }
    },
    SLOW,
  );

  it(
    'on texts at the size limit, counted in UTF-16 units with the byte order mark',
    () => {
      const small = JSON.stringify(exchangeDocument(randomStore(makeRng(5), 0), new Date(0)));
      // Padding after the document, or inside a name of astral characters (two units, four bytes each).
      const padded = (units: number, bom: boolean) =>
        `${bom ? '\uFEFF' : ''}${small}${' '.repeat(units - small.length - (bom ? 1 : 0))}`;
      const astral = (units: number) => {
        const head = small.replace(/"name":"[^"]*"/, '"name":""');
        const rest = units - head.length;
        return head.replace(
          '"name":"',
          `"name":"${'😀'.repeat(Math.floor(rest / 2))}${'a'.repeat(rest % 2)}`,
        );
      };
      const cases = [
        { text: padded(MAX_TEXT_UNITS, true), ok: true },
        { text: padded(MAX_TEXT_UNITS + 1, true), ok: false },
        { text: astral(MAX_TEXT_UNITS), ok: true },
        { text: astral(MAX_TEXT_UNITS + 1), ok: false },
      ];
      for (const [i, c] of cases.entries()) {
        expect(c.text.length).toBe(MAX_TEXT_UNITS + (c.ok ? 0 : 1));
        const result = expectSameAnswer(c.text, `size case ${i}`);
        expect(result.ok ? 'accepted' : result.errors, `size case ${i}`).toEqual(
          c.ok ? 'accepted' : [TEXT_TOO_LARGE_MESSAGE],
        );
      }
    },
    SLOW,
  );
});
