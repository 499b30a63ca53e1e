// Writes the fuzzer's seeds: for every engine operation a few sound requests
// made by the tests' own generators (fixed seeds, so the files do not change
// from run to run), so that fuzzing starts deep inside each operation instead
// of at its reader. Run it after changing the generators:
//   node engine/fuzz/make_seeds.mjs
// The seeds of solve_moves were written by hand and are kept.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { compilable, makeRng, randomProblem } from '../tests/wasm/generators.mjs';
import { randomStore, randomTimetable, verifyRequest } from '../tests/wasm/store_generator.mjs';
import { randomExchangeFile } from '../tests/wasm/exchange_generator.mjs';

const folder = path.join(path.dirname(fileURLToPath(import.meta.url)), 'seeds');
const MAX_BYTES = 60000; // the fuzz run reads inputs up to 65,536 bytes
const PER_OPERATION = 4;

// A problem that compiles and whose fixed lessons cannot contradict each
// other (they become proposals), so that the search runs.
const problem = (rng) => {
  const p = randomProblem(rng, { size: rng.int(1, 2) });
  compilable(p);
  for (const placement of p.placements) placement.fixed = false;
  delete p.options.movableEvents;
  return JSON.stringify(p);
};
const store = (rng) => JSON.stringify(randomStore(rng));
const makers = {
  solve: problem,
  solve_precheck: problem,
  solve_score: problem,
  problem_from_store: (rng) => JSON.stringify({ store: randomStore(rng), useTimetable: rng.chance(0.5) }),
  generate: store,
  verify: (rng) => {
    const s = randomStore(rng);
    return JSON.stringify(verifyRequest(rng, s, randomTimetable(rng, s)));
  },
  validate: (rng) => randomExchangeFile(rng).text,
  conflicts: (rng) => randomExchangeFile(rng).text,
  problem_from_exchange: (rng) => randomExchangeFile(rng).text,
};

for (const [operation, make] of Object.entries(makers)) {
  const rng = makeRng(0xf5eed + operation.length);
  mkdirSync(path.join(folder, operation), { recursive: true });
  let written = 0;
  for (let tries = 0; written < PER_OPERATION && tries < 200; tries++) {
    const text = make(rng);
    if (Buffer.byteLength(text) > MAX_BYTES) continue;
    written += 1;
    writeFileSync(path.join(folder, operation, `generated-${written}.json`), text);
  }
}
