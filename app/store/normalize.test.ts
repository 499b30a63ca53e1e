import { describe, expect, it } from 'vitest';
import {
  normalizeAssignment,
  normalizeAssignments,
  normalizeRuleSettings,
  normalizeSessionLengths,
  normalizeStore,
  normalizeStoreWithNotes,
} from './normalize';
import { sampleProject } from './sampleProject';
import type { Assignment, NormalizedStore } from './types';

function assignment(extra: Record<string, unknown> = {}): Assignment {
  return {
    id: 'a1',
    classIds: ['c1'],
    subjectId: 's1',
    teacherIds: ['t1'],
    roomId: 'r1',
    weeklyPeriods: 3,
    fixedSlots: [],
    avoidSameDay: false,
    ...extra,
  } as Assignment;
}

describe('normalizeSessionLengths', () => {
  it.each([
    { list: [3], weekly: 2, want: [2] },
    { list: [], weekly: 3, want: [1, 1, 1] },
    { list: [2, 2], weekly: 3, want: [2, 1] },
    { list: [2, 'x', 0, 1.5, -1, null, 2], weekly: 5, want: [2, 2, 1] },
    { list: [1, 1], weekly: 4, want: [1, 1, 1, 1] },
    { list: [2, 3], weekly: 3.9, want: [2, 1] },
    { list: [2], weekly: 0, want: [] },
    { list: [2], weekly: -2, want: [] },
    { list: [2], weekly: Number.NaN, want: [] },
    { list: [2], weekly: '4', want: [] },
  ])('$list over $weekly periods gives $want', ({ list, weekly, want }) => {
    expect(normalizeSessionLengths(list, weekly)).toEqual(want);
  });
});

describe('normalizeAssignment', () => {
  it('returns an assignment without optional keys unchanged', () => {
    const a = assignment();
    expect(normalizeAssignment(a)).toBe(a);
  });

  it.each([
    {
      name: 'sessions of one period only are removed',
      extra: { sessionLengths: [1, 1, 1] },
      want: {},
    },
    {
      name: 'sessions are clipped to the weekly periods',
      extra: { sessionLengths: [2, 2] },
      want: { sessionLengths: [2, 1] },
    },
    {
      name: 'room list made distinct, without empty ids, and roomId follows it',
      extra: { roomId: 'old', roomIds: ['r2', '', 'r2'] },
      want: { roomId: 'r2', roomIds: ['r2'] },
    },
    {
      name: 'an empty room list states no room',
      extra: { roomIds: [] },
      want: { roomId: '', roomIds: [] },
    },
    { name: 'allowSameDay other than true is dropped', extra: { allowSameDay: 'yes' }, want: {} },
    { name: 'allowSameDay true is kept', extra: { allowSameDay: true }, want: { allowSameDay: true } },
    { name: 'an empty link group is dropped', extra: { linkGroup: '' }, want: {} },
    { name: 'a non-array room list is dropped', extra: { roomIds: 'r2' }, want: {} },
  ])('$name', ({ extra, want }) => {
    const { roomId, ...base } = assignment();
    const result = normalizeAssignment(assignment(extra));
    expect(result).toEqual({ ...base, roomId: (want as { roomId?: string }).roomId ?? roomId, ...want });
  });

  it('keeps one pull-out source per class, never one of its own classes', () => {
    const result = normalizeAssignment(
      assignment({
        classIds: ['c1'],
        pulloutSources: [
          { classId: 'c1', subjectIds: ['s2'] },
          { classId: 'c2', subjectIds: ['s2', '', 's2', 's3'] },
          'junk',
          { classId: '', subjectIds: [] },
          { classId: 'c2', subjectIds: ['s4'] },
          { classId: 'c3', subjectIds: 'all', extra: 1 },
        ],
      }),
    );
    expect(result.pulloutSources).toEqual([
      { classId: 'c2', subjectIds: ['s2', 's3'] },
      { classId: 'c3', subjectIds: [] },
    ]);
  });
});

describe('normalizeAssignments', () => {
  it('drops a link group that has only one member', () => {
    const list = [
      assignment({ id: 'a1', linkGroup: '組1' }),
      assignment({ id: 'a2', linkGroup: '組1' }),
      assignment({ id: 'a3', linkGroup: '組2' }),
      'not an assignment',
    ];
    const result = normalizeAssignments(list);
    expect(result.map((a) => a.linkGroup)).toEqual(['組1', '組1', undefined]);
    expect(result[2]).not.toHaveProperty('linkGroup');
  });
});

describe('normalizeRuleSettings', () => {
  it('leaves settings without rules untouched', () => {
    const settings = { schoolName: 'x' };
    expect(normalizeRuleSettings(settings)).toBe(settings);
  });

  it('rebuilds groups and rules, dropping malformed and repeated entries', () => {
    const result = normalizeRuleSettings({
      schoolName: 'x',
      subjectGroups: [
        { id: 'g1', name: '理系', subjectIds: ['s1', 's1', '', 5], categories: ['理科', '理科'] },
        { id: 'g1', name: 'again' },
        { id: '', name: 'no id' },
        { id: 'g2', name: 7, subjectIds: 'none', categories: [] },
        null,
      ],
      adjacencyRules: [
        { id: 'r1', kind: 'avoid', firstGroupId: 'g1', secondGroupId: 'g2', ordered: 0 },
        { id: 'r2', kind: 'prefer', firstGroupId: 'g1', secondGroupId: 'g2', ordered: false },
        { id: 'r3', kind: 'other', firstGroupId: 'g1', secondGroupId: 'g2' },
        { id: 'r4', kind: 'avoid', firstGroupId: 'g1' },
        { id: 'r1', kind: 'avoid', firstGroupId: 'g2', secondGroupId: 'g1' },
      ],
    });
    expect(result).toEqual({
      schoolName: 'x',
      subjectGroups: [
        { id: 'g1', name: '理系', subjectIds: ['s1'], categories: ['理科'] },
        { id: 'g2', name: '', subjectIds: [] },
      ],
      adjacencyRules: [
        { id: 'r1', kind: 'avoid', firstGroupId: 'g1', secondGroupId: 'g2', ordered: true },
        { id: 'r2', kind: 'prefer', firstGroupId: 'g1', secondGroupId: 'g2', ordered: false },
      ],
    });
  });

  it('gives both lists when only one is present', () => {
    expect(normalizeRuleSettings({ adjacencyRules: 'bad' })).toEqual({
      adjacencyRules: [],
      subjectGroups: [],
    });
  });
});

describe('normalizeStore', () => {
  it.each([null, 42, 'text', [1, 2], {}])('turns %j into a new project', (value) => {
    const store = normalizeStore(value);
    expect(store.settings).toEqual({
      schoolName: '新規高校',
      grades: 3,
      periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 },
      generationOptions: { balanceWeeklyLoad: true },
    });
    expect(store.classes).toEqual([]);
    expect(store.timetable).toEqual([]);
    expect(store.otherExtensions).toEqual({});
  });

  it('repairs an old-shaped record and keeps what it does not know', () => {
    const store = normalizeStore({
      settings: {
        schoolName: '旧高校',
        periodsPerDay: { mon: 5, tue: 5, wed: 5, thu: 5, fri: 4 },
        generationOptions: 'yes',
        futureSetting: 1,
      },
      classes: 'broken',
      subjects: [
        { id: 's1', name: '数学I' },
        { id: 's2', category: null },
        { id: 's3', name: '体育', category: '保健体育' },
      ],
      teachers: [
        { id: 't1', name: '甲', maxConsecutiveLessons: null, hobby: 'go' },
        { id: 't2', maxConsecutiveLessons: 2 },
      ],
      assignments: [assignment({ linkGroup: '組1' })],
      timetable: [{ assignmentId: 'a1', slot: { day: 'mon', period: 1 } }],
      otherExtensions: ['not', 'an', 'object'],
    });
    expect(store.settings).toEqual({
      schoolName: '旧高校',
      grades: 3,
      periodsPerDay: { mon: 5, tue: 5, wed: 5, thu: 5, fri: 4, sat: 0, sun: 0 },
      generationOptions: { balanceWeeklyLoad: true },
      futureSetting: 1,
    });
    expect(store.classes).toEqual([]);
    expect(store.subjects.map((s) => s.category)).toEqual(['数学I', '', '保健体育']);
    expect(store.teachers).toEqual([
      { id: 't1', name: '甲', maxConsecutiveLessons: 3, hobby: 'go', subjectIds: [], unavailableSlots: [] },
      { id: 't2', name: '', maxConsecutiveLessons: 2, subjectIds: [], unavailableSlots: [] },
    ]);
    expect(store.assignments[0]).not.toHaveProperty('linkGroup');
    expect(store.timetable).toHaveLength(1);
    expect(store.otherExtensions).toEqual({});
  });

  it('drops later records of a repeated id from every list before anything is counted', () => {
    const store = normalizeStore({
      classes: [
        { id: 'c1', label: '1-1' },
        { id: 'c1', label: '9-9' },
      ],
      rooms: [{ id: 'r1', name: '理科室' }, 'not a record', { name: '番号なし' }, { id: 'r1', name: '物置' }],
      // Alone once the repeat is gone, a1 is no longer linked.
      assignments: [assignment({ linkGroup: '組1' }), assignment({ subjectId: 's2', linkGroup: '組1' })],
      coursePrograms: [
        { id: 'p1', name: '普通科' },
        { id: 'p1', name: '写し' },
      ],
      timetable: [
        { assignmentId: 'a1', slot: { day: 'mon', period: 1 } },
        { assignmentId: 'a1', slot: { day: 'mon', period: 1 } },
      ],
    });
    expect(store.classes.map((c) => c.label)).toEqual(['1-1']);
    // Records that are no record or have no id are dropped too; the kept room gets its default type.
    expect(store.rooms).toEqual([{ id: 'r1', name: '理科室', type: 'normal' }]);
    expect(store.assignments).toEqual([assignment()]);
    expect(store.coursePrograms.map((p) => p.name)).toEqual(['普通科']);
    expect(store.timetable).toHaveLength(2);
  });

  it('writes its keys in the record order', () => {
    const store = normalizeStore({ otherExtensions: { other: 1 }, timetable: [], settings: {} });
    expect(Object.keys(store)).toEqual([
      'settings',
      'classes',
      'subjects',
      'teachers',
      'rooms',
      'assignments',
      'timetable',
      'coursePrograms',
      'otherExtensions',
    ]);
    expect(store.otherExtensions).toEqual({ other: 1 });
  });
});

describe('normalizeStoreWithNotes on broken records', () => {
  const sound = () => ({
    settings: { schoolName: '東高校', periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6 } },
    classes: [{ id: 'c1', grade: 1, classNum: 1, label: '1-1' }],
    subjects: [{ id: 's1', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false }],
    teachers: [{ id: 't1', name: '甲', subjectIds: ['s1'], unavailableSlots: [], maxConsecutiveLessons: 3 }],
    rooms: [{ id: 'r1', name: '1-1教室', type: 'normal' }],
    assignments: [assignment({ classIds: ['c1'], teacherIds: ['t1'] })],
    timetable: [{ assignmentId: 'a1', slot: { day: 'mon', period: 1 } }],
    coursePrograms: [{ id: 'p1', name: '普通科', subjectHours: { s1: 3 } }],
  });
  type Project = ReturnType<typeof sound>;

  it.each<{
    name: string;
    broken: (p: Project) => void;
    notes: string[];
    check: (s: NormalizedStore) => void;
  }>([
    {
      name: 'null records in every list are dropped',
      broken: (p) => {
        for (const key of ['classes', 'teachers', 'assignments', 'timetable'] as const) {
          (p[key] as unknown[]).push(null);
        }
      },
      notes: [
        'クラスの記録のうち、読めないもの 1 件を外しました。',
        '教員の記録のうち、読めないもの 1 件を外しました。',
        '授業割り当ての記録のうち、読めないもの 1 件を外しました。',
        '時間割のコマの記録のうち、読めないもの 1 件を外しました。',
      ],
      check: (s) => {
        expect([s.classes.length, s.teachers.length, s.assignments.length, s.timetable.length]).toEqual([
          1, 1, 1, 1,
        ]);
      },
    },
    {
      name: 'a null or wrongly typed list field becomes an empty list',
      broken: (p) => {
        Object.assign(p.assignments[0]!, { teacherIds: null, classIds: 'c1', fixedSlots: [{ day: 'mon' }] });
        Object.assign(p.teachers[0]!, {
          subjectIds: [1, 's1'],
          name: 7,
          committee: null,
          yearsOfService: null,
        });
      },
      notes: [
        '教員の記録 1 件で、形の正しくない値を直しました。',
        '授業割り当ての記録 1 件で、形の正しくない値を直しました。',
      ],
      check: (s) => {
        expect(s.assignments[0]).toMatchObject({ teacherIds: [], classIds: [], fixedSlots: [] });
        expect(s.teachers[0]).toMatchObject({ subjectIds: ['s1'], name: '' });
        expect(s.teachers[0]).not.toHaveProperty('committee');
        expect(s.teachers[0]).not.toHaveProperty('yearsOfService');
      },
    },
    {
      name: 'records without a text id, and repeated ids, are dropped (the first is kept)',
      broken: (p) => {
        p.classes.push({ id: 'c1', grade: 2, classNum: 1, label: '2-1' }, { grade: 3 } as never);
        p.rooms.push('教室' as never);
      },
      notes: [
        'クラスの記録のうち、id が重なっているもの 1 件を外しました（最初のものを残しました）。',
        'クラスの記録のうち、読めないもの 1 件を外しました。',
        '教室の記録のうち、読めないもの 1 件を外しました。',
      ],
      check: (s) => {
        expect(s.classes).toEqual([{ id: 'c1', grade: 1, classNum: 1, label: '1-1' }]);
        expect(s.rooms).toHaveLength(1);
      },
    },
    {
      name: 'a huge weekly count with session lengths is cut to what a week holds',
      broken: (p) => Object.assign(p.assignments[0]!, { weeklyPeriods: 1e9, sessionLengths: [2, 1e9] }),
      notes: ['週コマ数が 896 を超える授業割り当て 1 件を、896 コマにしました。'],
      check: (s) => {
        expect(s.assignments[0]!.weeklyPeriods).toBe(896);
        const lengths = s.assignments[0]!.sessionLengths!;
        expect(lengths.slice(0, 2)).toEqual([2, 128]);
        expect(lengths.reduce((a, b) => a + b, 0)).toBe(896);
      },
    },
    {
      name: 'periods per day outside 0 to 128 are brought within',
      broken: (p) => Object.assign(p.settings.periodsPerDay, { mon: 1e9, tue: -3, wed: 5.7, thu: '6' }),
      notes: ['1日のコマ数が 0〜128 の整数でない曜日 4 件を、その範囲に直しました。'],
      check: (s) => {
        expect(s.settings.periodsPerDay).toEqual({
          mon: 128,
          tue: 0,
          wed: 5,
          thu: 0,
          fri: 6,
          sat: 0,
          sun: 0,
        });
      },
    },
    {
      name: 'whole lists and settings of the wrong type take their defaults',
      broken: (p) => {
        Object.assign(p, { classes: 'broken', timetable: { cells: [] } });
        Object.assign(p.settings, { schoolName: null, grades: 'three' });
      },
      notes: [
        '基本設定の形の正しくない値 2 件を、初めの値に戻しました。',
        'クラスの一覧を読めなかったので、空にしました。',
        '時間割のコマの一覧を読めなかったので、空にしました。',
      ],
      check: (s) => {
        expect([s.settings.schoolName, s.settings.grades, s.classes, s.timetable]).toEqual([
          '新規高校',
          3,
          [],
          [],
        ]);
      },
    },
    {
      name: 'cells outside any day a week can hold are dropped',
      broken: (p) =>
        p.timetable.push({ assignmentId: 'a1', slot: { day: 'mon', period: 1e9 } }, {
          assignmentId: 'a1',
          slot: { day: 'monday', period: 1 },
        } as never),
      notes: ['時間割のコマの記録のうち、読めないもの 2 件を外しました。'],
      check: (s) => expect(s.timetable).toHaveLength(1),
    },
  ])('$name', ({ broken, notes, check }) => {
    const project = sound();
    broken(project);
    const result = normalizeStoreWithNotes(JSON.parse(JSON.stringify(project)));
    expect(result.notes).toEqual(notes);
    check(result.store);
  });

  it('keeps a sound project as it is, with no notes', () => {
    const project = sampleProject();
    const result = normalizeStoreWithNotes(JSON.parse(JSON.stringify(project)));
    expect(result.notes).toEqual([]);
    expect(result.store).toEqual(project);
  });
});
