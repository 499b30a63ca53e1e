// Starter projects derived from realistic tables are built into timetables
// by the engine (the native command line), through the same solve pipeline
// the builder page runs: a general course with elective groups is placed
// completely; a vocational course whose third year exceeds the week is
// placed except what cannot fit.

import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { conflictMap } from '../evaluation/conflictMap';
import { slotKey } from '../store/days';
import { normalizeStore } from '../store/normalize';
import { solveRequest } from '../solve/solveRequest';
import { solveEngineFrom, type SolveOutcome, type SolveSuccess } from '../solve/types';
import { deriveFromText, fixtureText } from './deriveFixture';

const cli = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/native/zorvan-engine');
const SLOW = 300_000;

const nativeEngine = solveEngineFrom((operation, text) => {
  if (!existsSync(cli)) throw new Error(`${cli} is missing: build the engine with \`make build\` first.`);
  const answer = execFileSync(cli, [operation.replace(/^tt_/, '')], { input: text, maxBuffer: 1 << 28 });
  return JSON.parse(answer.toString('utf8'));
});

function solved(outcome: SolveOutcome): SolveSuccess {
  expect(outcome, JSON.stringify(outcome).slice(0, 2000)).toMatchObject({ ok: true });
  return outcome as SolveSuccess;
}

/** The periods of the week each class has a lesson in (linked lessons share theirs). */
function busyPeriodsPerClass(store: ReturnType<typeof normalizeStore>, timetable: SolveSuccess['timetable']) {
  const classOf = new Map(store.assignments.map((a) => [a.id, a.classIds[0]]));
  const busy = new Map<string, Set<string>>();
  for (const cell of timetable) {
    const id = classOf.get(cell.assignmentId)!;
    busy.set(id, (busy.get(id) ?? new Set()).add(slotKey(cell.slot)));
  }
  return busy;
}

describe('starter projects built by the engine', () => {
  it(
    'places every lesson of a general course with elective groups, the groups side by side',
    () => {
      const { store, report } = deriveFromText(fixtureText('general.json'));
      expect(report.columns.every((column) => column.diff === 0)).toBe(true);
      expect(report.linkGroupCount).toBeGreaterThan(0);
      const project = normalizeStore(store);
      const { timetable, report: solveReport } = solved(
        solveRequest({ store: project, mode: 'fresh', seed: 1 }, nativeEngine),
      );
      expect(solveReport.requiredPeriods).toBe(report.totalPeriods);
      expect(solveReport.placedPeriods).toBe(report.totalPeriods);
      expect(conflictMap(project, timetable).size).toBe(0);
    },
    SLOW,
  );

  it(
    'places a vocational course except the periods its third year has beyond the week',
    () => {
      const { store, report } = deriveFromText(fixtureText('vocational.json'));
      const over = report.columns.filter((column) => column.diff > 0);
      expect(over.map((column) => [column.label, column.diff])).toEqual([['3年 機械科', 2]]);
      const project = normalizeStore(store);
      const { timetable, report: solveReport } = solved(
        solveRequest({ store: project, mode: 'fresh', seed: 1 }, nativeEngine),
      );
      expect(solveReport.unplacedPeriods).toBe(2);
      // Every class uses the whole week: the over-full one is full, the others fit exactly.
      const busy = busyPeriodsPerClass(project, timetable);
      for (const schoolClass of project.classes)
        expect(busy.get(schoolClass.id)?.size, schoolClass.label).toBe(report.capacity);
      expect(conflictMap(project, timetable).size).toBe(0);
    },
    SLOW,
  );
});
