import { describe, expect, it } from 'vitest';
import { cell, lesson, tinyProject } from '../evaluation/testProject';
import type { NormalizedStore } from '../store/types';
import { splitsIntoSessions } from './acceptance';
import type { Placement, Problem, SolveAnswer, Unplaced } from './problem';
import { solveRequest } from './solveRequest';
import { answer, convert, fakeEngine, p } from './testEngine';
import type { SolveFailure, SolveSuccess } from './types';

// a: 1-1 数学I, 3 periods cut 2+1, its double fixed at mon 1; b: 1-2 国語, 2 singles;
// x and y: 体育 of 1-1 and 1-2 linked in 組1 (one event, "link:組1").
function school(extra: Partial<NormalizedStore> = {}): NormalizedStore {
  return tinyProject({
    assignments: [
      lesson('a', { weeklyPeriods: 3, sessionLengths: [2, 1], fixedSlots: [{ day: 'mon', period: 1 }] }),
      lesson('b', { classIds: ['c2'], subjectId: 'jp', teacherIds: ['t2'], weeklyPeriods: 2 }),
      lesson('x', { subjectId: 'pe', teacherIds: ['t3'], roomId: 'gym', linkGroup: '組1' }),
      lesson('y', { classIds: ['c2'], subjectId: 'pe', teacherIds: [], linkGroup: '組1' }),
    ],
    timetable: [cell('b', 'mon', 1), cell('b', 'thu', 1)],
    ...extra,
  });
}

const goodPlacements: Placement[] = [
  p('a', 0, 'mon', 1, true),
  p('b', 0, 'mon', 1),
  p('link:組1', 0, 'tue', 1),
  p('a', 1, 'tue', 3),
  p('b', 1, 'wed', 1),
];

function run(
  placements: Placement[],
  extra: {
    unplaced?: Unplaced[];
    violations?: SolveAnswer['violations'];
    store?: NormalizedStore;
    problem?: (p: Problem) => Problem;
  } = {},
) {
  const store = extra.store ?? school();
  const engine = fakeEngine(
    () => answer({ placements, unplaced: extra.unplaced ?? [], violations: extra.violations ?? [] }),
    (s) => (extra.problem ?? ((x) => x))(convert(s)),
  );
  return solveRequest({ store, mode: 'fresh' }, engine);
}

const unplacedEntry = (eventId: string, session: number, length: number): Unplaced => ({
  eventId,
  session,
  length,
  staticStarts: 3,
  reason: 'noCommonSlot',
  tightest: [],
  message: '',
});

describe('solveRequest: failures before the result', () => {
  it('blocks inconsistent linked groups without asking the engine', () => {
    const store = school();
    store.assignments[3] = { ...store.assignments[3], weeklyPeriods: 2, teacherIds: ['t3'] };
    const engine = fakeEngine(() => answer());
    expect(solveRequest({ store, mode: 'fresh' }, engine)).toEqual({
      ok: false,
      kind: 'blocked',
      reason:
        '同時に動かす授業の組に、そろっていない所があります。準備の「授業割り当て」で直してから、組んでください。',
      details: [
        '同時に動かす授業（「1-1 体育」、「1-2 体育」）の週コマ数がそろっていません。同じコマに置くので、週コマ数を同じにしてください。',
        '同時に動かす授業（「1-1 体育」、「1-2 体育」）に、同じ教員（教員「上野」）が入っています。同じコマに2つの授業は教えられません。',
      ],
    });
    expect(engine.conversions).toBe(0);
  });

  it.each([
    ['the conversion fails', () => ({ ok: false, error: 'settings.periodsPerDay がありません' })],
    ['the engine gives nothing', () => undefined],
  ])('is unavailable when %s', (_, converted) => {
    const engine = fakeEngine(() => answer(), converted);
    expect(solveRequest({ store: school(), mode: 'fresh' }, engine)).toEqual({
      ok: false,
      kind: 'unavailable',
      reason: '新しい組み方の計算（WebAssembly）を使えませんでした。',
      details: [],
    });
    expect(engine.problems).toEqual([]);
  });

  it.each([
    ['no answer', undefined, '計算に失敗しました。', []],
    ['an answer without a boolean ok', { ok: 'yes' }, '計算に失敗しました。', []],
    [
      'a problem the solver could not read',
      { ok: false, error: '問題を読めません: …' },
      '問題を読めませんでした。',
      [],
    ],
    [
      'a problem that does not compile',
      { ok: false, errors: ['存在しない資源: t:9'], precheck: [] },
      '問題を読めませんでした。',
      ['存在しない資源: t:9'],
    ],
  ])('fails on %s', (_, solved, reason, details) => {
    const outcome = solveRequest(
      { store: school(), mode: 'fresh' },
      fakeEngine(() => solved),
    );
    expect(outcome).toEqual({ ok: false, kind: 'failed', reason, details });
  });

  it('blocks on fatal precheck findings and shows the notes after them', () => {
    const engine = fakeEngine(
      () =>
        answer({
          ok: false,
          precheck: [
            { kind: 'noPlace', fatal: false, eventId: 'b', message: '' },
            {
              kind: 'fixedUnavailable',
              fatal: true,
              eventId: 'a',
              resourceId: 't:t1',
              day: 'tue',
              period: 1,
              message: '',
            },
          ],
        }),
      (s) => convert(s, ['同じ固定スロットが2回あるので1つにしました: a（mon 1限）']),
    );
    expect(solveRequest({ store: school(), mode: 'fresh' }, engine)).toEqual({
      ok: false,
      kind: 'blocked',
      reason: '組む前の検査で、探しても直らない矛盾が見つかりました。直してから、もう一度組んでください。',
      details: [
        '固定のコマ「1-1 数学I」が、教員「青木」 の授業を入れない時間に入っています（火 1限）。',
        '同じ固定スロットが2回あるので1つにしました: 「1-1 数学I」（月 1限）',
      ],
    });
  });
});

describe('solveRequest: the acceptance check', () => {
  const rejected = (outcome: ReturnType<typeof run>) => {
    expect(outcome.ok).toBe(false);
    const failure = outcome as SolveFailure;
    expect(failure.kind).toBe('rejected');
    expect(failure.reason).toBe(
      `組んだ結果を検査したところ、決まりに合わない所が ${failure.details.length} 件あったので、採りませんでした。いまの時間割は変えていません。`,
    );
    return failure.details;
  };
  const without = (eventId: string, session: number) =>
    goodPlacements.filter((x) => !(x.eventId === eventId && x.session === session));

  it('takes the sound result', () => {
    expect(run(goodPlacements).ok).toBe(true);
  });

  it.each([
    {
      name: 'overlapping lessons',
      placements: [...without('link:組1', 0), p('link:組1', 0, 'mon', 2)],
      expected: [
        '重なりがあります: a（mon-2） クラス重複: 1-1',
        '重なりがあります: x（mon-2） クラス重複: 1-1',
      ],
    },
    {
      name: 'a lesson placed twice in a slot and one outside the day',
      placements: [...without('b', 1), p('b', 1, 'mon', 1), p('a', 1, 'mon', 6)].filter(
        (x) => !(x.eventId === 'a' && x.session === 1 && x.period === 3),
      ),
      expected: [
        '同じ授業が同じコマに2つあります: b（mon-1）',
        '時限の枠の外に置かれています: a（mon-6）',
        '週コマ数が合いません: b（置いてある 1、あるはず 2）',
      ],
    },
    {
      name: 'a session missing without a word from the solver',
      placements: without('b', 1),
      expected: ['週コマ数が合いません: b（置いてある 1、あるはず 2）'],
    },
    {
      name: 'linked lessons apart (the conversion split the group)',
      placements: [...without('link:組1', 0), p('x', 0, 'tue', 1), p('y', 0, 'tue', 2)],
      problem: (pr: Problem) => ({
        ...pr,
        events: [
          ...pr.events.filter((e) => e.id !== 'link:組1'),
          { id: 'x', resources: [], sessions: [1], allowSameDay: false, members: ['x'] },
          { id: 'y', resources: [], sessions: [1], allowSameDay: false, members: ['y'] },
        ],
      }),
      expected: ['同時に動かす組「組1」の授業が、別々のコマに置かれています。'],
    },
    {
      name: 'a double period cut apart (the conversion cut it in singles)',
      placements: [
        p('a', 0, 'mon', 1, true),
        p('a', 1, 'mon', 3),
        p('a', 2, 'tue', 3),
        ...goodPlacements.filter((x) => x.eventId !== 'a'),
      ],
      problem: (pr: Problem) => ({
        ...pr,
        events: pr.events.map((e) => (e.id === 'a' ? { ...e, sessions: [1, 1, 1] } : e)),
      }),
      expected: ['続きコマが、続いた時限に置かれていません: a'],
    },
    {
      name: 'a fixed lesson moved',
      placements: [...without('a', 0), p('a', 0, 'wed', 3)],
      violations: [
        {
          kind: 'fixedMoved',
          eventId: 'a',
          session: 0,
          day: 'mon',
          period: 1,
          message: '固定の配置が動いています: a の 0 番目（mon 1限）',
        },
      ],
      expected: [
        '固定の配置が動いています: a の 0 番目（mon 1限）',
        '固定のコマが、決めた場所にありません: a（mon-1）',
      ],
    },
  ])('rejects $name', ({ placements, problem, violations, expected }) => {
    expect(rejected(run(placements, { problem, violations }))).toEqual(expected);
  });

  it('lowers the expected count by an unplaced double and ignores that session', () => {
    // Without its fixed slot a's double may stay unplaced; the single is enough.
    const store = school();
    store.assignments[0] = { ...store.assignments[0], fixedSlots: [] };
    expect(run([...without('a', 0)], { store, unplaced: [unplacedEntry('a', 0, 2)] }).ok).toBe(true);
    expect(rejected(run([...without('a', 0)], { store }))).toEqual([
      '週コマ数が合いません: a（置いてある 1、あるはず 3）',
    ]);
  });

  it('does not look for a fixed slot the conversion released', () => {
    const released = (pr: Problem) => ({ ...pr, placements: [] });
    expect(run([...without('a', 0), p('a', 0, 'wed', 3)], { problem: released }).ok).toBe(true);
  });

  it('drops cells of lessons the project does not have', () => {
    const ghost = (pr: Problem) => ({
      ...pr,
      events: [
        ...pr.events,
        { id: 'g', resources: [], sessions: [1], allowSameDay: false, members: ['ghost'] },
      ],
    });
    const outcome = run([...goodPlacements, p('g', 0, 'mon', 1)], { problem: ghost }) as SolveSuccess;
    expect(outcome.timetable.some((c) => c.assignmentId === 'ghost')).toBe(false);
  });

  it('reports a pull-out breach in place of the solver’s own finding about it', () => {
    const base = school();
    const store = school({
      classes: [...base.classes, { id: 'c3', grade: 1, classNum: 3, label: '1-3' }],
      assignments: [
        ...base.assignments,
        lesson('po', {
          classIds: ['c3'],
          subjectId: 'jp',
          teacherIds: ['t3'],
          pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }],
        }),
      ],
    });
    const violations = [
      {
        kind: 'pulloutUncovered',
        eventId: 'po',
        session: 0,
        message: '取り出し po のコマ（wed 3限）で、c:c1 は授業がありません',
      },
      { kind: 'overlap', eventId: 'b', session: 0, message: '資源が重なっています' },
    ];
    expect(rejected(run([...goodPlacements, p('po', 0, 'wed', 3)], { store, violations }))).toEqual([
      '資源が重なっています',
      '取り出し「1-3 国語」の 水 3限: 1-1 は授業がありません（抜けてよい科目: 数学I）',
    ]);
  });

  it('counts every finding and shows the first 20', () => {
    const violations = Array.from({ length: 25 }, (_, i) => ({
      kind: 'overlap',
      eventId: 'b',
      session: 0,
      message: `重なり ${i + 1}`,
    }));
    const outcome = run(goodPlacements, { violations }) as SolveFailure;
    expect(outcome.reason).toContain('決まりに合わない所が 25 件あった');
    expect(outcome.details).toHaveLength(20);
    expect(outcome.details[19]).toBe('重なり 20');
  });

  it.each([
    [[2], [1, 1], true],
    [[1, 1], [2], false],
    [[3, 1], [2, 1, 1], true],
    [[2, 2], [3, 1], false],
    [[4], [2, 2], true],
    [[1, 3], [2, 1, 1], true],
  ])('runs %o split into sessions %o: %s', (runs, sessions, expected) => {
    expect(splitsIntoSessions(runs, sessions)).toBe(expected);
  });
});

describe('solveRequest: success', () => {
  it('answers the cells and the report', () => {
    const base = school();
    const store = school({
      settings: {
        ...base.settings,
        subjectGroups: [
          { id: 'g1', name: '数', subjectIds: ['math'] },
          { id: 'g2', name: '体', subjectIds: ['pe'] },
        ],
        adjacencyRules: [
          { id: 'r1', kind: 'avoid', firstGroupId: 'g1', secondGroupId: 'g2', ordered: false },
          { id: 'r2', kind: 'prefer', firstGroupId: 'g1', secondGroupId: 'g1', ordered: false },
          { id: 'r3', kind: 'prefer', firstGroupId: 'g1', secondGroupId: 'gone', ordered: false },
        ],
      },
    });
    const placements = [...goodPlacements.filter((x) => x.eventId !== 'b' || x.session === 0)];
    const engine = fakeEngine(
      () =>
        answer({
          placements,
          unplaced: [
            {
              ...unplacedEntry('b', 1, 1),
              reason: 'resourceFull',
              tightest: [{ resourceId: 't:t2', free: 0 }],
            },
          ],
          precheck: [
            { kind: 'resourceOverload', fatal: false, resourceId: 'c:c2', need: 16, have: 15, message: '' },
          ],
          score: {
            total: 100400,
            items: {
              unplaced: { count: 1, weight: 100000, cost: 100000 },
              classHole: { count: 1, weight: 300, cost: 300 },
              moved: { count: 1, weight: 100, cost: 100 },
            },
            groups: [],
          },
        }),
      (s) => convert(s, ['固定スロットが週コマ数を超えているので外しました: b（wed 2限）']),
    );
    const outcome = solveRequest({ store, mode: 'keep', seed: 5, movedWeight: 100 }, engine) as SolveSuccess;
    expect(engine.problems[0].options).toMatchObject({
      seed: 5,
      adjacency: [
        { kind: 'avoid', first: ['a'], second: ['link:組1'], ordered: false },
        { kind: 'prefer', first: ['a'], second: ['a'], ordered: false },
      ],
    });
    expect(outcome.ok).toBe(true);
    expect(outcome.timetable).toEqual([
      cell('a', 'mon', 1),
      cell('a', 'mon', 2),
      cell('b', 'mon', 1),
      cell('x', 'tue', 1),
      cell('y', 'tue', 1),
      cell('a', 'tue', 3),
    ]);
    expect(outcome.report).toEqual({
      mode: 'keep',
      seed: 5,
      requiredPeriods: 7,
      placedPeriods: 6,
      unplacedPeriods: 1,
      unplaced: [
        '「1-2 国語」の1コマを置けませんでした。空きコマが足りない教員・クラス・教室があります。 空きが少ない: 教員「石田」（空き 0 コマ）',
      ],
      precheck: ['クラス「1-2」 は、使えるコマが 15 コマなのに、授業が 16 コマあります。'],
      notes: ['固定スロットが週コマ数を超えているので外しました: 「1-2 国語」（水 2限）'],
      scoreTotal: 100400,
      score: [
        { key: 'unplaced', label: '置けなかったコマ', count: 1, cost: 100000 },
        { key: 'classHole', label: 'クラスの空きコマ（授業のあいだの空き）', count: 1, cost: 300 },
        { key: 'moved', label: 'いまの時間割から動いた回', count: 1, cost: 100 },
      ],
      counts: expect.objectContaining({ unplaced: 1, classHole: 1, moved: 1, sameDay: 0, adjacentAvoid: 0 }),
      changedCells: [
        cell('a', 'mon', 1),
        cell('a', 'mon', 2),
        cell('x', 'tue', 1),
        cell('y', 'tue', 1),
        cell('a', 'tue', 3),
      ],
      removedCells: [cell('b', 'thu', 1)],
      adjacencyRules: { avoid: 1, prefer: 1 },
    });
  });

  it('passes pull-out rules and reports on them', () => {
    const base = school();
    const store = school({
      classes: [...base.classes, { id: 'c3', grade: 1, classNum: 3, label: '1-3' }],
      assignments: [
        ...base.assignments,
        lesson('po', {
          classIds: ['c3'],
          subjectId: 'jp',
          teacherIds: ['t3'],
          weeklyPeriods: 2,
          pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }],
        }),
      ],
    });
    const engine = fakeEngine(() =>
      answer({
        placements: [...goodPlacements, p('po', 0, 'tue', 3)],
        unplaced: [{ ...unplacedEntry('po', 1, 1), reason: 'pulloutNoCover' }],
      }),
    );
    const outcome = solveRequest({ store, mode: 'fresh' }, engine) as SolveSuccess;
    expect(engine.problems[0].options.pullouts).toEqual([
      { event: 'po', sources: [{ resource: 'c:c1', allowed: ['a'] }] },
    ]);
    expect(outcome.report.pullout).toEqual({
      rules: 1,
      unplacedPeriods: 1,
      reasons: [
        '取り出し「1-3 国語」を 1 コマ置けませんでした。対象のクラスがすべて抜けてよい科目になるコマは、ほかに 2 コマありますが、そのコマでは、取り出しの教員・教室・クラスが空いていません。',
      ],
    });
  });
});
