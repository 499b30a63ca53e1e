import { describe, expect, it, vi } from 'vitest';
import { initialStoreState } from '../store/defaults';
import { normalizeStore } from '../store/normalize';
import { projectRecord } from '../store/persistence';
import { storeReducer } from '../store/reducer';
import type { Store } from '../store/types';
import { smallSchool } from './fixtures';
import {
  importChosenFile,
  importExchangeFile,
  importExchangeText,
  type ImportResult,
} from './importExchange';
import type { ExchangeFile, ExchangeLesson, ExchangeValidator } from './types';
import { buildExchangeFile } from './writeExchangeFile';

/** Accepts any JSON text: the real validator is tested on its own. */
const acceptAll: ExchangeValidator = (text) => ({
  ok: true,
  file: JSON.parse(text.replace(/^\uFEFF/, '')) as ExchangeFile,
  warnings: [],
});

const now = new Date('2026-04-01T09:30:00.000Z');

function accepted(result: ImportResult) {
  if (!result.ok) throw new Error(`import refused: ${result.errors.join(' / ')}`);
  return result;
}

let lessonNumber = 0;
function lesson(
  day: ExchangeLesson['day'],
  period: number,
  extra: Partial<ExchangeLesson> = {},
): ExchangeLesson {
  lessonNumber += 1;
  return {
    id: `L${lessonNumber}`,
    day,
    period,
    subjectId: 'math',
    teacherIds: ['tA'],
    classIds: ['k1'],
    roomIds: ['room1'],
    linkId: null,
    ...extra,
  };
}

/** A file as another timetable application would write it. */
function foreignFile(extra: Partial<ExchangeFile> = {}): ExchangeFile {
  return {
    format: 'timetable-exchange',
    version: 1,
    name: '西高校',
    exportedAt: '2026-03-01T00:00:00Z',
    exportedBy: 'other-app',
    days: [
      { id: 'mon', label: 'Mon', periods: 6 },
      { id: 'tue', label: 'Tue', periods: 6 },
      { id: 'sat', label: 'Sat', periods: 4 },
    ],
    teachers: [
      { id: 'tA', name: '甲 一郎' },
      { id: 'tB', name: '乙 花子' },
    ],
    classes: [
      { id: 'k1', grade: 2, code: '3', label: '2-3' },
      { id: 'k2', grade: 2, code: '1', label: '2-1' },
    ],
    rooms: [
      { id: 'room1', name: '第1教室' },
      { id: 'room2', name: '第2教室' },
    ],
    subjects: [
      { id: 'math', name: '数学', shortName: '数', group: '数学' },
      { id: 'eng', name: 'English Communication' },
      { id: 'sci', name: '𠮷野家の科学', group: '' },
    ],
    lessons: [],
    blocks: [],
    extensions: {},
    ...extra,
  };
}

describe('importExchangeText', () => {
  it("restores this application's own file exactly", () => {
    const school = { ...smallSchool(), otherExtensions: { other: { keep: 'me' } } };
    const text = '\uFEFF' + JSON.stringify(buildExchangeFile(school, now, school.otherExtensions));
    const result = accepted(importExchangeText(text, acceptAll));

    expect(result.warnings).toEqual([]);
    expect(result.payload.store).toEqual(projectRecord(school));
    expect(result.payload.otherExtensions).toEqual({ other: { keep: 'me' } });
    expect(result.summary).toEqual({
      schoolName: '東高校',
      exportedBy: 'zorvan',
      exportedAt: '2026-04-01T09:30:00.000Z',
      restoredOwnData: true,
      classes: 2,
      teachers: 2,
      rooms: 3,
      subjects: 2,
      assignments: 3,
      placedLessons: 6,
    });

    const state = storeReducer(initialStoreState(), { type: 'replaceStore', payload: result.payload }, () => {
      throw new Error('no generation on import');
    });
    expect(projectRecord(state)).toEqual(projectRecord(normalizeStore(school)));
    expect(state.otherExtensions).toEqual({ other: { keep: 'me' } });
  });

  it('takes in an own file with broken records and dangling references, telling each in the warnings', () => {
    const school = smallSchool();
    const file = JSON.parse(JSON.stringify(buildExchangeFile(school, now, {}))) as {
      extensions: { zorvan: { store: Store } };
    };
    const own = file.extensions.zorvan.store as unknown as Record<string, unknown[]>;
    own.assignments!.push(null, { ...school.assignments[0], id: 'aX', classIds: ['cX'], teacherIds: null });
    own.timetable!.push({ assignmentId: 'gone', slot: { day: 'tue', period: 2 } });
    own.classes![0] = null;
    const result = accepted(importExchangeText(JSON.stringify(file), acceptAll));

    expect(result.warnings).toEqual([
      'クラスの記録のうち、読めないもの 1 件を外しました。',
      '授業割り当ての記録のうち、読めないもの 1 件を外しました。',
      '授業割り当ての記録 1 件で、形の正しくない値を直しました。',
      ...school.assignments
        .filter((a) => a.classIds.includes('c1'))
        .map((a) => `授業割り当て ${a.id} が、存在しないクラス c1 を指しています。`),
      '授業割り当て aX が、存在しないクラス cX を指しています。',
      '時間割のコマ（火 2限） が、存在しない授業割り当て gone を指しています。',
    ]);
    expect(result.payload.store.assignments.at(-1)).toMatchObject({ id: 'aX', teacherIds: [] });
    expect(result.summary).toMatchObject({ restoredOwnData: true, classes: 1, assignments: 4 });
  });

  it('passes validation errors on and puts validation warnings first', () => {
    const refuse: ExchangeValidator = () => ({ ok: false, errors: ['JSON として読めません。'] });
    expect(importExchangeText('x', refuse)).toEqual({ ok: false, errors: ['JSON として読めません。'] });

    const warn: ExchangeValidator = (text) => ({
      ...(acceptAll(text) as { ok: true; file: ExchangeFile }),
      warnings: ['検証の注意'],
    });
    const file = foreignFile({ classes: [{ id: 'k9', grade: null, code: '1', label: 'x' }] });
    expect(accepted(importExchangeText(JSON.stringify(file), warn)).warnings).toEqual([
      '検証の注意',
      '学年の無いクラス 1 件を読み飛ばしました。',
    ]);
  });

  it('answers a message instead of throwing on an accepted file it cannot map', () => {
    const broken: ExchangeValidator = () => ({
      ok: true,
      file: { extensions: {} } as ExchangeFile,
      warnings: [],
    });
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(importExchangeText('{}', broken)).toEqual({
      ok: false,
      errors: ['ファイルの中身を取り込めませんでした。ファイルが壊れていないか確かめてください。'],
    });
    vi.restoreAllMocks();
  });
});

describe('importChosenFile', () => {
  it('refuses a file over 30 MB before reading it', async () => {
    const file = { size: 31_457_281, text: vi.fn() } as unknown as Blob;
    expect(await importChosenFile(file, acceptAll)).toEqual({
      ok: false,
      errors: ['ファイルが大きすぎます（10MB を超えています）。'],
    });
    expect((file as unknown as { text: ReturnType<typeof vi.fn> }).text).not.toHaveBeenCalled();
  });

  it('reports a file that cannot be read', async () => {
    const file = { size: 10, text: () => Promise.reject(new Error('gone')) } as unknown as Blob;
    expect(await importChosenFile(file, acceptAll)).toEqual({
      ok: false,
      errors: ['ファイルを開けませんでした。もう一度選び直してください。'],
    });
  });

  it('imports a readable file', async () => {
    const blob = new Blob([JSON.stringify(foreignFile())], { type: 'application/json' });
    expect(accepted(await importChosenFile(blob, acceptAll)).summary.schoolName).toBe('西高校');
  });
});

describe("importExchangeFile, rebuilding another application's file", () => {
  it('maps the neutral lists into a new project', () => {
    const { store, warnings, summary, otherExtensions } = importExchangeFile(
      foreignFile({
        name: '  ',
        blocks: [
          { teacherId: 'tA', day: 'mon', period: 1 },
          { teacherId: 'tA', day: 'mon', period: 1 },
          { teacherId: 'tA', day: 'sat', period: 2 },
        ],
        extensions: { 'other-app': { theirs: true } },
      }),
    );
    expect(warnings).toEqual([]);
    expect(otherExtensions).toEqual({ 'other-app': { theirs: true } });
    expect(store.settings).toEqual({
      schoolName: '新規高校',
      grades: 2,
      periodsPerDay: { mon: 6, tue: 6, wed: 0, thu: 0, fri: 0, sat: 4, sun: 0 },
      generationOptions: { balanceWeeklyLoad: true },
    });
    expect(store.subjects).toEqual([
      { id: 'math', category: '数学', name: '数学', shortName: '数', requiresSpecialRoom: false },
      {
        id: 'eng',
        category: '未分類',
        name: 'English Communication',
        shortName: 'Engl',
        requiresSpecialRoom: false,
      },
      {
        id: 'sci',
        category: '未分類',
        name: '𠮷野家の科学',
        shortName: '𠮷野家の',
        requiresSpecialRoom: false,
      },
    ]);
    expect(store.teachers[0]).toEqual({
      id: 'tA',
      name: '甲 一郎',
      subjectIds: [],
      unavailableSlots: [
        { day: 'mon', period: 1 },
        { day: 'sat', period: 2 },
      ],
      maxConsecutiveLessons: 3,
    });
    expect(store.rooms).toEqual([
      { id: 'room1', name: '第1教室', type: 'normal' },
      { id: 'room2', name: '第2教室', type: 'normal' },
    ]);
    expect(store.coursePrograms).toEqual([]);
    expect(summary).toMatchObject({
      schoolName: '新規高校',
      exportedBy: 'other-app',
      restoredOwnData: false,
      placedLessons: 0,
    });
  });

  it.each([
    { codes: ['2', '02', 'x'], want: [2, 1, 3] },
    { codes: [' 4 ', '0', '1'], want: [4, 2, 1] },
    { codes: ['２', '-1', '1.0'], want: [1, 2, 3] },
  ])('numbers classes with codes $codes as $want', ({ codes, want }) => {
    const { store } = importExchangeFile(
      foreignFile({ classes: codes.map((code, i) => ({ id: `k${i}`, grade: 1, code, label: `c${i}` })) }),
    );
    expect(store.classes.map((c) => c.classNum)).toEqual(want);
  });

  it('makes one assignment per combination, counting its lessons', () => {
    const { store } = importExchangeFile(
      foreignFile({
        lessons: [
          lesson('mon', 1),
          lesson('mon', 2, { teacherIds: ['tB', 'tA', 'tB'], roomIds: ['room2', 'room1'] }),
          lesson('tue', 1),
          lesson('tue', 2, { teacherIds: ['tA', 'tB'], roomIds: ['room1', 'room2'] }),
          lesson('tue', 3),
        ],
      }),
    );
    expect(store.assignments).toEqual([
      expect.objectContaining({
        classIds: ['k1'],
        subjectId: 'math',
        teacherIds: ['tA'],
        roomId: 'room1',
        weeklyPeriods: 3,
        fixedSlots: [],
        avoidSameDay: false,
      }),
      expect.objectContaining({
        teacherIds: ['tB', 'tA'],
        roomId: 'room2',
        roomIds: ['room2', 'room1'],
        weeklyPeriods: 2,
      }),
    ]);
    expect(store.assignments[0]).not.toHaveProperty('roomIds');
    expect(store.assignments[0]!.id).toMatch(/^assignment-/);
    expect(
      store.timetable.filter((c) => c.assignmentId === store.assignments[0]!.id).map((c) => c.slot),
    ).toEqual([
      { day: 'mon', period: 1 },
      { day: 'tue', period: 1 },
      { day: 'tue', period: 3 },
    ]);
  });

  it("puts lessons without rooms in the class's home room, made once", () => {
    const { store, warnings } = importExchangeFile(
      foreignFile({
        lessons: [
          lesson('mon', 1, { roomIds: [], classIds: ['k1', 'k2'] }),
          lesson('mon', 2, { roomIds: [], classIds: ['k1'], subjectId: 'eng' }),
          lesson('mon', 3, { roomIds: [], classIds: ['k2'] }),
        ],
        rooms: [{ id: 'room1', name: '2-1教室' }],
      }),
    );
    expect(warnings).toEqual([]);
    const homeOfK1 = store.rooms.find((r) => r.name === '2-3教室')!;
    expect(homeOfK1).toEqual({ id: expect.stringMatching(/^room-/), name: '2-3教室', type: 'normal' });
    expect(store.rooms).toHaveLength(2);
    expect(store.assignments.map((a) => a.roomId)).toEqual([homeOfK1.id, homeOfK1.id, 'room1']);
  });

  it('skips classes without a grade and lessons left with neither class nor room', () => {
    const { store, warnings } = importExchangeFile(
      foreignFile({
        classes: [
          { id: 'k1', grade: 2, code: '3', label: '2-3' },
          { id: 'kx', grade: null, code: '', label: '通級' },
        ],
        lessons: [
          lesson('mon', 1, { classIds: ['kx'], roomIds: [] }),
          lesson('mon', 2, { classIds: ['kx'], roomIds: ['room2'] }),
          lesson('mon', 3, { classIds: [], roomIds: [], subjectId: null }),
        ],
      }),
    );
    expect(store.classes.map((c) => c.id)).toEqual(['k1']);
    expect(store.assignments).toEqual([
      expect.objectContaining({ classIds: [], roomId: 'room2', weeklyPeriods: 1 }),
    ]);
    expect(store.subjects.some((s) => s.name === '科目なし')).toBe(false);
    expect(warnings).toEqual([
      '学年の無いクラス 1 件を読み飛ばしました。',
      'クラスも教室も無い授業 2 件を読み飛ばしました。',
    ]);
  });

  it('gives lessons without a subject one shared subject', () => {
    const { store, warnings } = importExchangeFile(
      foreignFile({
        lessons: [
          lesson('mon', 1, { subjectId: null }),
          lesson('mon', 2, { subjectId: null, teacherIds: ['tB'] }),
        ],
      }),
    );
    const none = store.subjects.filter((s) => s.name === '科目なし');
    expect(none).toEqual([
      {
        id: expect.stringMatching(/^subject-/),
        category: '未分類',
        name: '科目なし',
        shortName: '科目なし',
        requiresSpecialRoom: false,
      },
    ]);
    expect(store.assignments.map((a) => a.subjectId)).toEqual([none[0]!.id, none[0]!.id]);
    expect(warnings).toEqual(['科目の無い授業 2 件は、「科目なし」という科目にして読み込みました。']);
  });

  const linkedPair = (secondSlots: [ExchangeLesson['day'], number][]) => [
    lesson('mon', 3, { linkId: 'X' }),
    lesson('mon', 3, { linkId: 'X', classIds: ['k2'], teacherIds: ['tB'], roomIds: ['room2'] }),
    lesson(secondSlots[0]![0], secondSlots[0]![1], { linkId: 'Y' }),
    lesson(secondSlots[1]![0], secondSlots[1]![1], {
      linkId: 'Y',
      classIds: ['k2'],
      teacherIds: ['tB'],
      roomIds: ['room2'],
    }),
    lesson('tue', 6, { linkId: 'alone', subjectId: 'eng' }),
  ];

  it('forms a linked group from lessons that always sit together', () => {
    const { store, warnings } = importExchangeFile(
      foreignFile({
        lessons: linkedPair([
          ['tue', 1],
          ['tue', 1],
        ]),
      }),
    );
    expect(store.assignments.map((a) => a.linkGroup)).toEqual(['組1', '組1', undefined]);
    expect(warnings).toEqual(['同時展開の授業を、同時に動かす組 1 組として読み込みました。']);
  });

  it('leaves linked lessons apart when they also sit in different slots', () => {
    const { store, warnings } = importExchangeFile(
      foreignFile({
        lessons: linkedPair([
          ['tue', 1],
          ['tue', 2],
        ]),
      }),
    );
    expect(store.assignments.some((a) => a.linkGroup)).toBe(false);
    expect(warnings).toEqual([
      '同時展開の授業 4 件は、一緒のコマと別々のコマが混じっているので、組にせず別々の授業として読み込みました。重なりは衝突として表示されます。',
    ]);
  });

  it('numbers several groups in the order their assignments were made, through chained links', () => {
    const { store, warnings } = importExchangeFile(
      foreignFile({
        lessons: [
          lesson('mon', 1, { linkId: 'A', subjectId: 'eng' }),
          lesson('mon', 1, { linkId: 'A', subjectId: 'eng', classIds: ['k2'], roomIds: ['room2'] }),
          lesson('tue', 1, { linkId: 'B' }),
          lesson('tue', 1, { linkId: 'B', classIds: ['k2'], roomIds: ['room2'] }),
          lesson('tue', 1, { linkId: 'C', classIds: ['k2'], roomIds: ['room2'] }),
          lesson('tue', 1, { linkId: 'C', subjectId: 'sci', roomIds: [] }),
        ],
      }),
    );
    expect(store.assignments.map((a) => a.linkGroup)).toEqual(['組1', '組1', '組2', '組2', '組2']);
    expect(warnings).toEqual(['同時展開の授業を、同時に動かす組 2 組として読み込みました。']);
  });
});

describe('importExchangeFile, borrowing from our own record in a file another application edited', () => {
  function editedFile() {
    const school = smallSchool();
    const file = buildExchangeFile(school, now, {});
    // The other application renames a class, renumbers room and subject ids and drops short names.
    file.exportedBy = 'other-app';
    file.classes = [
      { id: 'new-c1', grade: 1, code: '1', label: 'A組' },
      { id: 'c2', grade: 1, code: '9', label: 'B組' },
    ];
    file.rooms = file.rooms.map((r) => (r.id === 'r3' ? { id: 'gym', name: r.name } : r));
    file.subjects = file.subjects.map((s) => (s.id === 's2' ? { id: 'pe', name: s.name } : s));
    file.lessons = file.lessons.map((l) => ({
      ...l,
      classIds: l.classIds.map((id) => (id === 'c1' ? 'new-c1' : id)),
      roomIds: l.roomIds.map((id) => (id === 'r3' ? 'gym' : id)),
      subjectId: l.subjectId === 's2' ? 'pe' : l.subjectId,
    }));
    return { school, file };
  }

  it("keeps labels, course programs, teachers' details, rules and room kinds", () => {
    const { file } = editedFile();
    const { store, summary, warnings } = importExchangeFile(file);
    expect(summary.restoredOwnData).toBe(false);

    // new-c1 matches 1-1 by grade and number; c2 matches by id.
    expect(store.classes).toEqual([
      { id: 'new-c1', grade: 1, classNum: 1, label: '1-1', courseProgramId: 'p1' },
      { id: 'c2', grade: 1, classNum: 9, label: '1-2', courseProgramId: 'p1' },
    ]);
    expect(store.rooms.map((r) => [r.id, r.type])).toEqual([
      ['r1', 'normal'],
      ['r2', 'normal'],
      ['gym', 'special'],
    ]);
    expect(store.subjects[1]).toEqual({
      id: 'pe',
      category: '保健体育',
      name: '体育',
      shortName: '体育',
      requiresSpecialRoom: true,
      defaultRoomId: 'gym',
    });
    expect(store.teachers[0]).toEqual({
      id: 't1',
      name: '青木 和也',
      subject: '数学',
      subjectIds: ['s1'],
      unavailableSlots: [{ day: 'mon', period: 1 }],
      maxConsecutiveLessons: 2,
      homeroomClassId: 'new-c1',
      committee: '教務',
      yearsOfService: 12,
    });
    expect(store.teachers[1]).toMatchObject({ subjectIds: ['pe'], maxConsecutiveLessons: 3 });
    expect(store.teachers[1]).not.toHaveProperty('committee');
    expect(store.coursePrograms).toEqual([
      { id: 'p1', name: '普通科（1年）', subjectHours: { s1: 3, pe: 2 } },
    ]);
    expect(store.settings.subjectGroups).toEqual([
      { id: 'g1', name: '理数', subjectIds: ['s1'], categories: ['理科'] },
    ]);
    expect(store.settings.adjacencyRules).toHaveLength(1);
    expect(store.settings.periodsPerDay).toEqual({ mon: 6, tue: 6, wed: 6, thu: 6, fri: 5, sat: 0, sun: 0 });

    // The 組1 pair met at tue 1 but also sat apart: rebuilt as separate lessons.
    expect(store.assignments).toHaveLength(3);
    expect(warnings).toEqual([
      '同時展開の授業 4 件は、一緒のコマと別々のコマが混じっているので、組にせず別々の授業として読み込みました。重なりは衝突として表示されます。',
    ]);
  });

  it('ignores an own entry that is not a whole record', () => {
    const { file } = editedFile();
    (file.extensions.zorvan as { store: Store }).store.timetable = 'lost' as never;
    const { store, otherExtensions } = importExchangeFile(file);
    expect(store.classes[0]!.label).toBe('A組');
    expect(store.coursePrograms).toEqual([]);
    expect(otherExtensions).toEqual({});
  });

  it('rebuilds a file marked as ours that has no own record', () => {
    const { file } = editedFile();
    file.exportedBy = 'zorvan';
    file.extensions = { zorvan: 'nothing here' };
    const { summary, store } = importExchangeFile(file);
    expect(summary.restoredOwnData).toBe(false);
    expect(store.classes.map((c) => c.label)).toEqual(['A組', 'B組']);
  });
});
