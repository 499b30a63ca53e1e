import { describe, expect, it } from 'vitest';
import { fakeWorkers } from '../engine/fakeWorker';
import { createSolverClient } from '../engine/solverClient';
import { cell, cells, lesson, tinyProject } from '../evaluation/testProject';
import { testReport } from '../solve/testReport';
import type { SolveOutcome, SolveReport } from '../solve/types';
import type { Store, TimetableCell } from '../store/types';
import {
  differingCellCount,
  compareOptions,
  optionTeacherTotals,
  duplicatesLine,
  pairDifferences,
  rejectedText,
  sameRowText,
  unplacedEntries,
} from './optionComparison';
import {
  EMPTY_OPTION_LIST,
  optionRunToast,
  planOptionRun,
  runOptionPlans,
  startOptionRun,
  type CandidateOption,
  type OptionPlan,
  type OptionRunState,
} from './optionRun';
import {
  addRefusal,
  diffTargetChoices,
  initialOptionSession,
  optionSessionReducer,
  optionsStale,
  runBase,
} from './optionSession';
import { teacherFigures, teacherTotals, teacherWeek } from './teacherWeek';

const report = testReport;

const compare = (options: CandidateOption[], project: Store, current: TimetableCell[]) =>
  compareOptions(options, optionTeacherTotals(options, project), current);

function option(
  id: number,
  timetable: TimetableCell[],
  r: SolveReport = report(),
  ms = 1000,
): CandidateOption {
  return { id, seed: id, mode: 'fresh', note: 'はじめから組む', timetable, report: r, ms };
}

describe('seed planning', () => {
  const seeds = (plans: OptionPlan[]) => plans.map((p) => p.seed);

  it('continues fresh seeds across runs, so a second run can differ from the first', () => {
    const first = planOptionRun({
      mode: 'fresh',
      degree: 'needed',
      count: 3,
      adding: false,
      seeds: { fresh: 0, keep: 0 },
    });
    expect(seeds(first.plans)).toEqual([1, 2, 3]);
    const second = planOptionRun({
      mode: 'fresh',
      degree: 'needed',
      count: 3,
      adding: false,
      seeds: first.seeds,
    });
    expect(seeds(second.plans)).toEqual([4, 5, 6]);
    expect(second.seeds).toEqual({ fresh: 6, keep: 0 });
    expect(second.plans[0]).toEqual({ mode: 'fresh', seed: 4, note: 'はじめから組む' });
    // A single build in between used seed 7: one more option goes on from there.
    const added = planOptionRun({
      mode: 'fresh',
      degree: 'needed',
      count: 1,
      adding: true,
      seeds: { fresh: 7, keep: 0 },
    });
    expect(seeds(added.plans)).toEqual([8]);
  });

  it('restarts keep seeds at 1 for a new run and continues them when adding', () => {
    const fresh = planOptionRun({
      mode: 'keep',
      degree: 'few',
      count: 4,
      adding: false,
      seeds: { fresh: 3, keep: 5 },
    });
    expect(seeds(fresh.plans)).toEqual([1, 2, 3, 4]);
    expect(fresh.seeds).toEqual({ fresh: 3, keep: 4 });
    expect(fresh.plans[0]).toEqual({
      mode: 'keep',
      seed: 1,
      note: '残して組み直す（少しだけ動かす）',
      movedWeight: 30,
    });
    const added = planOptionRun({ mode: 'keep', degree: 'few', count: 1, adding: true, seeds: fresh.seeds });
    expect(seeds(added.plans)).toEqual([5]);
    expect(added.seeds.keep).toBe(5);
  });

  it.each([
    ['needed', 1000, '残して組み直す（要る分だけ動かす）'],
    ['some', 8, '残して組み直す（中くらい動かす）'],
    ['many', 4, '残して組み直す（多めに動かす）'],
  ] as const)('keep with degree %s moves with weight %i', (degree, movedWeight, note) => {
    const { plans } = planOptionRun({
      mode: 'keep',
      degree,
      count: 1,
      adding: false,
      seeds: { fresh: 0, keep: 0 },
    });
    expect(plans[0]).toMatchObject({ movedWeight, note });
  });
});

describe('the option run on the solver worker', () => {
  const store = {} as Store;
  const success = (timetable: TimetableCell[]): SolveOutcome => ({ ok: true, timetable, report: report() });
  const failure = (kind: string, reason: string, details: string[] = []) => ({
    ok: false,
    kind,
    reason,
    details,
  });

  function setUp(count: number, list = EMPTY_OPTION_LIST) {
    const workers = fakeWorkers();
    const { requestSolve } = createSolverClient({
      canUseWorkers: () => true,
      createWorker: workers.createWorker,
    });
    const { plans } = planOptionRun({
      mode: 'fresh',
      degree: 'needed',
      count,
      adding: false,
      seeds: { fresh: 0, keep: 0 },
    });
    const seen: OptionRunState[] = [];
    const runner = runOptionPlans(
      startOptionRun(plans, list),
      (plan) => requestSolve({ store, mode: plan.mode, seed: plan.seed }),
      (s) => seen.push(s),
    );
    const worker = () => workers.started.at(-1)!;
    /** The worker answers its latest request, then the loop moves on. */
    const answer = async (outcome: unknown, ms = 100) => {
      const { id } = worker().posted.at(-1) as { id: number };
      worker().reply({ id, outcome, ms });
      await new Promise((r) => setTimeout(r, 0));
    };
    return { runner, workers, worker, answer, seen };
  }

  it('lists new options, sets duplicates and rejected results apart, and keeps the ids dense', async () => {
    const { runner, worker, answer, seen } = setUp(4);
    await answer(success([cell('a', 'mon', 1)]), 120);
    await answer(success([cell('a', 'mon', 1)]));
    await answer(failure('rejected', '採りませんでした', ['d1']));
    await answer(success([cell('a', 'tue', 2)]), 80);
    const end = await runner.promise;
    expect(end.status).toBe('finished');
    expect(end.made).toBe(2);
    expect(end.list.options.map((o) => [o.id, o.seed, o.ms])).toEqual([
      [1, 1, 120],
      [2, 4, 80],
    ]);
    expect(end.list.duplicates).toEqual([{ seed: 2, note: 'はじめから組む', sameAs: 1 }]);
    expect(end.list.rejected).toEqual([
      { seed: 3, note: 'はじめから組む', reason: '採りませんでした', details: ['d1'] },
    ]);
    expect(end.list.nextId).toBe(3);
    // One request at a time, in seed order, on one worker.
    expect(worker().posted.map((m) => (m as { request: { seed: number } }).request.seed)).toEqual([
      1, 2, 3, 4,
    ]);
    // The progress before each request.
    expect(seen.filter((_, i) => i % 2 === 0).map((s) => [s.done, s.made])).toEqual([
      [0, 0],
      [1, 1],
      [2, 1],
      [3, 1],
    ]);
  });

  it('compares with the options already listed when adding', async () => {
    const listed = { ...EMPTY_OPTION_LIST, options: [option(1, [cell('a', 'mon', 1)])], nextId: 2 };
    const { runner, answer } = setUp(1, listed);
    await answer(success([cell('a', 'mon', 1)]));
    const end = await runner.promise;
    expect(end.list.options).toHaveLength(1);
    expect(end.list.duplicates[0]?.sameAs).toBe(1);
  });

  it.each(['blocked', 'unavailable'])('stops at a %s failure and sends nothing more', async (kind) => {
    const { runner, worker, answer } = setUp(3);
    await answer(success([cell('a', 'mon', 1)]));
    await answer(failure(kind, 'だめ'));
    const end = await runner.promise;
    expect(end.status).toBe('stopped');
    expect(end.failure).toEqual({ ok: false, kind, reason: 'だめ', details: [] });
    expect(end.made).toBe(1);
    expect(worker().posted).toHaveLength(2);
  });

  it('cancel ends the loop at once: the request in flight is dropped and no other is sent', async () => {
    const { runner, workers, answer } = setUp(3);
    await answer(success([cell('a', 'mon', 1)]));
    runner.cancel();
    const end = await runner.promise;
    expect(end.status).toBe('cancelled');
    expect(end.made).toBe(1);
    expect(end.list.options).toHaveLength(1);
    expect(workers.started).toHaveLength(1);
    expect(workers.started[0]!.terminated).toBe(true);
    expect(workers.started[0]!.posted).toHaveLength(2);
  });
});

describe('the toast at the end of a run', () => {
  // Options are spoken of only when some were made; a failure before the first speaks for itself.
  it.each([
    ['finished', 3, '案を 3 個作りました（2.5 秒）。比べの表で見比べて、採る案を選べます。'],
    ['stopped', 1, '案を 1 個作りました（2.5 秒）。比べの表で見比べて、採る案を選べます。'],
    ['stopped', 0, null],
    ['cancelled', 2, '案を作るのをやめました。できた案 2 個は残っています。'],
    ['cancelled', 0, '案を作るのをやめました。'],
    ['finished', 0, '新しい案はできませんでした（2.5 秒）。並べなかった訳は「案を見比べる」にあります。'],
  ] as const)('%s with %i made', (status, made, text) => {
    expect(optionRunToast({ status, made }, 2500)).toBe(text);
  });
});

describe('staleness and adding one more', () => {
  const project = tinyProject({ assignments: [lesson('a')], timetable: [cell('a', 'mon', 1)] });

  it.each([
    ['assignments', { assignments: [lesson('a')] }, true],
    ['teachers', { teachers: [...project.teachers] }, true],
    ['rooms', { rooms: [...project.rooms] }, true],
    ['classes', { classes: [...project.classes] }, true],
    ['settings', { settings: { ...project.settings } }, true],
    ['the timetable', { timetable: [cell('a', 'tue', 1)] }, false],
    ['the subjects', { subjects: [...project.subjects] }, false],
  ])('a change of %s makes the options stale: %s', (_, change, stale) => {
    const base = runBase(project, 'fresh', 'needed');
    expect(optionsStale(base, { ...project, ...change })).toBe(stale);
  });

  it('refuses one more while busy, stale, full, or after the timetable changed under a keep run', () => {
    const list = { ...EMPTY_OPTION_LIST, options: [option(1, [])] };
    const keep = { base: runBase(project, 'keep', 'few'), list };
    expect(addRefusal(keep, project, false)).toBeNull();
    expect(addRefusal(keep, project, true)).toBe('busy');
    expect(addRefusal({ base: null, list }, project, false)).toBe('noRun');
    expect(addRefusal(keep, { ...project, assignments: [lesson('a')] }, false)).toBe('stale');
    const full = { ...list, options: Array.from({ length: 8 }, (_, i) => option(i + 1, [])) };
    expect(addRefusal({ ...keep, list: full }, project, false)).toBe('full');
    const moved = { ...project, timetable: [cell('a', 'tue', 4)] };
    expect(addRefusal(keep, moved, false)).toBe('keepChanged');
    expect(addRefusal({ ...keep, base: runBase(project, 'fresh', 'needed') }, moved, false)).toBeNull();
  });
});

describe('preview state', () => {
  it('unmarks the board when the preview stops or moves onto the difference target', () => {
    let s = optionSessionReducer(initialOptionSession, { type: 'previewed', payload: 1 });
    s = optionSessionReducer(s, { type: 'diffTargetChosen', payload: 2 });
    s = optionSessionReducer(s, { type: 'previewed', payload: 3 });
    expect(s.diffTarget).toBe(2);
    s = optionSessionReducer(s, { type: 'previewed', payload: 2 });
    expect(s).toMatchObject({ preview: 2, diffTarget: 'none' });
    s = optionSessionReducer(s, { type: 'diffTargetChosen', payload: 'current' });
    s = optionSessionReducer(s, { type: 'previewed', payload: null });
    expect(s).toMatchObject({ preview: null, diffTarget: 'none' });
  });

  it('offers the current timetable only when there is one, and the other options', () => {
    const list = { ...EMPTY_OPTION_LIST, options: [option(1, []), option(2, []), option(3, [])] };
    expect(diffTargetChoices({ list, preview: 2 }, true).map((c) => c.label)).toEqual([
      '付けない',
      'いまの時間割と違う所',
      '案1と違う所',
      '案3と違う所',
    ]);
    expect(diffTargetChoices({ list, preview: 1 }, false).map((c) => c.value)).toEqual(['none', 2, 3]);
  });

  it('a new run empties the list and the preview, one more keeps them', () => {
    const base = runBase(tinyProject(), 'fresh', 'needed');
    const list = { ...EMPTY_OPTION_LIST, options: [option(1, [])], nextId: 2 };
    const shown = { ...initialOptionSession, list, preview: 1, diffTarget: 'current' as const };
    const adding = optionSessionReducer(shown, {
      type: 'runStarted',
      payload: { base, adding: true, total: 1 },
    });
    expect(adding).toMatchObject({
      list,
      preview: 1,
      diffTarget: 'current',
      progress: { done: 0, total: 1, made: 0 },
    });
    const anew = optionSessionReducer(shown, {
      type: 'runStarted',
      payload: { base, adding: false, total: 3 },
    });
    expect(anew).toMatchObject({ list: EMPTY_OPTION_LIST, preview: null, diffTarget: 'none' });
  });
});

describe('teacher figures', () => {
  // 青木 (t1) cannot teach on Tuesday period 1.
  const project = tinyProject({
    assignments: [
      lesson('a', { weeklyPeriods: 9 }),
      lesson('b', { classIds: ['c2'], weeklyPeriods: 9 }),
      lesson('x', { classIds: ['c1', 'c2'], subjectId: 'pe', teacherIds: ['t2'] }),
    ],
  });

  it('counts gaps between lessons but not unavailable periods, first periods, heavy days', () => {
    const timetable = [
      ...cells('a', 'mon', 1, 4), // gaps at 2 and 3
      ...cells('b', 'mon', 5),
      ...cells('a', 'tue', 2, 3), // period 1 is unavailable: no gap
      ...cells('a', 'wed', 1, 2, 3),
      ...cells('b', 'wed', 4, 5), // a heavy day
      // Two classes in one slot of one lesson count once.
      ...cells('x', 'mon', 1),
    ];
    const figures = teacherFigures(project, timetable);
    expect(figures.get('t1')).toEqual({ gaps: 2, firstPeriods: 2, maxPerDay: 5, heavyDays: 1, periods: 10 });
    expect(figures.get('t2')).toEqual({ gaps: 0, firstPeriods: 1, maxPerDay: 1, heavyDays: 0, periods: 1 });
    expect(figures.get('t3')).toEqual({ gaps: 0, firstPeriods: 0, maxPerDay: 0, heavyDays: 0, periods: 0 });
    expect(teacherTotals(figures)).toEqual({
      gapTotal: 2,
      manyGapTeachers: 0,
      manyFirstTeachers: 0,
      heavyDays: 1,
    });
  });

  it('lays one teacher’s week side by side and marks the rows that differ', () => {
    const now = [cell('a', 'mon', 1), cell('x', 'mon', 2)];
    const other = [cell('a', 'mon', 1), cell('b', 'mon', 2)];
    const week = teacherWeek(project, 't1', [now, other]);
    expect(week.rows).toHaveLength(15);
    expect(week.rows[0]).toEqual({
      key: 'mon-1',
      label: '月 1限',
      cells: ['1-1 数I', '1-1 数I'],
      differs: false,
    });
    expect(week.rows[1]).toEqual({ key: 'mon-2', label: '月 2限', cells: ['—', '1-2 数I'], differs: true });
    expect(week.footer.map((f) => [f.label, f.values])).toEqual([
      ['空きコマ', [0, 0]],
      ['1限の授業', [1, 1]],
      ['1日の最大コマ数', [1, 2]],
      ['週のコマ数', [1, 2]],
    ]);
    const pe = teacherWeek(project, 't2', [now]);
    expect(pe.rows[1]!.cells).toEqual(['1-1・1-2 体育']);
  });
});

describe('the comparison', () => {
  const project = tinyProject({
    assignments: [lesson('a', { weeklyPeriods: 2 }), lesson('b', { teacherIds: ['t2'] })],
  });
  const current = [...cells('a', 'mon', 1, 2), cell('b', 'mon', 3)];

  it('marks the smallest value of each differing row and sets equal rows apart', () => {
    const options = [
      option(1, current, report({ scoreTotal: 50 }, { sameDay: 2, classHole: 1 })),
      option(
        2,
        [...cells('a', 'mon', 1, 3), cell('b', 'mon', 2)],
        report({ scoreTotal: 40 }, { sameDay: 1, classHole: 1 }),
      ),
      option(
        3,
        [...cells('a', 'mon', 1, 2), cell('b', 'tue', 1)],
        report(
          { scoreTotal: 1030, score: [{ key: 'moved', label: '', count: 1, cost: 1000 }] },
          { sameDay: 1, classHole: 1 },
        ),
        1234,
      ),
    ];
    const c = compare(options, project, current);
    const row = (key: string) => [...c.rows, ...c.sameRows].find((r) => r.key === key)!;
    expect(c.rows.map((r) => r.key)).toEqual(['sameDay', 'gapTotal', 'changed']);
    expect(row('sameDay')).toMatchObject({ values: [2, 1, 1], best: [false, true, true] });
    // Teacher 青木 has a gap at period 2 in option 2.
    expect(row('gapTotal')).toMatchObject({ values: [0, 1, 0], best: [true, false, true] });
    // Against the live timetable: option 2 moves two cells in and two out.
    expect(row('changed')).toMatchObject({ values: [0, 2, 1] });
    expect(c.current).toEqual([true, false, false]);
    expect(c.sameRows.map((r) => r.key)).toEqual([
      'unplaced',
      'classHole',
      'manyGapTeachers',
      'manyFirstTeachers',
      'heavyDays',
      'teacherConsecutive',
      'teacherDayBalance',
      'groupDayBalance',
      'edgePeriod',
    ]);
    expect(c.sameRows.map(sameRowText).slice(0, 2)).toEqual([
      '置けなかったコマ: 0 コマ',
      'クラスの空きコマ: 1 コマ',
    ]);
    expect(sameRowText(c.sameRows.find((r) => r.key === 'teacherDayBalance')!)).toBe(
      '教員の、1日のコマ数の偏り: 0',
    );
    expect(c.scores).toEqual([50, 40, 30]);
    expect(c.times).toEqual(['1.0', '1.0', '1.2']);
    expect(pairDifferences(options)).toEqual([
      '案1と案2は 2 コマ違う',
      '案1と案3は 1 コマ違う',
      '案2と案3は 2 コマ違う',
    ]);
  });

  it('marks nothing with one option, and shows rows only when they apply', () => {
    const withRules = report({ adjacencyRules: { avoid: 1, prefer: 0 } }, { acrossLunch: 1 });
    const c = compare([option(1, current, withRules)], project, []);
    expect(c.sameRows).toEqual([]);
    expect(c.rows.every((r) => r.best.every((b) => !b))).toBe(true);
    const keys = c.rows.map((r) => r.key);
    expect(keys).toContain('adjacentAvoid');
    expect(keys).toContain('acrossLunch');
    expect(keys).not.toContain('adjacentPrefer');
    // No timetable yet: nothing to measure changes against.
    expect(keys).not.toContain('changed');
    expect(compare([option(1, current)], project, []).rows.map((r) => r.key)).not.toContain('acrossLunch');
  });

  it('says why an unfinished row is the same for every option', () => {
    const unfinished = report({ unplacedPeriods: 2 });
    const c = compare([option(1, [], unfinished), option(2, [], unfinished)], project, []);
    expect(sameRowText(c.sameRows[0]!)).toBe(
      '置けなかったコマ: 2 コマ（どの案も、時間割が完成していません）',
    );
  });

  it('counts differing cells as the larger side of the symmetric difference', () => {
    expect(differingCellCount(current, current)).toBe(0);
    expect(differingCellCount(current, current.slice(1))).toBe(1);
    expect(differingCellCount([cell('a', 'mon', 1)], [cell('a', 'mon', 2), cell('a', 'mon', 3)])).toBe(2);
  });

  it('writes the lists under the table', () => {
    const r = report({
      unplacedPeriods: 5,
      unplaced: ['u1', 'u2', 'u3', 'u4', 'u5'],
      pullout: { rules: 1, unplacedPeriods: 1, reasons: ['p1', 'p2', 'p3'] },
    });
    expect(unplacedEntries([option(1, []), option(2, [], r)])).toEqual([
      {
        optionId: 2,
        head: '案2: 5 コマを置けませんでした。',
        lines: ['u1', 'u2', 'u3', 'ほか 2 件', 'p1', 'p2'],
      },
    ]);
    expect(
      duplicatesLine([
        { seed: 2, note: 'はじめから組む', sameAs: 1 },
        { seed: 3, note: '残して組み直す（少しだけ動かす）', sameAs: 2 },
      ]),
    ).toBe(
      '前の案とまったく同じ時間割になったので並べなかったもの: 「はじめから組む」（案1と同じ）、「残して組み直す（少しだけ動かす）」（案2と同じ）',
    );
    expect(duplicatesLine([])).toBe('');
    expect(rejectedText({ seed: 1, note: '', reason: 'R', details: ['a', 'b', 'c', 'd', 'e'] })).toBe(
      'R（a ／ b ／ c ほか 2 件）',
    );
    expect(rejectedText({ seed: 1, note: '', reason: 'R', details: [] })).toBe('R');
  });
});
