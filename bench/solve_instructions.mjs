// Instructions per improvement step of the native solver, counted by
// callgrind inside the improvement loop only (construction is not counted):
// a measure that other work on the machine does not disturb. Slow (the whole
// solve runs under valgrind), so it is not part of `make bench`.
//
//   node bench/solve_instructions.mjs [steps|full] [engine] [school …]
//
// steps: improvement steps per school (default: the interface's count for
// the school, "full"); engine: the CLI to measure (default the build's).
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { cliPath } from '../engine/tests/wasm/engine.mjs';
import { asProblem, makeSchool, SCHOOLS } from './schools.mjs';

const [stepsArg = 'full', engine = cliPath, ...names] = process.argv.slice(2);
const dir = mkdtempSync(path.join(tmpdir(), 'zorvan-callgrind-'));
const rows = [];
try {
  for (const spec of SCHOOLS) {
    if (names.length && !names.includes(spec.name)) continue;
    const school = makeSchool(spec);
    const steps = stepsArg === 'full' ? school.options.improveSteps : Number(stepsArg);
    const request = path.join(dir, 'request.json');
    const out = path.join(dir, 'callgrind.out');
    writeFileSync(request, JSON.stringify(asProblem(school, { improveSteps: steps })));
    const r = spawnSync(
      'valgrind',
      [
        '--tool=callgrind',
        `--callgrind-out-file=${out}`,
        '--collect-atstart=no',
        '--toggle-collect=solve::improve(*',
        engine,
        'solve',
      ],
      { input: readFileSync(request), maxBuffer: 1 << 28 },
    );
    if (r.status !== 0) throw new Error(`valgrind exited ${r.status}: ${r.stderr}`);
    const total = Number(/^summary: (\d+)/m.exec(readFileSync(out, 'utf8'))[1]);
    rows.push({
      school: spec.name,
      sessions: school.sessions,
      cells: school.cells,
      steps,
      'instructions/step': Math.round(total / steps),
    });
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
const base = rows.find((r) => r.school === 'sample-size');
for (const r of rows)
  if (base) r['× sample-size'] = (r['instructions/step'] / base['instructions/step']).toFixed(2);
console.table(rows);
