// The WebAssembly module and the native CLI must answer every request with
// the same bytes. Requests are generated, valid and broken alike.
import test from 'node:test';
import assert from 'node:assert/strict';
import { loadWasm, callNative, operations } from './engine.mjs';
import { makeRng, randomProblem, damage } from './generators.mjs';

const COUNT = Number(process.env.DIFFERENTIAL_COUNT ?? 60);

// What each operation reads, as a generator of request texts.
const requestMakers = {
  problem: (rng) => JSON.stringify(randomProblem(rng, { size: rng.int(1, 3) })),
};
const inputOf = {
  solve: 'problem',
  solve_precheck: 'problem',
  solve_score: 'problem',
};

for (const op of operations()) {
  test(`native and WebAssembly agree byte for byte: ${op}`, () => {
    const engine = loadWasm();
    const make = requestMakers[inputOf[op]] ?? requestMakers.problem;
    const rng = makeRng(0x5eed + op.length * 7919);
    for (let i = 0; i < COUNT; i++) {
      const text = make(rng);
      const request = rng.chance(0.25) ? damage(rng, text) : Buffer.from(text, 'utf8');
      const attempts = rng.int(-1, 3);
      const wasm = engine.call(op, request, attempts);
      const native = callNative(op, request, attempts);
      assert.equal(wasm.toString('utf8'), native.toString('utf8'), `request ${i}: ${request}`);
      assert.ok(wasm.equals(native), `request ${i} differs in bytes`);
      JSON.parse(wasm.toString('utf8'));
    }
  });
}
