// Solve benchmark: generated schools solved with the interface's step counts,
// natively (the CLI) and in WebAssembly under Node, side by side in one run.
// Improvement speed is measured as the difference between a full solve and
// one with improvement switched off, divided by the improvement steps.
import { performance } from 'node:perf_hooks';
import { loadWasm, callNative } from '../engine/tests/wasm/engine.mjs';
import { makeSchool, SCHOOLS } from './schools.mjs';

function problemText(school, improveSteps) {
  const { sessions, periods, cells, ...problem } = school;
  return JSON.stringify({ ...problem, options: { ...problem.options, improveSteps } });
}

function timed(f) {
  const t0 = performance.now();
  const out = f();
  return { seconds: (performance.now() - t0) / 1000, out };
}

const engine = loadWasm();
// The worker's instance lives on between solves: let the JavaScript engine
// compile the module's hot code fully before anything is timed.
engine.call('solve', problemText(makeSchool(SCHOOLS[0]), 100000));
const rows = [];
for (const spec of SCHOOLS) {
  const school = makeSchool(spec);
  const steps = school.options.improveSteps;
  const full = problemText(school, steps);
  const noImprove = problemText(school, 0);
  const native = timed(() => callNative('solve', full));
  const native0 = timed(() => callNative('solve', noImprove));
  const wasm = timed(() => engine.call('solve', full));
  const wasm0 = timed(() => engine.call('solve', noImprove));
  const same = native.out.equals(wasm.out);
  const answer = JSON.parse(native.out.toString('utf8'));
  const items = Object.entries(answer.score?.items ?? {})
    .filter(([, item]) => item.count !== 0)
    .map(([name, item]) => `${name} ${item.count}`)
    .join(', ');
  rows.push({
    school: spec.name,
    sessions: school.sessions,
    cells: school.cells,
    improveSteps: steps,
    'native s': native.seconds.toFixed(2),
    'wasm s': wasm.seconds.toFixed(2),
    'wasm/native': (wasm.seconds / native.seconds).toFixed(2),
    'native it/s': Math.round(steps / Math.max(1e-9, native.seconds - native0.seconds)),
    'wasm it/s': Math.round(steps / Math.max(1e-9, wasm.seconds - wasm0.seconds)),
    'construct ms/100 sessions': ((native0.seconds * 1000 * 100) / school.sessions).toFixed(1),
    'same bytes': same,
    unplaced: answer.unplacedPeriods,
    'score items': items,
  });
}
console.table(rows);
