// Corner cases of the interface's own generator and verifier; the
// differential test against the engine carries the weight.

import { describe, expect, it } from 'vitest';
import { createEngineBridge } from '../engine/createBridge';
import { createEngineInstance } from '../engine/engineInstance';
import { fakeEngine, fakeLoader } from '../engine/fakeEngine';
import { fallbacks } from '../engine/fallbacks';
import type { Store } from '../store/types';
import {
  generateTimetable,
  generateTimetableAnswer,
  WEEK_TOO_LARGE_MESSAGE,
  type GenerationOutput,
} from './generateTimetable';
import { concatHash, hash31, hash31Of, mix, pow31 } from './stringHash';
import { verifyTimetableAnswer } from './verifyTimetable';

type Json = Record<string, unknown>;

/** A store of one class on a week of `days` (periods per day key), with the given assignments. */
function store(
  assignments: Json[],
  options: { days?: Json; teachers?: Json[]; rooms?: string[]; balance?: unknown } = {},
): Json {
  return {
    settings: {
      periodsPerDay: options.days ?? { mon: 4, tue: 4, wed: 4, thu: 0, fri: 0, sat: 0, sun: 0 },
      generationOptions: { balanceWeeklyLoad: options.balance ?? false },
    },
    teachers: options.teachers ?? [{ id: 't1', unavailableSlots: [], maxConsecutiveLessons: 3 }],
    rooms: (options.rooms ?? ['r1', 'r2']).map((id) => ({ id })),
    assignments: assignments.map((a, i) => ({
      id: `a${i + 1}`,
      classIds: ['c1'],
      subjectId: 's1',
      teacherIds: ['t1'],
      roomId: 'r1',
      weeklyPeriods: 1,
      fixedSlots: [],
      avoidSameDay: false,
      ...a,
    })),
  };
}

function generated(value: unknown, attempts = 24): GenerationOutput {
  const answer = generateTimetableAnswer(value, attempts);
  if ('error' in answer) throw new Error(answer.error);
  return answer;
}

const slotsOf = (out: GenerationOutput, id: string): string[] =>
  out.timetable.filter((c) => c.assignmentId === id).map((c) => `${c.slot.day}-${c.slot.period}`);

describe('string hashes', () => {
  // Reference arithmetic in BigInt, independent of Math.imul.
  const M = 2n ** 32n;
  const bigHash = (s: string): number =>
    Number(
      Array.from({ length: s.length }, (_, i) => BigInt(s.charCodeAt(i))).reduce(
        (h, c) => (h * 31n + c) % M,
        0n,
      ),
    );
  const bigMix = (x0: number): number => {
    let x = BigInt(x0);
    x ^= x >> 16n;
    x = (x * 0x85ebca6bn) % M;
    x ^= x >> 13n;
    x = (x * 0xc2b2ae35n) % M;
    x ^= x >> 16n;
    return Number(x);
  };

  it.each(['', 'a', '0:direct:0:assignment-1:', '数学😀𠮷', 'x'.repeat(1000), '\udc00\ud800'])(
    'hash31 and its composition wrap at 2^32 over UTF-16 units: %s',
    (s) => {
      expect(hash31(s)).toBe(bigHash(s));
      const cut = Math.floor(s.length / 2);
      expect(concatHash(hash31Of(s.slice(0, cut)), hash31Of(s.slice(cut)))).toEqual(hash31Of(s));
      expect(hash31Of(s).power).toBe(pow31(s.length));
    },
  );

  it('counts a character outside the basic plane as two units', () => {
    expect(hash31('😀')).toBe(0xd83d * 31 + 0xde00);
  });

  it.each([0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 123456789])(
    "mix(%i) is MurmurHash3's finaliser",
    (x) => {
      expect(mix(x)).toBe(bigMix(x));
    },
  );
});

describe('generator', () => {
  it('answers an empty timetable for no assignments, after one attempt', () => {
    expect(generated(store([]))).toEqual({
      timetable: [],
      warnings: [],
      requiredPeriods: 0,
      placedPeriods: 0,
      unplacedPeriods: 0,
      attemptsRun: 1,
      violations: [],
    });
  });

  it('keeps the last of two definitions of one id and names the id once', () => {
    const out = generated(
      store([
        { id: 'x', weeklyPeriods: 5 },
        { id: 'x', weeklyPeriods: 2 },
        { id: 'x', weeklyPeriods: 1 },
      ]),
    );
    expect(out.requiredPeriods).toBe(1);
    expect(out.warnings).toEqual(['授業IDが重複しています: x（最後の定義だけを使いました）']);
  });

  it('places a fixed lesson outside the grid, the first fixed slots only, and warns about the excess', () => {
    const out = generated(
      store([
        { fixedSlots: [{ day: 'sat', period: 2 }] },
        {
          fixedSlots: [
            { day: 'mon', period: 1 },
            { day: 'tue', period: 2 },
            { day: 'wed', period: 3 },
          ],
          weeklyPeriods: 2,
        },
      ]),
    );
    expect(slotsOf(out, 'a1')).toEqual(['sat-2']);
    expect(slotsOf(out, 'a2')).toEqual(['mon-1', 'tue-2']);
    expect(out.warnings).toEqual(['固定スロットが週コマ数を超えています: a2']);
  });

  it('shows an unknown day key as it is when a fixed lesson cannot be placed', () => {
    const out = generated(store([{ fixedSlots: [{ day: 'xyz', period: 3 }], roomId: 'nowhere' }]));
    expect(out.warnings).toContain('固定授業を配置できませんでした: a1 xyz3限');
    expect(out.warnings).toContain('未配置の授業があります: a1 (1コマ)');
  });

  it('never gives a teacher with limit 2 two adjacent periods of one lesson, and keeps avoid-same-day lessons apart', () => {
    const out = generated(
      store(
        [
          { weeklyPeriods: 6 },
          { classIds: ['c2'], subjectId: 's2', avoidSameDay: true, weeklyPeriods: 2, teacherIds: ['t2'] },
          { classIds: ['c2'], subjectId: 's2', avoidSameDay: true, weeklyPeriods: 1, teacherIds: ['t2'] },
        ],
        { teachers: [{ id: 't1', maxConsecutiveLessons: 2 }, { id: 't2' }] },
      ),
    );
    const a1 = slotsOf(out, 'a1');
    expect(a1).toHaveLength(6);
    for (const key of a1) {
      const [day, p] = key.split('-');
      expect(a1).not.toContain(`${day}-${Number(p) + 1}`);
    }
    const days = [...slotsOf(out, 'a2'), ...slotsOf(out, 'a3')].map((k) => k.split('-')[0]);
    expect(new Set(days).size).toBe(3);
  });

  it('places nothing for an unregistered room or a limit of 1, and summarises what is left', () => {
    const out = generated(
      store([{ roomId: '' }, { teacherIds: ['t9'], weeklyPeriods: 2 }], {
        teachers: [{ id: 't9', maxConsecutiveLessons: 1 }],
      }),
      3,
    );
    expect(out.timetable).toEqual([]);
    expect(out.attemptsRun).toBe(3);
    expect(out.warnings[0]).toBe(
      '全3コマの配置に向けて3パターンを試行しましたが、3コマを配置できませんでした。',
    );
  });

  it('gives identical output for identical input, balanced or not', () => {
    for (const balance of [true, false]) {
      const s = store(
        Array.from({ length: 8 }, (_, i) => ({
          id: `l${i}`,
          classIds: [`c${i % 3}`],
          teacherIds: [`t${i % 2}`],
          weeklyPeriods: 2,
        })),
        { balance, days: { mon: 3, tue: 3, wed: 3, thu: 3, fri: 3 }, teachers: [{ id: 't0' }, { id: 't1' }] },
      );
      expect(generated(s)).toEqual(generated(JSON.parse(JSON.stringify(s))));
    }
  });

  it('finds fixed slots by key and links neighbours only on the same day: "a" -5 and "a-" 5 share the key a--5', () => {
    const out = generated(
      store(
        [
          {
            fixedSlots: [
              { day: 'a', period: -5 },
              { day: 'a-', period: 5 },
              { day: 'a-', period: 4 },
            ],
            weeklyPeriods: 3,
          },
        ],
        {
          teachers: [{ id: 't1', maxConsecutiveLessons: 2 }],
        },
      ),
    );
    // "a-" 5 is the slot of "a" -5, already taken; "a-" 4 has no neighbour, so the limit of 2 does not stop it.
    const extra = out.timetable.map((c) => c.slot).filter((slot) => slot.day.startsWith('a'));
    expect(extra).toEqual([
      { day: 'a', period: -5 },
      { day: 'a-', period: 4 },
    ]);
    expect(out.warnings).toEqual(['固定授業を配置できませんでした: a1 a-5限']);
    expect(out.placedPeriods).toBe(3);
  });
});

describe('refusals and the lenient fallback', () => {
  it.each([
    [
      'a missing key',
      { settings: { periodsPerDay: {} } },
      '保存データを読めません: settings.generationOptions がありません',
    ],
    [
      'a fractional period',
      store([{ fixedSlots: [{ day: 'mon', period: 1.5 }] }]),
      '保存データを読めません: 時限が整数ではありません: 1.5',
    ],
    [
      'a number written as a string',
      store([{ weeklyPeriods: '2' }]),
      '保存データを読めません: assignments[0].weeklyPeriods は数でなければなりません',
    ],
    ['a non-object', [1], '保存データを読めません: (全体) はオブジェクトでなければなりません'],
    [
      'a week over 1024 periods',
      store([], { days: { mon: 1000, tue: '25' } }),
      '保存データを読めません: settings.periodsPerDay の時限が多すぎます（1週で合計1024コマまで）',
    ],
    [
      'an escaped high surrogate',
      { settings: '\ud800' },
      '保存データを読めません: JSON として読めません（1行 14列: サロゲートの組が正しくありません）',
    ],
    [
      'an escaped low surrogate, once its string is read',
      { settings: 'x\udc00y', teachers: [] },
      '保存データを読めません: JSON として読めません（1行 23列: サロゲートの組が正しくありません）',
    ],
  ])('tt_generate refuses %s', (_, value, error) => {
    expect(generateTimetableAnswer(value, 24)).toEqual({ error, ok: false });
  });

  it('the fallback reads a refused store leniently and says which assignments it left out', () => {
    const s = store([
      { weeklyPeriods: '2' },
      { id: 5 },
      {
        fixedSlots: [
          { day: 'mon', period: '3' },
          { day: 'tue', period: 1.5 },
        ],
      },
    ]);
    const out = generateTimetable(s, 24);
    expect(out.warnings).toEqual(['授業データを読めないため飛ばしました: 2番目の授業（IDがありません）']);
    expect(slotsOf(out, 'a1')).toHaveLength(2);
    expect(slotsOf(out, 'a3')).toEqual(['mon-3']);
  });

  it('serves the engine bridge as its own generator when the engine refuses the store', async () => {
    const refusal =
      '{"error":"保存データを読めません: assignments[0].weeklyPeriods は数でなければなりません","ok":false}';
    const engine = createEngineInstance(
      fakeLoader(fakeEngine({ operations: { tt_generate: () => refusal } }).exports),
    );
    expect(await engine.loadEngine()).toBe(true);
    const markers: string[] = [];
    const bridge = createEngineBridge(engine, fallbacks, (m) => markers.push(m));
    const s = store([
      { weeklyPeriods: '2' },
      { classIds: ['c2'], fixedSlots: [{ day: 'mon', period: 2 }] },
    ]) as unknown as Store;
    const { timetable, warnings } = generateTimetable(s, 24);
    expect(bridge.generateForStore(s)).toEqual({ timetable, warnings });
    expect(timetable).toHaveLength(3);
    expect(markers).toEqual(['js']);
  });

  it('the fallback refuses a week larger than any school with a message instead of exhausting memory', () => {
    expect(() => generateTimetable(store([], { days: { mon: '1e9' } }), 24)).toThrow(WEEK_TOO_LARGE_MESSAGE);
  });
});

describe('verifier', () => {
  const verify = (timetable: unknown, s: Json = store([{ weeklyPeriods: 1 }])) =>
    verifyTimetableAnswer({ store: s, timetable });
  const cell = (assignmentId: string, day: string, period: number) => ({
    assignmentId,
    slot: { day, period },
  });

  it.each([
    ['an empty timetable', [], []],
    [
      'one assignment twice in one slot',
      [cell('a1', 'mon', 1), cell('a1', 'mon', 1)],
      [
        ['duplicate-cell', '同じ授業が同じコマに2回あります: a1（月1限）'],
        ['over-weekly', '週コマ数を超えて置かれています: a1（週1コマに対して2コマ）'],
      ],
    ],
    [
      'an unknown assignment on a day outside the week',
      [cell('zz', 'xyz', 2)],
      [['unknown-assignment', '存在しない授業ID: zz（xyz2限）']],
    ],
  ])('%s', (_, timetable, expected) => {
    expect(verify(timetable)).toEqual(expected.map(([kind, message]) => ({ kind, message })));
  });

  it('reports an empty room for each lesson and the clash of the second', () => {
    const s = store([
      { roomId: '' },
      { roomId: '', classIds: ['c2'], teacherIds: ['t2'], weeklyPeriods: 2.5 },
    ]);
    expect(verify([cell('a1', 'mon', 1), cell('a2', 'mon', 1)], s)).toEqual([
      { kind: 'unknown-room', message: '未登録の教室の授業が置かれています: （月1限）a1' },
      { kind: 'unknown-room', message: '未登録の教室の授業が置かれています: （月1限）a2' },
      { kind: 'room-overlap', message: '教室が重なっています: （月1限）a1 と a2' },
    ]);
  });

  it("counts a run of consecutive periods against the teachers' limit", () => {
    const s = store([{ weeklyPeriods: 3 }], { teachers: [{ id: 't1', maxConsecutiveLessons: 2 }] });
    expect(verify([cell('a1', 'tue', 3), cell('a1', 'tue', 2)], s)).toEqual([
      { kind: 'consecutive', message: '連続上限に達しています: a1 火（2連続、上限2）' },
    ]);
    expect(verify([cell('a1', 'tue', 2), cell('a1', 'tue', 4)], s)).toEqual([]);
  });

  it.each([
    [{ store: store([]) }, '入力を読めません: timetable がありません'],
    [
      { store: store([]), timetable: [{ assignmentId: 'a1', slot: { day: 'mon', period: '1' } }] },
      '入力を読めません: timetable[0].slot.period は整数でなければなりません',
    ],
    [
      { store: { settings: {} }, timetable: [] },
      '入力を読めません: store.settings.periodsPerDay がありません',
    ],
  ])('refuses an unreadable request: %j', (request, error) => {
    expect(verifyTimetableAnswer(request)).toEqual({ error, ok: false });
  });
});
