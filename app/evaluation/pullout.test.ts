import { describe, expect, it } from 'vitest';
import type { Assignment, NormalizedStore } from '../store/types';
import { pulloutCapacity, pulloutDiagnostics, pulloutHits, pulloutSourceText } from './pullout';
import { indexProject } from './project';
import { cell, cells, lesson, tinyProject } from './testProject';

// A third class gathers the pull-outs; 1-1 and 1-2 are the usual source classes.
function schoolWith(assignments: Assignment[]): NormalizedStore {
  const base = tinyProject();
  return tinyProject({
    classes: [...base.classes, { id: 'c3', grade: 1, classNum: 3, label: '1-3' }],
    assignments,
  });
}

const pullout = (extra: Partial<Assignment>) =>
  lesson('po', { classIds: ['c3'], subjectId: 'jp', teacherIds: ['t3'], weeklyPeriods: 2, ...extra });

describe('pulloutHits', () => {
  const project = schoolWith([
    pullout({
      pulloutSources: [
        { classId: 'c2', subjectIds: ['math', 'jp'] },
        { classId: 'gone', subjectIds: ['math'] },
      ],
    }),
    lesson('m2', { classIds: ['c2'] }),
    lesson('j2', { classIds: ['c2'], subjectId: 'jp', teacherIds: ['t2'] }),
    lesson('p2', { classIds: ['c2'], subjectId: 'pe', teacherIds: ['t2'] }),
  ]);

  it('accepts a slot whose source lessons are all allowed and reports empty and wrong slots', () => {
    const result = pulloutHits(project, [
      ...cells('po', 'tue', 1),
      ...cells('po', 'mon', 3, 2, 1),
      cell('po', 'mon', 1),
      cell('m2', 'mon', 1),
      cell('p2', 'mon', 3),
      cell('j2', 'mon', 3),
      cell('m2', 'tue', 1),
      cell('j2', 'tue', 1),
    ]);
    expect(result.hits).toEqual([
      {
        kind: 'empty',
        assignmentId: 'po',
        classId: 'c2',
        day: 'mon',
        period: 2,
        lessonIds: [],
        message: '取り出し「1-3 国語」の 月 2限: 1-2 は授業がありません（抜けてよい科目: 数学I・国語）',
      },
      {
        kind: 'wrong',
        assignmentId: 'po',
        classId: 'c2',
        day: 'mon',
        period: 3,
        lessonIds: ['p2', 'j2'],
        message: '取り出し「1-3 国語」の 月 3限: 1-2 は「体育」です（抜けてよい科目: 数学I・国語）',
      },
    ]);
    expect(result.total).toBe(2);
    expect(result.pullouts).toEqual([
      { assignmentId: 'po', label: '1-3 国語', count: 2, placed: 4, weekly: 2 },
    ]);
  });

  it('writes なし when no allowed subject exists', () => {
    const bare = schoolWith([
      pullout({ pulloutSources: [{ classId: 'c2', subjectIds: [] }] }),
      lesson('m2', { classIds: ['c2'] }),
    ]);
    expect(pulloutHits(bare, [cell('po', 'mon', 1), cell('m2', 'mon', 1)]).hits[0].message).toBe(
      '取り出し「1-3 国語」の 月 1限: 1-2 は「数学I」です（抜けてよい科目: なし）',
    );
  });
});

describe('pulloutSourceText', () => {
  it('names the class and the subjects, or says what is missing', () => {
    const index = indexProject(tinyProject());
    expect(pulloutSourceText(index, { classId: 'c2', subjectIds: ['math', 'jp'] })).toBe(
      '1-2（数学I・国語）',
    );
    expect(pulloutSourceText(index, { classId: 'gone', subjectIds: [] })).toBe(
      '消えたクラス（科目を選んでいません）',
    );
  });
});

describe('pulloutDiagnostics', () => {
  const cases: { name: string; assignments: Assignment[]; expected: [string, string][] }[] = [
    {
      name: 'no effective source',
      assignments: [pullout({ pulloutSources: [{ classId: 'gone', subjectIds: ['math'] }] })],
      expected: [
        [
          'no-sources',
          '取り出し「1-3 国語」に、対象のクラスがありません。このままでは、ふつうの授業として置かれます。',
        ],
      ],
    },
    {
      name: 'no subjects, no lessons and too few lessons, one per source',
      assignments: [
        lesson('p0', {
          classIds: ['c3'],
          subjectId: 'pe',
          weeklyPeriods: 3,
          pulloutSources: [{ classId: 'c1', subjectIds: [] }],
        }),
        pullout({
          weeklyPeriods: 3,
          pulloutSources: [
            { classId: 'c1', subjectIds: ['pe'] },
            { classId: 'c2', subjectIds: ['math', 'jp'] },
          ],
        }),
        lesson('m2', { classIds: ['c2'], weeklyPeriods: 1 }),
        lesson('j2', { classIds: ['c2'], subjectId: 'jp', weeklyPeriods: 1, teacherIds: ['t2'] }),
      ],
      expected: [
        [
          'no-subjects',
          '取り出し「1-3 体育」の対象 1-1 に、抜けてよい科目を選んでいません。選ぶまで、この取り出しは置けません。',
        ],
        [
          'no-lessons',
          '1-1 には、抜けてよい科目（体育）の授業がありません。取り出し「1-3 国語」は置けません。',
        ],
        [
          'short',
          '1-2 の抜けてよい科目（数学I・国語）の授業は週2コマで、取り出し「1-3 国語」の週3コマに足りません。置けるのは2コマまでです。',
        ],
      ],
    },
    {
      name: 'both source classes taught by one teacher',
      assignments: [
        pullout({
          pulloutSources: [
            { classId: 'c1', subjectIds: ['math'] },
            { classId: 'c2', subjectIds: ['math', 'jp'] },
          ],
        }),
        lesson('m1', { weeklyPeriods: 3 }),
        lesson('m2', { classIds: ['c2'], weeklyPeriods: 3 }),
        lesson('j2', { classIds: ['c2'], subjectId: 'jp', teacherIds: ['t2'], weeklyPeriods: 1 }),
      ],
      expected: [
        [
          'teacher-clash',
          '取り出し「1-3 国語」は週2コマですが、教員の重なりを考えると、置けるのは1コマまでです。' +
            '対象のクラスの抜けてよい科目の授業を同じコマにそろえると、同じ教員が2か所に要るためです。' +
            '抜けてよい科目を増やすか、対象のクラスを分けて、取り出しを2つにしてください。',
        ],
      ],
    },
    {
      name: 'the pull-out teacher also teaches a source class',
      assignments: [
        pullout({
          teacherIds: ['t2'],
          pulloutSources: [
            { classId: 'c1', subjectIds: ['math'] },
            { classId: 'c2', subjectIds: ['jp'] },
          ],
        }),
        lesson('m1', { weeklyPeriods: 2 }),
        lesson('j2', { classIds: ['c2'], subjectId: 'jp', teacherIds: ['t2'], weeklyPeriods: 2 }),
      ],
      expected: [
        [
          'teacher-clash',
          '取り出し「1-3 国語」は週2コマですが、教員の重なりを考えると、置けるのは0コマまでです。' +
            '対象のクラスの抜けてよい科目の授業を同じコマにそろえると、同じ教員が2か所に要るためです。' +
            '取り出しの担当の教員が、対象のクラスの抜けてよい科目の授業も持っています（担当を替えると2コマまで置けます）。',
        ],
      ],
    },
    {
      name: 'a sound pull-out',
      assignments: [
        pullout({ pulloutSources: [{ classId: 'c1', subjectIds: ['math'] }] }),
        lesson('m1', { weeklyPeriods: 2 }),
      ],
      expected: [],
    },
  ];

  it.each(cases)('$name', ({ assignments, expected }) => {
    const diagnoses = pulloutDiagnostics(schoolWith(assignments));
    const last = diagnoses.find((d) => d.assignmentId === 'po')!;
    const all = diagnoses.flatMap((d) => d.problems.map((p) => [p.kind, p.message]));
    expect(all).toEqual(expected);
    expect(last.label).toBe('1-3 国語');
  });
});

describe('pulloutCapacity', () => {
  const sources = [
    { classId: 'c1', subjectIds: ['math'] },
    { classId: 'c2', subjectIds: ['math'] },
  ];

  it('gives the weekly periods without an effective source and 0 when a source has no candidate', () => {
    const p = pullout({ weeklyPeriods: 4, pulloutSources: [{ classId: 'c3', subjectIds: ['math'] }] });
    expect(pulloutCapacity(schoolWith([p]), p)).toBe(4);
    const q = pullout({ pulloutSources: sources });
    expect(pulloutCapacity(schoolWith([q, lesson('m1')]), q)).toBe(0);
  });

  it('lets one lesson of both source classes serve both, but not mixed with another choice', () => {
    const p = pullout({ weeklyPeriods: 5, pulloutSources: sources });
    const both = lesson('both', { classIds: ['c1', 'c2'], weeklyPeriods: 2 });
    const m2 = lesson('m2', { classIds: ['c2'], teacherIds: ['t2'], weeklyPeriods: 3 });
    expect(pulloutCapacity(schoolWith([p, both, m2]), p)).toBe(2);
  });

  it('counts a link group as one unit and leaves out the pull-out’s own group', () => {
    const p = pullout({ weeklyPeriods: 3, linkGroup: '組9', pulloutSources: sources });
    const project = schoolWith([
      p,
      lesson('own', { classIds: ['c1'], linkGroup: '組9', weeklyPeriods: 2 }),
      lesson('m1', { linkGroup: '組1', weeklyPeriods: 2 }),
      lesson('m2', { classIds: ['c2'], teacherIds: ['t2'], linkGroup: '組1', weeklyPeriods: 2 }),
    ]);
    expect(pulloutCapacity(project, p)).toBe(2);
  });

  it('stops at the weekly periods', () => {
    const p = pullout({ weeklyPeriods: 1, pulloutSources: sources });
    const project = schoolWith([
      p,
      lesson('m1', { weeklyPeriods: 3 }),
      lesson('m2', { classIds: ['c2'], teacherIds: ['t2'], weeklyPeriods: 3 }),
    ]);
    expect(pulloutCapacity(project, p)).toBe(1);
  });

  it('is unknown when the candidates are too many or the search runs out of steps', () => {
    const many = (classId: string, n: number) =>
      Array.from({ length: n }, (_, i) =>
        lesson(`${classId}-${i}`, { classIds: [classId], teacherIds: [`${classId}-t${i}`] }),
      );
    const p = pullout({ weeklyPeriods: 2, pulloutSources: sources });
    expect(pulloutCapacity(schoolWith([p, ...many('c1', 250), ...many('c2', 250)]), p)).toBeNull();

    // 30 single lessons, each usable once, can never reach 40: the search gives up.
    const q = pullout({ weeklyPeriods: 40, pulloutSources: [sources[0]] });
    expect(pulloutCapacity(schoolWith([q, ...many('c1', 30)]), q)).toBeNull();
    expect(pulloutCapacity(schoolWith([q, ...many('c1', 10)]), q)).toBe(10);
  });
});
