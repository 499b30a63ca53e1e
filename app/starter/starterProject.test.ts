import { describe, expect, it } from 'vitest';
import type { Store } from '../store/types';
import type { StartOptions } from './startOptions';
import { buildStarterProject, deriveStarterProject } from './starterProject';
import { highSchool, juniorHigh } from './testTables';

const options = (overrides: Partial<StartOptions> = {}): StartOptions => ({
  schoolName: '  ',
  classCounts: {},
  periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0 },
  lhrPerWeek: 1,
  teacherLoad: 16,
  ...overrides,
});

/** Readable views of a built project. */
function views(store: Store) {
  const className = new Map(store.classes.map((c) => [c.id, c.label]));
  const subject = new Map(store.subjects.map((s) => [s.id, s.name]));
  const teacher = new Map(store.teachers.map((t) => [t.id, t.name]));
  const room = new Map(store.rooms.map((r) => [r.id, r.name]));
  const lessons = store.assignments.map((a) => ({
    class: className.get(a.classIds[0]),
    subject: subject.get(a.subjectId),
    teacher: teacher.get(a.teacherIds[0]),
    room: room.get(a.roomId),
    weekly: a.weeklyPeriods,
    link: a.linkGroup,
    avoidSameDay: a.avoidSameDay,
  }));
  return {
    lessons,
    lesson: (cls: string, name: string) => lessons.find((l) => l.class === cls && l.subject === name)!,
  };
}

describe('the starter project', () => {
  it('links an elective group per class, with its own teachers and an elective room for the second choice', () => {
    const doc = highSchool({
      columns: [1, 2],
      rows: [
        ['数学', '数学A', [0, 'ア2']],
        ['外国語', '論理・表現I', [0, 'ア2']],
        ['数学', '数学I', [3, 0]],
      ],
    });
    const { store, report } = buildStarterProject(doc, options({ classCounts: { 'doc-col1': 2 } }));
    const { lesson } = views(store);
    expect(lesson('2-1', '数学A')).toMatchObject({ link: '2-1 ア', room: '2-1教室' });
    expect(lesson('2-1', '論理・表現I')).toMatchObject({ link: '2-1 ア', room: '選択教室1' });
    expect(lesson('2-2', '論理・表現I')).toMatchObject({ link: '2-2 ア', room: '選択教室1' });
    expect(lesson('2-1', '数学A').teacher).not.toBe(lesson('2-1', '論理・表現I').teacher);
    expect(report.columns[1].weeklyTotal).toBe(2 + 1);
    expect(report).toMatchObject({
      groupCount: 1,
      linkGroupCount: 2,
      electiveRooms: { count: 1, weeklyUse: 4 },
    });
    expect(store.rooms.find((r) => r.name === '選択教室1')?.type).toBe('normal');
  });

  it('sizes special rooms to 80 % of the week and to the lessons held at once', () => {
    const doc = highSchool({
      columns: [1, 2],
      rows: [
        ['保健体育', '体育', [3, 0]],
        ['芸術', '音楽I', [2, 0]],
        ['工業', '機械実習', [0, 'ア3']],
        ['工業', '電気実習', [0, 'ア3']],
      ],
    });
    const { store, report } = buildStarterProject(doc, options({ classCounts: { 'doc-col0': 9 } }));
    expect(report.specialRooms).toEqual([
      { kind: '体育館', count: 2, weeklyUse: 27 },
      { kind: '音楽室', count: 1, weeklyUse: 18 },
      { kind: '機械実習室', count: 1, weeklyUse: 3 },
      { kind: '電気実習室', count: 1, weeklyUse: 3 },
    ]);
    expect(store.rooms.filter((r) => r.type === 'special').map((r) => r.name)).toEqual([
      '体育館1',
      '体育館2',
      '音楽室',
      '機械実習室',
      '電気実習室',
    ]);
    // The lessons go to the least used room: five classes to the first, four to the second.
    const uses = views(store)
      .lessons.filter((l) => l.subject === '体育')
      .map((l) => l.room);
    expect(uses).toEqual([
      '体育館1',
      '体育館2',
      '体育館1',
      '体育館2',
      '体育館1',
      '体育館2',
      '体育館1',
      '体育館2',
      '体育館1',
    ]);
    const pe = store.subjects.find((s) => s.name === '体育')!;
    expect(pe).toMatchObject({
      requiresSpecialRoom: true,
      defaultRoomId: store.rooms.find((r) => r.name === '体育館1')!.id,
    });
    expect(store.subjects.find((s) => s.name === 'LHR')).toMatchObject({
      requiresSpecialRoom: false,
      shortName: 'LHR',
    });
  });

  it('numbers classes on within a grade and gives every column its course program', () => {
    const doc = highSchool({
      columns: [
        [2, '普通科'],
        [1, '普通科'],
        [1, '商業科'],
        [3, '普通科'],
      ],
      rows: [['国語', '現代の国語', [2, 2, 2, 2]]],
    });
    const { store } = buildStarterProject(doc, options({ classCounts: { 'doc-col1': 2, 'doc-col3': 0 } }));
    const programOf = new Map(store.coursePrograms.map((p) => [p.id, p.name]));
    expect(
      store.classes.map((c) => [c.label, c.grade, c.classNum, programOf.get(c.courseProgramId!)]),
    ).toEqual([
      ['1-1', 1, 1, '1年 普通科'],
      ['1-2', 1, 2, '1年 普通科'],
      ['1-3', 1, 3, '1年 商業科'],
      ['2-1', 2, 1, '2年 普通科'],
    ]);
    expect(store.coursePrograms.map((p) => p.name)).toEqual([
      '2年 普通科',
      '1年 普通科',
      '1年 商業科',
      '3年 普通科',
    ]);
    expect(store.rooms.filter((r) => r.type === 'normal').map((r) => r.name)).toEqual([
      '1-1教室',
      '1-2教室',
      '1-3教室',
      '2-1教室',
    ]);
    expect(store.settings).toEqual({
      schoolName: 'わたしの学校',
      grades: 3,
      periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 },
      generationOptions: { balanceWeeklyLoad: true },
    });
  });

  it('makes placeholder teachers per category to the target load, the lessons to the least loaded', () => {
    const doc = highSchool({
      columns: [1],
      rows: [
        ['数学', '数学I', [4]],
        ['数学', '数学A', [3]],
        ['国語', '現代の国語', [2]],
      ],
      special: [['総合的な探究の時間', [1]]],
    });
    const { store, report } = buildStarterProject(
      doc,
      options({ classCounts: { 'doc-col0': 3 }, teacherLoad: 10 }),
    );
    // 数学: 21 periods at 10 a teacher → 3 teachers; 国語: 6 → 1.
    expect(store.teachers.map((t) => [t.name, t.subject])).toEqual([
      ['数学1', '数学'],
      ['数学2', '数学'],
      ['数学3', '数学'],
      ['国語1', '国語'],
    ]);
    const { lessons } = views(store);
    expect(lessons.filter((l) => l.subject?.startsWith('数学')).map((l) => l.teacher)).toEqual([
      '数学1',
      '数学2',
      '数学3',
      '数学2',
      '数学1',
      '数学3',
    ]);
    // Homeroom teachers: of those who teach the class, the least loaded (the first on ties: 数学2 and
    // 国語1 both have 6); the homeroom lessons go to them.
    const homeroom = (label: string) =>
      store.teachers.find((t) => t.homeroomClassId === store.classes.find((c) => c.label === label)!.id)
        ?.name;
    expect(['1-1', '1-2', '1-3'].map(homeroom)).toEqual(['数学2', '国語1', '数学3']);
    expect(
      lessons.filter((l) => l.subject === '総合的な探究の時間' || l.subject === 'LHR').map((l) => l.teacher),
    ).toEqual(['数学2', '数学2', '国語1', '国語1', '数学3', '数学3']);
    const subjectName = new Map(store.subjects.map((s) => [s.id, s.name]));
    expect(
      store.teachers.find((t) => t.name === '数学2')!.subjectIds.map((id) => subjectName.get(id)),
    ).toEqual(['数学A', '総合的な探究の時間', 'LHR']);
    expect(report).toMatchObject({ teacherCount: 4, extraHomeroomTeachers: 0, teacherLoadTarget: 10 });
    expect([report.teacherLoadMin, report.teacherLoadMax]).toEqual([8, 9]);
    expect(lessons.map((l) => [l.weekly, l.avoidSameDay]).slice(0, 4)).toEqual([
      [4, true],
      [3, true],
      [2, true],
      [1, false],
    ]);
  });

  it('adds homeroom teachers when there are not enough teachers for the classes', () => {
    const doc = highSchool({ columns: [1], rows: [['数学', '数学I', [4]]] });
    const { store, report } = buildStarterProject(
      doc,
      options({ classCounts: { 'doc-col0': 4 }, teacherLoad: 60 }),
    );
    expect(store.teachers.map((t) => [t.name, t.subject, t.homeroomClassId !== undefined])).toEqual([
      ['数学1', '数学', true],
      ['担任1', '担任', true],
      ['担任2', '担任', true],
      ['担任3', '担任', true],
    ]);
    expect(views(store).lesson('1-4', 'LHR').teacher).toBe('担任3');
    expect(report.extraHomeroomTeachers).toBe(3);
  });

  it('makes no lesson of a subject that rounds to 0 periods, and a spread week only up to its days', () => {
    const jh = juniorHigh([
      ['音楽', '', [45, 17, 35]],
      ['国語', '', [140, 140, 105]],
    ]);
    const { store } = buildStarterProject(jh, options({ periodsPerDay: { mon: 6, tue: 6, wed: 6 } }));
    const { lessons } = views(store);
    expect(
      lessons.filter((l) => l.class === '2-1').map((l) => [l.subject, l.weekly, l.avoidSameDay]),
    ).toEqual([
      ['国語', 4, false],
      ['学級活動', 1, false],
    ]);
    expect(store.subjects.map((s) => [s.name, s.shortName])).toEqual([
      ['音楽', '音楽'],
      ['国語', '国語'],
      ['学級活動', '学活'],
    ]);
  });

  it('gives equal projects for equal input, apart from the ids', () => {
    const doc = highSchool({
      columns: [1, 2],
      rows: [
        ['数学', '数学A', [2, 'ア2']],
        ['外国語', '論理・表現I', [0, 'ア2']],
        ['保健体育', '体育', [3, 2]],
      ],
    });
    const strip = (store: Store) => JSON.stringify(store).replace(/"[a-z]+-[0-9a-f-]{36}"/g, '"id"');
    const built = () => buildStarterProject(doc, options({ classCounts: { 'doc-col0': 3 } }));
    const [a, b] = [built(), built()];
    expect(strip(a.store)).toBe(strip(b.store));
    expect(a.report).toEqual(b.report);
  });
});

describe('a starter project larger than any school', () => {
  const columns = (n: number) => Array.from({ length: n }, (_, i) => 1 + (i % 3));
  const thirtyEach = (n: number) => Object.fromEntries(columns(n).map((_, i) => [`doc-col${i}`, 30]));
  const subjects = (n: number, units: number): [string, string, number[]][] =>
    Array.from({ length: n }, (_, i) => ['国語', `科目${i}`, Array(7).fill(units)]);

  it.each<[string, Parameters<typeof highSchool>[0], Partial<StartOptions>, RegExp]>([
    [
      'classes',
      { columns: columns(5), rows: subjects(1, 2) },
      { classCounts: thirtyEach(5) },
      /^学級が 150 になります。作れるのは 120 学級までです。/,
    ],
    [
      'lessons',
      { columns: columns(4), rows: subjects(50, 1) },
      { classCounts: thirtyEach(4) },
      /^授業が 6120 件になります。作れるのは 6000 件までです。/,
    ],
    [
      'rooms, in a week of one period',
      { columns: columns(1), rows: [['理科', '物理', [99]]] },
      { classCounts: thirtyEach(1), periodsPerDay: { mon: 1 } },
      /^教室が 3000 室になります。作れるのは 600 室までです。/,
    ],
    [
      'placeholder teachers',
      { columns: columns(1), rows: [['国語', '国語', [99]]] },
      { classCounts: thirtyEach(1), teacherLoad: 1 },
      /^仮の教員が 2970 人になります。作れるのは 600 人までです。「教員1人あたりの持ちコマ数の目安」を増やすか/,
    ],
  ])('is refused before it is made: %s', (_, spec, overrides, message) => {
    const derived = deriveStarterProject(highSchool(spec), options(overrides));
    expect(derived.built).toBeNull();
    expect(derived.tooLarge).toMatch(message);
    // The page still shows every column, so that the school can make it smaller.
    expect(derived.plan.columns).toHaveLength(spec.columns.length);
  });

  it('is made at the bounds', () => {
    const derived = deriveStarterProject(
      highSchool({ columns: columns(1), rows: [['国語', '国語', [99]]] }),
      options({ classCounts: thirtyEach(1), teacherLoad: 5 }),
    );
    expect(derived.tooLarge).toBeNull();
    expect(derived.built?.report.teacherCount).toBe(594);
  });
});
