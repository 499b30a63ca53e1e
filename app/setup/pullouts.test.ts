import { describe, expect, it } from 'vitest';
import { cell, cells, lesson, tinyProject } from '../evaluation/testProject';
import type { Assignment } from '../store/types';
import {
  dropPulloutRule,
  newPulloutForm,
  pulloutFormFrom,
  pulloutFormProblems,
  pulloutRuleLine,
  removePullout,
  savePullout,
  sourceSubjects,
  sourceSumText,
  trimPlacedEntries,
  withGatheringClass,
  type PulloutForm,
} from './pullouts';

let n = 0;
const makeId = (prefix: string) => `${prefix}-${++n}`;

const pullout = (extra: Partial<Assignment> = {}): Assignment =>
  lesson('p', {
    classIds: ['c2'],
    subjectId: 'jp',
    weeklyPeriods: 5,
    pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }],
    ...extra,
  });

const base = () =>
  tinyProject({
    assignments: [
      lesson('m1', { weeklyPeriods: 3 }),
      lesson('m2', { weeklyPeriods: 2, subjectId: 'jp' }),
      lesson('pe', { classIds: ['c1', 'c2'], subjectId: 'pe', weeklyPeriods: 2 }),
    ],
  });

describe('the pull-out form', () => {
  it('offers a source class the subjects of its own lessons with their weekly sums, pull-outs left out', () => {
    const project = { ...base(), assignments: [...base().assignments, pullout({ classIds: ['c1'] })] };
    expect(sourceSubjects(project, 'c1').map((s) => s.label)).toEqual([
      '数学I（週3コマ）',
      '国語（週2コマ）',
      '体育（週2コマ）',
    ]);
    const source = { classId: 'c1', subjectIds: ['math', 'pe'] };
    expect(sourceSumText(project, source, '6')).toBe(
      '選んだ科目の授業は、合わせて週5コマです。取り出しの週6コマに足りません。',
    );
    expect(sourceSumText(project, source, '5')).toBe('選んだ科目の授業は、合わせて週5コマです。');
  });

  it.each<[string, Partial<PulloutForm>, string[]]>([
    ['a new form', {}, ['集まるクラスの名前を入れてください。', '対象のクラスを1つ以上足してください。']],
    [
      'no subject name',
      {
        classId: 'c2',
        subjectId: '',
        newSubjectName: ' ',
        sources: [{ classId: 'c1', subjectIds: ['math'] }],
      },
      ['科目の名前を入れてください。'],
    ],
    [
      'an empty weekly count',
      { classId: 'c2', weeklyText: '', sources: [{ classId: 'c1', subjectIds: ['math'] }] },
      ['週コマ数は 1 以上にしてください。'],
    ],
    [
      'more than the week',
      { classId: 'c2', weeklyText: '１６', sources: [{ classId: 'c1', subjectIds: ['math'] }] },
      ['週コマ数は、1週間のコマ数（15）までです。'],
    ],
    [
      'a source without subjects',
      { classId: 'c2', sources: [{ classId: 'c1', subjectIds: [] }] },
      ['1-1 の抜けてよい科目を、1つ以上選んでください。'],
    ],
  ])('checks %s', (_name, patch, problems) => {
    const project = base();
    expect(pulloutFormProblems(project, { ...newPulloutForm(project), ...patch })).toEqual(problems);
  });

  it('takes the gathering class out of the sources, and describes the rule it will save', () => {
    const project = base();
    const form = {
      ...newPulloutForm(project),
      sources: [
        { classId: 'c1', subjectIds: ['math', 'jp'] },
        { classId: 'c2', subjectIds: [] },
      ],
    };
    const chosen = withGatheringClass(form, 'c2');
    expect(chosen.sources.map((s) => s.classId)).toEqual(['c1']);
    expect(pulloutRuleLine(project, chosen)).toBe(
      '保存する決まり: 週2コマ。置くコマでは、1-1（数学I・国語） になっていること。',
    );
  });

  it('loads a stored pull-out: first two teachers, the others kept, sources of classes that exist', () => {
    const project = base();
    const stored = pullout({
      teacherIds: ['t1', 't2', 't3'],
      roomId: 'gym',
      pulloutSources: [
        { classId: 'gone', subjectIds: ['math'] },
        { classId: 'c1', subjectIds: ['math'] },
      ],
    });
    expect(pulloutFormFrom(project, stored)).toMatchObject({
      classId: 'c2',
      subjectId: 'jp',
      teacherId: 't1',
      secondTeacherId: 't2',
      otherTeacherIds: ['t3'],
      roomId: 'gym',
      weeklyText: '5',
      sources: [{ classId: 'c1', subjectIds: ['math'] }],
    });
  });
});

describe('saving a pull-out', () => {
  it('creates the gathering class after the grade’s last number, and a subject unless one has the name', () => {
    const project = { ...base(), timetable: [] };
    const form: PulloutForm = {
      ...newPulloutForm(project),
      newClassName: ' ひまわり学級 ',
      newClassGrade: 1.7,
      newSubjectName: '自立活動の時間',
      teacherId: 't3',
      secondTeacherId: 't3',
      weeklyText: '3',
      sources: [{ classId: 'c1', subjectIds: ['math'] }],
    };
    const saved = savePullout(project, form, makeId);
    const gathering = saved.classes.at(-1)!;
    expect(gathering).toMatchObject({ grade: 1, classNum: 3, label: 'ひまわり学級' });
    expect(saved.subjects.at(-1)).toMatchObject({
      category: '特別支援',
      name: '自立活動の時間',
      shortName: '自立活動',
      requiresSpecialRoom: false,
    });
    expect(saved.assignments.at(-1)).toMatchObject({
      id: saved.id,
      classIds: [gathering.id],
      teacherIds: ['t3'],
      weeklyPeriods: 3,
      avoidSameDay: false,
      pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }],
    });
    const again = savePullout(project, { ...form, newSubjectName: '国語' }, makeId);
    expect(again.subjects).toHaveLength(project.subjects.length);
    expect(again.assignments.at(-1)!.subjectId).toBe('jp');
  });

  it('cuts the timetable to the weekly count: fixed entries first, then the earliest', () => {
    const p = pullout({
      fixedSlots: [
        { day: 'wed', period: 5 },
        { day: 'wed', period: 4 },
        { day: 'tue', period: 2 },
        { day: 'mon', period: 1 },
      ],
    });
    const timetable = [
      ...cells('p', 'wed', 5, 4),
      cell('m1', 'mon', 1),
      ...cells('p', 'tue', 3, 1),
      cell('p', 'mon', 2),
    ];
    const project = { ...base(), assignments: [...base().assignments, p], timetable };
    const form = { ...pulloutFormFrom(project, p), weeklyText: '3' };
    const saved = savePullout(project, form, makeId);
    const stored = saved.assignments.find((a) => a.id === 'p')!;
    expect(stored.fixedSlots).toEqual([
      { day: 'wed', period: 5 },
      { day: 'wed', period: 4 },
      { day: 'tue', period: 2 },
    ]);
    expect(saved.timetable).toEqual([...cells('p', 'wed', 5, 4), cell('m1', 'mon', 1), cell('p', 'mon', 2)]);
    // Nothing is cut while the entries do not exceed the count.
    expect(trimPlacedEntries(timetable, { ...stored, weeklyPeriods: 5 })).toEqual(timetable);
  });

  it('keeps the rooms while the room field is unchanged, and sets them anew when it changed', () => {
    const p = pullout({ roomId: 'r1', roomIds: ['r1', 'gym'] });
    const project = { ...base(), assignments: [p], timetable: [] };
    const form = pulloutFormFrom(project, p);
    expect(savePullout(project, form, makeId).assignments[0]).toMatchObject({
      roomId: 'r1',
      roomIds: ['r1', 'gym'],
    });
    expect(savePullout(project, { ...form, roomId: '' }, makeId).assignments[0]).toMatchObject({
      roomId: '',
      roomIds: [],
    });
    const moved = savePullout(project, { ...form, roomId: 'gym' }, makeId).assignments[0];
    expect(moved.roomId).toBe('gym');
    expect(moved.roomIds).toBeUndefined();
  });
});

describe('removing a pull-out', () => {
  const p = pullout();
  const project = {
    ...base(),
    assignments: [p, lesson('m1')],
    timetable: [cell('p', 'mon', 1), cell('m1', 'mon', 2)],
  };
  it('as a whole takes its placed entries with it', () => {
    const removed = removePullout(project, 'p');
    expect(removed.assignments.map((a) => a.id)).toEqual(['m1']);
    expect(removed.timetable).toEqual([cell('m1', 'mon', 2)]);
  });
  it('as a rule only leaves an ordinary lesson in place', () => {
    const dropped = dropPulloutRule(project, 'p');
    expect(dropped.assignments[0]).toEqual(
      lesson('p', { classIds: ['c2'], subjectId: 'jp', weeklyPeriods: 5 }),
    );
    expect(dropped.timetable).toEqual(project.timetable);
  });
});
