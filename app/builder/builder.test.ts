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
    state = builderReducer(state, { type: 'tick', payload: { now: 1750 } });
    expect(state.busy).toEqual({ startedAt: 1000, elapsed: 750 });
  });
});

describe('texts', () => {
  it('counts fixed lessons and the missing ones, and writes the toasts', () => {
    const a = lesson('a', {
      fixedSlots: [
        { day: 'mon', period: 1 },
        { day: 'tue', period: 2 },
      ],
    });
    const fixed = fixedFigures([a], [cell('a', 'mon', 1)]);
    expect(fixed).toEqual({ count: 2, missing: 1 });
    expect(oldMethodToast(30, { count: 0, missing: 0 })).toBe('時間割を組みました（30 コマを配置）。');
    expect(oldMethodToast(30, { count: 2, missing: 0 })).toBe(
      '時間割を組みました（30 コマを配置。固定の 2 コマは、決めた場所にあります）。',
    );
    expect(oldMethodToast(30, fixed)).toBe(
      '時間割を組みました（30 コマを配置）。固定のうち 1 コマは、決めた場所に置けませんでした。',
    );
    expect(newMethodToast(28, 2, { count: 2, missing: 0 })).toBe(
      '時間割を組みました（28 コマを配置）。置けなかったコマが 2 コマあります。固定の 2 コマは、決めた場所にあります。',
    );
    expect(newMethodToast(28, 0, fixed)).toBe(
      '時間割を組みました（28 コマを配置）。固定のうち 1 コマは、決めた場所に置けませんでした。',
    );
  });

  it.each([
    [
      {
        hasTimetable: true,
        buildReady: true,
        placedCount: 30,
        unplacedCount: 0,
        conflictCount: 0,
        buildable: true,
      },
      '30 コマをすべて置けました。衝突はありません。',
    ],
    [
      {
        hasTimetable: true,
        buildReady: false,
        placedCount: 28,
        unplacedCount: 2,
        conflictCount: 0,
        buildable: true,
      },
      '28 コマを置いてあります。置けなかったコマが 2 コマあります。衝突はありません。',
    ],
    [
      {
        hasTimetable: true,
        buildReady: false,
        placedCount: 30,
        unplacedCount: 0,
        conflictCount: 3,
        buildable: true,
      },
      '30 コマを置いてあります。衝突が 3 件あります。',
    ],
    [
      {
        hasTimetable: false,
        buildReady: false,
        placedCount: 0,
        unplacedCount: 0,
        conflictCount: 0,
        buildable: true,
      },
      'まだ組んでいません。「自動で組む」を押すと、時間割ができます。',
    ],
    [
      {
        hasTimetable: false,
        buildReady: false,
        placedCount: 0,
        unplacedCount: 0,
        conflictCount: 0,
        buildable: false,
      },
      'まだ組めません。先に準備を済ませてください。',
    ],
  ])('status line %#', (figures, text) => expect(statusLine(figures)).toBe(text));

  it.each([
    [0, '条件を確かめながら、置き方を探しています。'],
    [3999, '条件を確かめながら、置き方を探しています。'],
    [4000, '重ならない置き方を試しています。'],
    [8000, '全部のコマを置ける組み合わせを、続けて探しています。'],
  ])('busy message at %i ms', (ms, text) => expect(busyMessage(ms)).toBe(text));

  it("lists what the old method ignores and the teachers' limit", () => {
    const list = [
      lesson('a', { weeklyPeriods: 2, sessionLengths: [2], roomId: 'r1' }),
      lesson('b', { roomId: '' }),
      lesson('c', { roomId: 'r1', linkGroup: '組1' }),
    ];
    expect(ignoredByOldMethod(list, 2)).toEqual([
      '続きコマ 1 件',
      '教室が複数・教室なし 1 件',
      '同時に動かす授業 1 件',
      '続きの決まり 2 件',
    ]);
    expect(consecutiveLimitText([])).toBe('3コマ以上は続けない');
    expect(
      consecutiveLimitText([
        { maxConsecutiveLessons: 3 },
        { maxConsecutiveLessons: 2 },
        { maxConsecutiveLessons: 4 },
      ]),
    ).toBe('2〜4コマ以上は続けない');
  });

  it('writes the proposal and report figures', () => {
    expect(changedCellsText(report)).toBe('1 コマ（ほかに、外れるコマ 1）');
    expect(reportSummary({ unplacedPeriods: 0, precheck: ['p'], notes: ['n'] }, 1234)).toBe(
      '新しい組み方の結果（1.2 秒・すべて置けました・知らせ 2 件）',
    );
    expect(reportSummary({ unplacedPeriods: 3, precheck: [], notes: [] }, 50)).toBe(
      '新しい組み方の結果（0.1 秒・置けなかった 3 コマ）',
    );
  });
});
