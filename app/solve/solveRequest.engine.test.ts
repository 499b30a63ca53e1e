// The pipeline against the real engine module, driven the way the solver
// worker drives it: tt_alloc, the operation, then the result buffer.

import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { cells, lesson, tinyProject } from '../evaluation/testProject';
import type { NormalizedStore } from '../store/types';
import { prepareProblem } from './prepare';
import { solveRequest } from './solveRequest';
import { solveEngineFrom, type SolveOperation, type SolveSuccess } from './types';

const wasmPath = path.resolve(
  path.dirname(fileURLToPath(import.meta.url)),
  '../../build/wasm/zorvan_core.wasm',
);

interface EngineExports {
  memory: WebAssembly.Memory;
  tt_alloc(length: number): number;
  tt_result_ptr(): number;
  tt_result_len(): number;
  [operation: string]: unknown;
}

function loadEngine(): EngineExports {
  if (!existsSync(wasmPath))
    throw new Error(`${wasmPath} is missing: build the engine with \`make build\` first.`);
  const instance = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(wasmPath)), {});
  return instance.exports as unknown as EngineExports;
}

function call(e: EngineExports, operation: string, text: string): unknown {
  const op = e[operation];
  if (typeof op !== 'function') {
    throw new Error(
      `The engine module has no ${operation} export yet (the solver is still being finished on another branch), ` +
        'so the solve pipeline cannot be run against the real engine.',
    );
  }
  const bytes = new TextEncoder().encode(text);
  const address = e.tt_alloc(bytes.length) >>> 0;
  new Uint8Array(e.memory.buffer, address, bytes.length).set(bytes);
  op(address, bytes.length);
  const out = new Uint8Array(e.memory.buffer, e.tt_result_ptr() >>> 0, e.tt_result_len() >>> 0);
  return JSON.parse(new TextDecoder().decode(out));
}

// Two classes, a double period, a linked pair, an adjacency rule and a pull-out.
function smallSchool(): NormalizedStore {
  const base = tinyProject();
  return tinyProject({
    settings: {
      ...base.settings,
      subjectGroups: [
        { id: 'g1', name: '数', subjectIds: ['math'] },
        { id: 'g2', name: '体', subjectIds: ['pe'] },
      ],
      adjacencyRules: [{ id: 'r1', kind: 'avoid', firstGroupId: 'g1', secondGroupId: 'g2', ordered: false }],
    },
    classes: [...base.classes, { id: 'c3', grade: 1, classNum: 3, label: '1-3' }],
    assignments: [
      lesson('m1', {
        weeklyPeriods: 3,
        sessionLengths: [2, 1],
        roomId: 'r1',
        fixedSlots: [
          { day: 'mon', period: 1 },
          { day: 'mon', period: 2 },
        ],
      }),
      lesson('j1', { subjectId: 'jp', teacherIds: ['t2'], weeklyPeriods: 2 }),
      lesson('m2', { classIds: ['c2'], weeklyPeriods: 3 }),
      lesson('j2', { classIds: ['c2'], subjectId: 'jp', teacherIds: ['t2'], weeklyPeriods: 2 }),
      lesson('p1', {
        subjectId: 'pe',
        teacherIds: ['t3'],
        roomId: 'gym',
        weeklyPeriods: 2,
        linkGroup: '組1',
      }),
      lesson('p2', { classIds: ['c2'], subjectId: 'pe', teacherIds: [], weeklyPeriods: 2, linkGroup: '組1' }),
      lesson('po', {
        classIds: ['c3'],
        subjectId: 'jp',
        teacherIds: ['t3'],
        weeklyPeriods: 1,
        pulloutSources: [{ classId: 'c2', subjectIds: ['math'] }],
      }),
    ],
    timetable: [...cells('m1', 'mon', 1, 2), ...cells('j1', 'wed', 4)],
  });
}

describe('the solve pipeline with the engine module', () => {
  it('prepares a problem the engine reads and compiles', () => {
    const e = loadEngine();
    const engine = solveEngineFrom((operation, text) => call(e, operation, text));
    const prepared = prepareProblem({ store: smallSchool(), mode: 'keep', seed: 3 }, engine);
    expect(prepared, 'tt_problem_from_store gave no problem').toBeDefined();
    const { problem } = prepared!;
    expect(problem.options.adjacency).toEqual([
      { kind: 'avoid', first: ['m1', 'm2'], second: ['link:組1'], ordered: false },
    ]);
    expect(problem.options.pullouts).toEqual([
      { event: 'po', sources: [{ resource: 'c:c2', allowed: ['m2'] }] },
    ]);
    expect(problem.options.weights.moved).toBe(1000);
    expect(call(e, 'tt_solve_precheck', JSON.stringify(problem))).toEqual({ ok: true, issues: [] });
  });

  it('solves a small school and passes its own acceptance check', () => {
    const e = loadEngine();
    const engine = solveEngineFrom((operation: SolveOperation, text) => call(e, operation, text));
    const store = smallSchool();
    const outcome = solveRequest({ store, mode: 'fresh', seed: 2 }, engine);
    expect(outcome, JSON.stringify(outcome)).toMatchObject({ ok: true });
    const { timetable, report } = outcome as SolveSuccess;
    expect(report.requiredPeriods).toBe(15);
    expect(report.placedPeriods).toBe(timetable.length);
    expect(report.seed).toBe(2);
    expect(report.adjacencyRules).toEqual({ avoid: 1, prefer: 0 });
    expect(report.pullout?.rules).toBe(1);
    // The fixed double stays where it was fixed.
    expect(timetable).toEqual(expect.arrayContaining(cells('m1', 'mon', 1, 2)));
  });
});
