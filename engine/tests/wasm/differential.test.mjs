// The WebAssembly module and the native CLI must answer every request with
// the same bytes. Requests are generated, valid and broken alike.
import test from 'node:test';
import assert from 'node:assert/strict';
import { loadWasm, callNative, operations } from './engine.mjs';
import { compilable, makeRng, randomProblem, damage } from './generators.mjs';
import {
  randomStore,
  breakStore,
  randomTimetable,
  damageTimetable,
  verifyRequest,
} from './store_generator.mjs';
import { randomExchangeFile } from './exchange_generator.mjs';

const COUNT = Number(process.env.DIFFERENTIAL_COUNT ?? 60);

// What each operation reads, as a generator of request texts.
const requestMakers = {
  problem: (rng) => JSON.stringify(randomProblem(rng, { size: rng.int(1, 3) })),
  // Project data, sometimes broken, alone or wrapped as the conversion takes it.
  store: (rng) => {
    const store = randomStore(rng);
    const data = rng.chance(0.2) ? breakStore(rng, store) : store;
    if (rng.chance(0.3)) return JSON.stringify({ store: data, useTimetable: rng.chance(0.5) });
    return JSON.stringify(data);
  },
  verifyRequest: (rng) => {
    const store = randomStore(rng);
    const timetable = rng.chance(0.5)
      ? damageTimetable(rng, store, randomTimetable(rng, store))
      : randomTimetable(rng, store);
    return JSON.stringify(verifyRequest(rng, store, timetable));
  },
  exchange: (rng) => randomExchangeFile(rng).text,
  // A move request, mostly on a sound timetable: the solver's own answer
  // taken as the current placements, and a session it placed.
  moveRequest: (rng) => {
    const problem = randomProblem(rng, { size: rng.int(1, 2) });
    if (rng.chance(0.8)) {
      compilable(problem);
      const precheck = JSON.parse(callNative('solve_precheck', JSON.stringify(problem)).toString('utf8'));
      if (precheck.issues?.some((i) => i.fatal)) {
        // Fixed lessons that contradict each other become proposals.
        for (const p of problem.placements) p.fixed = false;
        delete problem.options.movableEvents;
      }
      const answer = JSON.parse(callNative('solve', JSON.stringify(problem)).toString('utf8'));
      if (answer.ok) problem.placements = answer.placements;
    }
    const placed = problem.placements;
    const chosen = placed.length && rng.chance(0.7) ? rng.pick(placed) : null;
    const eventId =
      chosen?.eventId ?? (problem.events.length && rng.chance(0.8) ? rng.pick(problem.events).id : 'ghost');
    const request = { problem, eventId };
    if (chosen) request.session = chosen.session;
    else if (rng.chance(0.5)) request.session = rng.int(0, 4);
    if (rng.chance(0.7)) request.depth = rng.int(0, 6);
    if (rng.chance(0.15)) return JSON.stringify([problem, eventId, request.session ?? 0, request.depth ?? 2]);
    return JSON.stringify(request);
  },
};
const inputOf = {
  solve: 'problem',
  solve_precheck: 'problem',
  solve_score: 'problem',
  solve_moves: 'moveRequest',
  problem_from_store: 'store',
  generate: 'store',
  verify: 'verifyRequest',
  validate: 'exchange',
  conflicts: 'exchange',
  problem_from_exchange: 'exchange',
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
