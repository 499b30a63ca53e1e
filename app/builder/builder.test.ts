import { describe, expect, it } from 'vitest';
import { cell, lesson } from '../evaluation/testProject';
import type { SolveReport } from '../solve/types';
import {
  builderReducer,
  canUndo,
  initialBuilderState,
  nextSeed,
  proposalStillApplies,
  undoSnapshotFor,
  type Proposal,
} from './builderSession';
import {
  busyMessage,
  changedCellsText,
  consecutiveLimitText,
  fixedFigures,
  ignoredByOldMethod,
  newMethodToast,
  oldMethodToast,
  reportSummary,
  statusLine,
} from './buildTexts';
import { readSolverMethod, wantsAutoBuild, writeSolverMethod } from './solverMethod';

function memoryStorage(initial: Record<string, string> = {}) {
  const data = new Map(Object.entries(initial));
  return {
    getItem: (k: string) => data.get(k) ?? null,
    setItem: (k: string, v: string) => void data.set(k, v),
    data,
  };
}

const report = {
  mode: 'keep',
  changedCells: [cell('a', 'mon', 1)],
  removedCells: [cell('a', 'mon', 2), cell('b', 'mon', 3)],
} as unknown as SolveReport;

describe('method and search parameter', () => {
  it.each([
    [{ 'zorvan-solver-method': 'old' }, 'old'],
    [{ 'zorvan-solver-method': 'new' }, 'new'],
    [{ 'zorvan-solver-method': 'OLD' }, 'new'],
    [{}, 'new'],
  ])('reads %o as %s', (stored, method) => expect(readSolverMethod(memoryStorage(stored))).toBe(method));

  it('survives a storage that throws, and writes the choice', () => {
    const broken = {
      getItem: () => {
        throw new Error('blocked');
      },
      setItem: () => {
        throw new Error('blocked');
      },
    };
    expect(readSolverMethod(broken)).toBe('new');
    expect(() => writeSolverMethod(broken, 'old')).not.toThrow();
    const storage = memoryStorage();
    writeSolverMethod(storage, 'old');
    expect(storage.data.get('zorvan-solver-method')).toBe('old');
  });

  it.each([
    ['true', true],
    ['1', true],
    ['false', false],
    [null, false],
    ['yes', false],
  ])('auto=%s', (value, wanted) => {
    expect(wantsAutoBuild(value)).toBe(wanted);
  });
});

describe('session', () => {
  it('keeps an undo snapshot only when a timetable was replaced, and undo only while it is unchanged', () => {
    expect(undoSnapshotFor([], [cell('a', 'mon', 1)], [])).toBeNull();
    const snapshot = undoSnapshotFor([cell('a', 'tue', 1)], [cell('a', 'mon', 1)], ['w'])!;
    expect(snapshot.warnings).toEqual(['w']);
    expect(canUndo(snapshot, [{ assignmentId: 'a', slot: { day: 'mon', period: 1 } }])).toBe(true);
    expect(canUndo(snapshot, [cell('a', 'mon', 2)])).toBe(false);
  });

  it('a proposal applies only to the very timetable and assignments it was made from', () => {
    const timetable = [cell('a', 'mon', 1)];
    const assignments = [lesson('a')];
    const proposal = {
      timetable: [],
      report,
      ms: 5,
      baseTimetable: timetable,
      baseAssignments: assignments,
    } as Proposal;
    expect(proposalStillApplies(proposal, timetable, assignments)).toBe(true);
    expect(proposalStillApplies(proposal, [...timetable], assignments)).toBe(false);
    expect(proposalStillApplies(proposal, timetable, [lesson('a')])).toBe(false);
  });

  it('fresh seeds count up, keep seeds stay 1; a hand edit drops the snapshot and the proposal', () => {
    let state = initialBuilderState('new');
    expect(nextSeed(state, 'fresh')).toBe(1);
    state = builderReducer(state, { type: 'seedUsed', payload: { mode: 'fresh', seed: 1 } });
    expect(nextSeed(state, 'fresh')).toBe(2);
    expect(nextSeed(state, 'keep')).toBe(1);
    state = builderReducer(state, {
      type: 'resultApplied',
      payload: { report, ms: 1, undo: { before: [], after: [], warnings: [] } },
    });
    expect(state.undo).not.toBeNull();
    state = builderReducer(state, { type: 'editedByHand' });
    expect(state.undo).toBeNull();
    expect(state.lastReport).not.toBeNull();
    state = builderReducer(state, { type: 'buildStarted', payload: { now: 1000 } });
    expect(state.busy).toEqual({ startedAt: 1000 });
  });
});

/** The numbers a text shows, in order ("1.2 秒" gives 1.2). */
const numbersIn = (text: string) => (text.match(/\d+(?:\.\d+)?/g) ?? []).map(Number);

describe('texts', () => {
  it('counts fixed lessons and the ones not where they were fixed', () => {
    const a = lesson('a', {
      fixedSlots: [
        { day: 'mon', period: 1 },
        { day: 'tue', period: 2 },
      ],
    });
    expect(fixedFigures([a], [cell('a', 'mon', 1)])).toEqual({ count: 2, missing: 1 });
  });

  // Which clauses a toast carries: the lessons left unplaced, and whether the fixed ones all kept their place.
  const toastClauses = (text: string) => ({
    unplaced: text.includes('置けなかった'),
    fixed: text.includes('決めた場所にあります')
      ? 'kept'
      : text.includes('置けませんでした')
        ? 'missed'
        : 'none',
  });
  it.each([
    ['old, nothing fixed', oldMethodToast(30, { count: 0, missing: 0 }), [30], false, 'none'],
    ['old, all fixed kept', oldMethodToast(30, { count: 2, missing: 0 }), [30, 2], false, 'kept'],
    ['old, one fixed missed', oldMethodToast(30, { count: 2, missing: 1 }), [30, 1], false, 'missed'],
    ['new, two unplaced', newMethodToast(28, 2, { count: 2, missing: 0 }), [28, 2, 2], true, 'kept'],
    ['new, one fixed missed', newMethodToast(28, 0, { count: 2, missing: 1 }), [28, 1], false, 'missed'],
  ])('toast after a build: %s', (_, text, numbers, unplaced, fixed) => {
    expect(numbersIn(text)).toEqual(numbers);
    expect(toastClauses(text)).toEqual({ unplaced, fixed });
  });

  const figures = {
    hasTimetable: true,
    buildReady: false,
    placedCount: 30,
    unplacedCount: 0,
    conflictCount: 0,
    buildable: true,
  };
  it.each([
    ['everything placed', { buildReady: true }, [30], 'すべて置けました'],
    ['some unplaced', { placedCount: 28, unplacedCount: 2 }, [28, 2], '置けなかった'],
    ['conflicts', { conflictCount: 3 }, [30, 3], '衝突が'],
    ['not built yet', { hasTimetable: false, placedCount: 0 }, [], '「自動で組む」'],
    ['nothing to build', { hasTimetable: false, placedCount: 0, buildable: false }, [], '準備'],
  ])('status line: %s', (_, change, numbers, says) => {
    const line = statusLine({ ...figures, ...change });
    expect(numbersIn(line)).toEqual(numbers);
    expect(line).toContain(says);
  });

  it('changes the busy message at 4 and at 8 seconds', () => {
    const stages = [0, 3999, 4000, 7999, 8000, 60000].map(busyMessage);
    expect(stages[1]).toBe(stages[0]);
    expect(stages[3]).toBe(stages[2]);
    expect(stages[5]).toBe(stages[4]);
    expect(new Set([stages[0], stages[2], stages[4]]).size).toBe(3);
  });

  it("lists what the old method ignores, with counts, and the teachers' limit", () => {
    const list = [
      lesson('a', { weeklyPeriods: 2, sessionLengths: [2], roomId: 'r1' }),
      lesson('b', { roomId: '' }),
      lesson('c', { roomId: 'r1', linkGroup: '組1' }),
    ];
    const parts = ignoredByOldMethod(list, 2);
    expect(parts.map((part) => part.replace(/ \d+ 件$/, ''))).toEqual([
      '続きコマ',
      '教室が複数・教室なし',
      '同時に動かす授業',
      '続きの決まり',
    ]);
    expect(parts.map(numbersIn)).toEqual([[1], [1], [1], [2]]);
    expect(ignoredByOldMethod([lesson('d', { roomId: 'r1' })], 0)).toEqual([]);

    const limit = (...limits: number[]) =>
      numbersIn(consecutiveLimitText(limits.map((n) => ({ maxConsecutiveLessons: n }))));
    expect(limit()).toEqual([3]);
    expect(limit(2, 2)).toEqual([2]);
    expect(limit(3, 2, 4)).toEqual([2, 4]);
  });

  it('writes the proposal and report figures', () => {
    expect(numbersIn(changedCellsText(report))).toEqual([1, 1]);
    expect(numbersIn(changedCellsText({ ...report, removedCells: report.changedCells }))).toEqual([1]);
    const clean = reportSummary({ unplacedPeriods: 0, precheck: ['p'], notes: ['n'] }, 1234);
    expect(numbersIn(clean)).toEqual([1.2, 2]);
    expect(clean).toContain('すべて置けました');
    const short = reportSummary({ unplacedPeriods: 3, precheck: [], notes: [] }, 50);
    expect(numbersIn(short)).toEqual([0.1, 3]);
    expect(short).toContain('置けなかった');
  });
});
