// Solve benchmark: generated schools solved with the interface's step counts,
// natively (the CLI) and in WebAssembly under Node, side by side in one run.
// The cost of an improvement step is the CPU time of a full solve minus that
// of the same solve with improvement switched off, divided by the steps; CPU
// time rather than wall time, since the machine may be shared. The goals:
// 72 classes within 1.15× of the sample-size school's cost per step, at most
// 3 µs per step on the many-groups and team-taught schools, WebAssembly
// within 1.3× of native everywhere. `node bench/solve_instructions.mjs`
// counts instructions instead (slow, under callgrind).
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { loadWasm, cliPath } from '../engine/tests/wasm/engine.mjs';
import { asProblem, makeSchool, SCHOOLS } from './schools.mjs';

const names = process.argv.slice(2);
const dir = mkdtempSync(path.join(tmpdir(), 'zorvan-bench-'));

const problemText = (school, improveSteps) => JSON.stringify(asProblem(school, { improveSteps }));

// CPU seconds of the CLI on one request (bash's `time` of the child), and its answer.
function native(text) {
  const request = path.join(dir, 'request.json');
  const answer = path.join(dir, 'answer.json');
  writeFileSync(request, text);
  const r = spawnSync(
    'bash',
    ['-c', 'TIMEFORMAT="%U %S"; time "$0" solve <"$1" >"$2"', cliPath, request, answer],
    {
      encoding: 'utf8',
    },
  );
  if (r.status !== 0) throw new Error(`zorvan-engine solve failed: ${r.stderr}`);
  const [user, sys] = r.stderr.trim().split('\n').pop().split(' ').map(Number);
  return { seconds: user + sys, out: readFileSync(answer) };
}

// CPU seconds of this process around one call of the module.
function wasm(engine, text) {
  const before = process.cpuUsage();
  const out = engine.call('solve', text);
  const used = process.cpuUsage(before);
  return { seconds: (used.user + used.system) / 1e6, out };
}

const perStep = (full, none, steps) => ((full.seconds - none.seconds) * 1e9) / steps;

const engine = loadWasm();
// The worker's instance lives on between solves: let the JavaScript engine
// compile the module's hot code fully before anything is timed.
engine.call('solve', problemText(makeSchool(SCHOOLS[0]), 100000));
const rows = [];
try {
  for (const spec of SCHOOLS) {
    if (names.length && !names.includes(spec.name)) continue;
    const school = makeSchool(spec);
    const steps = school.options.improveSteps;
    const full = problemText(school, steps);
    const noImprove = problemText(school, 0);
    const n = native(full);
    const n0 = native(noImprove);
    const w = wasm(engine, full);
    const w0 = wasm(engine, noImprove);
    const answer = JSON.parse(n.out.toString('utf8'));
    rows.push({
      school: spec.name,
      sessions: school.sessions,
      cells: school.cells,
      steps,
      'native ns/step': Math.round(perStep(n, n0, steps)),
      'wasm ns/step': Math.round(perStep(w, w0, steps)),
      'wasm/native step': (perStep(w, w0, steps) / perStep(n, n0, steps)).toFixed(2),
      'wasm/native solve': (w.seconds / n.seconds).toFixed(2),
      'construct ms': Math.round(n0.seconds * 1000),
      'same bytes': n.out.equals(w.out),
      unplaced: answer.unplacedPeriods,
      cost: answer.score?.total,
    });
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
const base = rows.find((r) => r.school === 'sample-size');
for (const r of rows)
  if (base) r['× sample-size'] = (r['native ns/step'] / base['native ns/step']).toFixed(2);
console.table(rows);
