import { describe, expect, it } from 'vitest';
import { computeSubjectRules, SUBSET_NOTE } from './apply';
import {
  applyName,
  choicesAfterApply,
  initialChoices,
  initialPairs,
  membersOfSubset,
  rowStatusLine,
  rulesFromChoices,
  subsetOptions,
} from './editor';
import { ruleSuggestions } from './suggestions';
import { classGroupings } from './joining';
import { modePattern } from './patterns';
import { reportLines } from './report';
import { ruleContext, ruleRows } from './rows';
import { at, lesson, school, teacher } from './testSchool';
import type { SubjectRule } from './types';

const pe = (n: number, extra = {}) =>
  lesson(`pe${n}`, [`c${n}`], 'pe', { teacherIds: ['t1'], roomId: 'gym', weeklyPeriods: 3, ...extra });

function run(input: ReturnType<typeof school>, ...rules: SubjectRule[]) {
  const result = computeSubjectRules(input, rules);
  return { ...result, lines: reportLines(result.report).map((l) => l.text) };
}

describe('the pattern of each cut mode', () => {
  // weekly 0 … 7 with a six-period day
  it.each([
    ['single', ['', '1', '1+1', '1+1+1', '1+1+1+1', '1+1+1+1+1', '1+1+1+1+1+1', '1+1+1+1+1+1+1']],
    ['one2', ['', '1', '2', '2+1', '2+1+1', '2+1+1+1', '2+1+1+1+1', '2+1+1+1+1+1']],
    ['prefer2', ['', '1', '2', '2+1', '2+2', '2+2+1', '2+2+2', '2+2+2+1']],
    ['prefer3', ['', '1', '2', '3', '2+2', '3+2', '3+3', '3+2+2']],
    ['all', ['', '1', '2', '3', '4', '5', '6', '6+1']],
  ] as const)('%s', (mode, expected) => {
    expect([0, 1, 2, 3, 4, 5, 6, 7].map((w) => modePattern(mode, w, 6).join('+'))).toEqual(expected);
  });

  it('cuts four periods as 3+1 when chosen, and follows the longest day', () => {
    expect(modePattern('prefer3', 4, 6, '3+1')).toEqual([3, 1]);
    expect(modePattern('prefer3', 5, 2)).toEqual([2, 2, 1]);
    expect(modePattern('all', 3, 1)).toEqual([1, 1, 1]);
    expect(modePattern('one2', 3, 1)).toEqual([1, 1, 1]);
  });
});

describe('rows', () => {
  it('summarises subject rows and elective rows with their prefixes stripped', () => {
    const input = school([
      pe(1),
      pe(2, { sessionLengths: [2, 1], teacherIds: ['t1', 't2'], allowSameDay: true }),
      lesson('x1', ['c1'], 'chem', { linkGroup: '1-1 選択A', teacherIds: ['t2'] }),
      lesson('x2', ['c1'], 'bio', { linkGroup: '1-1 選択A', teacherIds: ['p1'] }),
      lesson('y1', ['c2'], 'chem', { linkGroup: '普通科（1年） 選択A', teacherIds: ['p2'] }),
      lesson('y2', ['c2'], 'bio', { linkGroup: '普通科（1年） 選択A', teacherIds: ['t3'] }),
      lesson('z1', ['d1'], 'chem', { linkGroup: '選択B', teacherIds: ['t3'] }),
      lesson('z2', ['d1'], 'bio', { linkGroup: '選択B', teacherIds: ['t2'] }),
      lesson('out', ['c3'], 'pe', { pulloutSources: [{ classId: 'c4', subjectIds: ['jp'] }] }),
    ]);
    const rows = ruleRows(input);
    expect(rows.map((r) => [r.key, r.label, r.count])).toEqual([
      ['subject:pe', '体育', 2],
      ['elective:1:選択A', '1年 選択の群 選択A', 4],
      ['elective:2:選択B', '2年 選択の群 選択B', 2],
    ]);
    expect(rows[0]).toMatchObject({
      sessionsText: '1コマずつ／2+1',
      sessionBreakdown: [
        ['1コマずつ', 1],
        ['2+1', 1],
      ],
      teacherText: '教員まちまち',
      teacherCount: null,
      joinText: 'クラスごと',
      sameDayCount: 1,
      weeklyCounts: [[3, 2]],
      classIds: ['c1', 'c2'],
    });
    expect(rows[1]).toMatchObject({
      subjectNames: ['化学', '生物'],
      categories: ['理科'],
      joinText: 'クラスごと',
    });
  });

  it.each([
    ['every class alone', [['c1'], ['c2']], 'クラスごと'],
    [
      'by course program',
      [
        ['c1', 'c2', 'c3'],
        ['c4', 'c5'],
      ],
      '同じ学科でまとめる',
    ],
    ['by grade', [['c1', 'c2', 'c3', 'c4', 'c5']], '学年でまとめる'],
    ['otherwise', [['c1', 'c2'], ['c3']], 'まとめ方まちまち'],
  ])('an elective row grouped %s reads %s', (_, groups, text) => {
    const assignments = groups.flatMap((classIds, g) => [
      lesson(`a${g}`, classIds, 'chem', { linkGroup: `G${g} 選択` }),
      lesson(`b${g}`, classIds, 'bio', { linkGroup: `G${g} 選択` }),
    ]);
    const input = school(assignments, {
      classes: school([]).classes,
    });
    // G0, G1 are no prefix: make them prefixes through program names.
    input.coursePrograms.push(
      { id: 'g0', name: 'G0', subjectHours: {} },
      { id: 'g1', name: 'G1', subjectHours: {} },
    );
    const rows = ruleRows(input);
    expect(rows).toHaveLength(1);
    expect(rows[0].joinText).toBe(text);
  });
});

describe('class groupings for joining', () => {
  const members = [1, 2, 3, 4, 5].map((n) => pe(n));
  const context = ruleContext(school(members));
  it.each([
    ['perClass', undefined, [['c1'], ['c2'], ['c3'], ['c4'], ['c5']]],
    [
      'program',
      undefined,
      [
        ['c1', 'c2', 'c3'],
        ['c4', 'c5'],
      ],
    ],
    ['grade', undefined, [['c1', 'c2', 'c3', 'c4', 'c5']]],
    ['pairs', undefined, [['c1', 'c2'], ['c3', 'c4'], ['c5']]],
    ['custom', [['c5', 'c1'], ['c1', 'c2'], ['x']], [['c1', 'c5'], ['c2'], ['c3'], ['c4']]],
  ] as const)('%s', (mode, given, expected) => {
    expect(classGroupings(context, members, mode, given as string[][] | undefined)).toEqual(expected);
  });

  it('keep: each lesson its classes not taken by an earlier one', () => {
    const joint = [lesson('a', ['c2', 'c1'], 'pe'), lesson('b', ['c1', 'c3'], 'pe')];
    expect(classGroupings(context, joint, 'keep')).toEqual([['c1', 'c2'], ['c3']]);
  });
});

describe('joining classes', () => {
  it('joins 体育 two classes at a time, keeping the weekly count and uniting the fixed slots', () => {
    const input = school([
      pe(1, { fixedSlots: [{ day: 'wed', period: 6 }] }),
      pe(2, { fixedSlots: [{ day: 'mon', period: 1 }] }),
      pe(3),
      pe(4),
      pe(5),
    ]);
    const { assignments, lines } = run(input, { targetKey: 'subject:pe', join: 'pairs' });
    expect(assignments.map((a) => [a.id, a.classIds, a.weeklyPeriods])).toEqual([
      ['pe1', ['c1', 'c2'], 3],
      ['pe3', ['c3', 'c4'], 3],
      ['pe5', ['c5'], 3],
    ]);
    expect(assignments[0].fixedSlots).toEqual([
      { day: 'wed', period: 6 },
      { day: 'mon', period: 1 },
    ]);
    expect(lines[0]).toBe('授業 5 件 → 3 件になります（変わる・新しくできる授業 2 件）。');
  });

  it('does not join classes whose weekly counts differ, and says so', () => {
    const input = school([pe(1), pe(2, { weeklyPeriods: 2 })]);
    const { assignments, report } = run(input, { targetKey: 'subject:pe', join: 'pairs' });
    expect(assignments.map((a) => a.classIds)).toEqual([['c1'], ['c2']]);
    expect(report.hasChanges).toBe(false);
    expect(report.notes).toEqual([
      '「体育」: 1-1・1-2 は週コマ数が違うので、まとめて合同にできません。週コマ数が同じクラスどうしだけをまとめます。',
    ]);
  });

  it('merges teachers: named ones, then placeholders up to the largest count any lesson had', () => {
    const input = school([
      lesson('a', ['c1'], 'chem', { teacherIds: ['t2', 'p1'] }),
      lesson('b', ['c2'], 'chem', { teacherIds: ['t3', 'p2'] }),
    ]);
    const { assignments } = run(input, { targetKey: 'subject:chem', join: 'grade' });
    expect(assignments).toHaveLength(1);
    expect(assignments[0].teacherIds).toEqual(['t2', 't3']);
  });

  it('splits a joint lesson: a new lesson with another placeholder and its class home room, slots kept', () => {
    const input = school(
      [lesson('j', ['c1', 'c2'], 'chem', { teacherIds: ['p1'], roomId: 'r1', allowSameDay: true })],
      { timetable: [at('j', 'mon', 1), at('j', 'tue', 2)] },
    );
    const { assignments, timetable, teachers } = run(input, { targetKey: 'subject:chem', join: 'perClass' });
    expect(assignments.map((a) => [a.classIds, a.teacherIds, a.roomId, a.allowSameDay])).toEqual([
      [['c1'], ['p1'], 'r1', true],
      [['c2'], ['p2'], 'r2', true],
    ]);
    expect(assignments[0].id).toBe('j');
    expect(assignments[1].id).toMatch(/^assignment-/);
    // The split lesson takes over the slots; its new teacher learns the subject.
    expect(timetable.filter((c) => c.assignmentId === assignments[1].id).map((c) => c.slot)).toEqual([
      { day: 'mon', period: 1 },
      { day: 'tue', period: 2 },
    ]);
    expect(teachers.find((t) => t.id === 'p2')?.subjectIds).toEqual(['chem']);
  });

  it('keeps placed slots only when every joined lesson had the same ones', () => {
    const same = school([pe(1), pe(2)], { timetable: [at('pe1', 'mon', 1), at('pe2', 'mon', 1)] });
    expect(run(same, { targetKey: 'subject:pe', join: 'grade' }).timetable).toEqual([at('pe1', 'mon', 1)]);
    const differ = school([pe(1), pe(2)], { timetable: [at('pe1', 'mon', 1), at('pe2', 'mon', 2)] });
    const result = run(differ, { targetKey: 'subject:pe', join: 'grade' });
    expect(result.timetable).toEqual([]);
    expect(result.lines).toContain(
      'いまの時間割から、2 コマが外れます（クラスのコマで数えています）。外れたコマは「2 組む」で置き直してください。',
    );
  });
});

describe('merging elective groups', () => {
  const electives = () =>
    school([
      lesson('a1', ['c1'], 'chem', { linkGroup: '1-1 選択', teacherIds: ['p1'], roomId: 'r1' }),
      lesson('a2', ['c1'], 'bio', { linkGroup: '1-1 選択', teacherIds: ['t3'], roomId: 'gym' }),
      lesson('b1', ['c2'], 'chem', { linkGroup: '1-2 選択', teacherIds: ['p1'], roomId: 'r2' }),
      lesson('b2', ['c2'], 'bio', { linkGroup: '1-2 選択', teacherIds: ['t3'], roomId: 'gym' }),
      lesson('c1x', ['c4'], 'chem', { linkGroup: '1-4 選択', teacherIds: ['t2'], roomId: 'r4' }),
      lesson('c2x', ['c4'], 'bio', { linkGroup: '1-4 選択', teacherIds: ['p2'], roomId: 'r4' }),
    ]);

  it('by course program: one link group per program, named after it, each subject one lesson', () => {
    const { assignments, report } = run(electives(), { targetKey: 'elective:1:選択', merge: 'program' });
    expect(assignments.map((a) => [a.id, a.classIds, a.linkGroup, a.teacherIds])).toEqual([
      ['a1', ['c1', 'c2'], '普通科（1年） 選択', ['p1']],
      ['c1x', ['c4'], '理数科（1年） 選択', ['t2']],
      ['a2', ['c1', 'c2'], '普通科（1年） 選択', ['t3']],
      ['c2x', ['c4'], '理数科（1年） 選択', ['p2']],
    ]);
    expect(report.roomsFreed).toEqual(['1-2教室']);
  });

  it('by grade: a placeholder needed twice is swapped, a named teacher is reported, an ordinary room moves', () => {
    const perClass = (c: string, room: string) => [
      lesson(`${c}chem`, [c], 'chem', { linkGroup: `${c} 選択`, teacherIds: ['p1'], roomId: room }),
      lesson(`${c}bio`, [c], 'bio', { linkGroup: `${c} 選択`, teacherIds: ['p1'], roomId: room }),
      lesson(`${c}jp`, [c], 'jp', { linkGroup: `${c} 選択`, teacherIds: ['t2'], roomId: 'gym' }),
      lesson(`${c}pe`, [c], 'pe', { linkGroup: `${c} 選択`, teacherIds: ['t2'], roomId: 'gym' }),
    ];
    const input = school([...perClass('c1', 'r1'), ...perClass('c2', 'r2')]);
    // c1, c2 are labelled 1-1, 1-2: use the labels as prefixes.
    input.assignments = input.assignments.map((a) => ({ ...a, linkGroup: a.linkGroup!.replace('c', '1-') }));
    const { assignments, report } = run(input, { targetKey: 'elective:1:選択', merge: 'grade' });
    expect(assignments.map((a) => [a.id, a.classIds, a.linkGroup, a.teacherIds, a.roomId])).toEqual([
      ['c1chem', ['c1', 'c2'], '1年 選択', ['p1'], 'r1'],
      ['c1bio', ['c1', 'c2'], '1年 選択', ['p2'], 'r2'],
      ['c1jp', ['c1', 'c2'], '1年 選択', ['t2'], 'gym'],
      ['c1pe', ['c1', 'c2'], '1年 選択', ['t2'], 'gym'],
    ]);
    expect(report.notes).toEqual([
      '選択の群「選択」: 同じ時間の2つの授業に、同じ教員「石田」が入っています。授業割り当てで直してください。',
    ]);
  });

  it('per class: names made unique against other groups, placeholders swapped when one is free', () => {
    const joint = school([
      lesson('a1', ['c1', 'c2'], 'chem', { linkGroup: '普通科（1年） 選択', teacherIds: ['p1'] }),
      lesson('a2', ['c1', 'c2'], 'bio', { linkGroup: '普通科（1年） 選択', teacherIds: ['t3'] }),
      lesson('other1', ['d1'], 'chem', { linkGroup: '1-1 選択', teacherIds: ['t2'] }),
      lesson('other2', ['d1'], 'bio', { linkGroup: '1-1 選択', teacherIds: ['t1'] }),
    ]);
    const { assignments, report } = run(joint, { targetKey: 'elective:1:選択', merge: 'perClass' });
    const groups = assignments.filter((a) => a.subjectId === 'chem' && a.classIds[0] !== 'd1');
    expect(groups.map((a) => [a.classIds, a.linkGroup, a.teacherIds])).toEqual([
      [['c1'], '1-1 選択-2', ['p1']],
      [['c2'], '1-2 選択', ['p2']],
    ]);
    expect(report.changedAssignments).toBe(4);
  });

  it('counts the room clashes of every group of the row, not once for groups alike', () => {
    // Each class's two electives share its one home room: one clash per class group.
    const input = school(
      ['c1', 'c4'].flatMap((c, i) => [
        lesson(`${c}chem`, [c], 'chem', {
          linkGroup: `1-${i === 0 ? 1 : 4} 選択`,
          roomId: `r${i === 0 ? 1 : 4}`,
        }),
        lesson(`${c}bio`, [c], 'bio', {
          linkGroup: `1-${i === 0 ? 1 : 4} 選択`,
          roomId: `r${i === 0 ? 1 : 4}`,
        }),
      ]),
    );
    const { report } = run(input, { targetKey: 'elective:1:選択', merge: 'perClass' });
    expect(report.notes).toEqual([
      '選択の群「選択」: 同じ時間の授業で、教室が重なるものが 2 件あります。「3 見る・印刷する」の教室別の表で、教室を直してください。',
    ]);
  });
});

describe('teacher count', () => {
  it('adds placeholders of the category, least loaded first, and takes placeholders off from the end', () => {
    const input = school([
      lesson('a', ['c1'], 'chem', { teacherIds: ['t2'], weeklyPeriods: 4 }),
      lesson('b', ['c2'], 'chem', { teacherIds: ['p1'], weeklyPeriods: 2 }),
      lesson('c', ['c3'], 'chem', { teacherIds: ['t2', 'p2', 'p1'] }),
    ]);
    const { assignments, lines } = run(input, { targetKey: 'subject:chem', teacherCount: 2 });
    expect(assignments.map((a) => a.teacherIds)).toEqual([
      ['t2', 'p2'],
      ['p1', 'p2'],
      ['t2', 'p2'],
    ]);
    expect(lines).toContain('授業に付ける教員が、延べ 1 人ぶん増えます。');
  });

  it('makes 国語1 when allowed, and undoing the rule removes it again', () => {
    const input = school([lesson('a', ['c1'], 'jp', { teacherIds: ['t3'] })]);
    const result = run(input, { targetKey: 'subject:jp', teacherCount: 2, addTeachers: true });
    const made = result.teachers.find((t) => t.name === '国語1')!;
    expect(made).toMatchObject({ subject: '国語', subjectIds: ['jp'], maxConsecutiveLessons: 3 });
    expect(result.assignments[0].teacherIds).toEqual(['t3', made.id]);
    expect(result.lines).toContain('仮の教員を 1 人足します（国語1）。');
    // Back to one teacher: the placeholder has no lesson left and goes.
    const back = run(
      { ...input, teachers: result.teachers, assignments: result.assignments },
      {
        targetKey: 'subject:jp',
        teacherCount: 1,
      },
    );
    expect(back.teachers.map((t) => t.name)).not.toContain('国語1');
    expect(back.lines).toContain('受け持つ授業が無くなる仮の教員 1 人を消します（国語1）。');
  });

  it('counts what it cannot do: too few placeholders, too many named teachers', () => {
    const input = school([
      lesson('a', ['c1'], 'jp', { teacherIds: ['t3'] }),
      lesson('b', ['c2'], 'jp', { teacherIds: ['t3', 't1', 't2'] }),
    ]);
    // Without 国語 placeholders and without making new ones, any category's are taken.
    const { report } = run(input, { targetKey: 'subject:jp', teacherCount: 2 });
    expect(report.notes).toEqual([
      '「国語」ほか: 手で入れた教員は外さないので、1 件の授業は 2 人より多いままです。',
    ]);
    const few = run(input, { targetKey: 'subject:jp', teacherCount: 4 });
    expect(few.report.notes[0]).toBe(
      '「国語」ほか: 足せる仮の教員が、延べ 1 人ぶん足りません。「足りなければ仮の教員を増やす」を入れると、仮の教員を作って足します。',
    );
  });
});

describe('run patterns and the same day', () => {
  it('cuts by mode or by weekly value, refusing a pattern that does not fit', () => {
    const input = school([
      lesson('a', ['c1'], 'chem', { weeklyPeriods: 4 }),
      lesson('b', ['c2'], 'chem', { weeklyPeriods: 3 }),
    ]);
    expect(
      run(input, { targetKey: 'subject:chem', sessions: 'prefer3' }).assignments.map((a) => a.sessionLengths),
    ).toEqual([[2, 2], [3]]);
    const byWeekly = run(input, { targetKey: 'subject:chem', sessionsByWeekly: { 4: [3, 1], 3: [2, 2] } });
    expect(byWeekly.assignments.map((a) => a.sessionLengths)).toEqual([[3, 1], undefined]);
    expect(byWeekly.report.notes).toEqual(['回の切り方「2+2」は、週3コマの授業に合わないので、当てません。']);
    expect(byWeekly.lines[1]).toBe('回の切り方: 週4コマ → 3+1（1件）。');
  });

  it('allows or avoids the same day', () => {
    const input = school([lesson('a', ['c1'], 'chem', { weeklyPeriods: 1, avoidSameDay: false })]);
    const allowed = run(input, { targetKey: 'subject:chem', sameDay: 'allow' }).assignments[0];
    expect([allowed.allowSameDay, allowed.avoidSameDay]).toEqual([true, false]);
    const avoided = run({ ...input, assignments: [allowed] }, { targetKey: 'subject:chem', sameDay: 'avoid' })
      .assignments[0];
    expect([avoided.allowSameDay, avoided.avoidSameDay]).toEqual([undefined, false]);
  });

  it('with chosen lessons: no joining (with a note), and an elective row cuts whole link groups', () => {
    const input = school([
      pe(1),
      pe(2),
      lesson('x1', ['c1'], 'chem', { linkGroup: '1-1 選択' }),
      lesson('x2', ['c1'], 'bio', { linkGroup: '1-1 選択' }),
      lesson('y1', ['c2'], 'chem', { linkGroup: '1-2 選択' }),
      lesson('y2', ['c2'], 'bio', { linkGroup: '1-2 選択' }),
    ]);
    const subset = run(input, {
      targetKey: 'subject:pe',
      assignmentIds: ['pe2'],
      join: 'grade',
      sessions: 'one2',
    });
    expect(subset.assignments.slice(0, 2).map((a) => [a.classIds, a.sessionLengths])).toEqual([
      [['c1'], undefined],
      [['c2'], [2, 1]],
    ]);
    expect(subset.report.notes).toEqual([SUBSET_NOTE]);
    const elective = run(input, { targetKey: 'elective:1:選択', assignmentIds: ['x1'], sessions: 'all' });
    expect(elective.assignments.map((a) => a.sessionLengths)).toEqual([
      undefined,
      undefined,
      [2],
      [2],
      undefined,
      undefined,
    ]);
  });
});

describe('the timetable after a change', () => {
  it('takes clashing slots off changed lessons only, and keeps every other slot', () => {
    // 1-1 and 1-2 joined: the joint lesson clashes with 1-2's 化学 at mon 2.
    const input = school([pe(1), pe(2), lesson('chem2', ['c2'], 'chem', { teacherIds: ['t2'] })], {
      timetable: [
        at('pe1', 'mon', 1),
        at('pe2', 'mon', 1),
        at('pe1', 'mon', 2),
        at('pe2', 'mon', 2),
        at('chem2', 'mon', 2),
      ],
    });
    const { timetable, report } = run(input, { targetKey: 'subject:pe', join: 'grade' });
    expect(timetable).toEqual([at('pe1', 'mon', 1), at('chem2', 'mon', 2)]);
    expect(report.timetableRemoved).toBe(2);
  });

  it('drops the slots of a lesson whose new pattern they do not fit', () => {
    const input = school([lesson('a', ['c1'], 'chem', { weeklyPeriods: 2 })], {
      timetable: [at('a', 'mon', 1), at('a', 'tue', 1)],
    });
    const { timetable, lines } = run(input, { targetKey: 'subject:chem', sessions: 'all' });
    expect(timetable).toEqual([]);
    expect(lines).toContain(
      'いまの時間割から、2 コマが外れます（クラスのコマで数えています）。外れたコマは「2 組む」で置き直してください。',
    );
  });
});

describe('report lines', () => {
  it('says when nothing changes, with the notes only', () => {
    const input = school([pe(1)]);
    expect(run(input, { targetKey: 'subject:pe', sessions: 'single' }).lines).toEqual([
      '変わる所はありません。',
    ]);
    expect(run(input, { targetKey: 'gone', sessions: 'all' }).report.hasChanges).toBe(false);
  });

  it('finds nothing to do when a rule only moves lessons within the list', () => {
    // Keeping 体育 per class gathers its lessons at the place of the first one.
    const input = school([pe(1), lesson('jp1', ['c1'], 'jp'), pe(2)], {
      timetable: [at('pe2', 'mon', 1), at('pe1', 'tue', 1)],
    });
    const { assignments, report, lines } = run(input, { targetKey: 'subject:pe', join: 'perClass' });
    expect(assignments.map((a) => a.id)).toEqual(['pe1', 'pe2', 'jp1']);
    expect(report.hasChanges).toBe(false);
    expect(lines).toEqual(['変わる所はありません。']);
  });

  it('lists fixed slots that no longer fit, overloaded teachers, freed rooms and a kept timetable', () => {
    const input = school(
      [
        lesson('a', ['c1'], 'chem', {
          weeklyPeriods: 2,
          fixedSlots: [
            { day: 'mon', period: 1 },
            { day: 'tue', period: 1 },
          ],
          teacherIds: ['t2'],
        }),
        lesson('big', ['c2'], 'jp', { weeklyPeriods: 31, teacherIds: ['t3'] }),
        lesson('b', ['c3'], 'jp', { weeklyPeriods: 1, teacherIds: ['t1'], roomId: 'r3' }),
      ],
      { timetable: [at('big', 'wed', 3)] },
    );
    const lines = run(
      input,
      { targetKey: 'subject:chem', sessions: 'all' },
      { targetKey: 'subject:jp', teacherCount: 2, addTeachers: false },
    ).lines;
    expect(lines).toEqual([
      '授業 3 件のうち、3 件が変わります（件数は変わりません）。',
      '回の切り方: 週2コマ → 2（1件）。',
      '授業に付ける教員が、延べ 2 人ぶん増えます。',
      '持ちコマが1週間のコマ数を超える教員が 1 人います（理科1）。このままでは組めません。',
      '固定のコマが回の切り方に合わなくなる授業が 1 件あります。固定は消しません。「先に決めるコマ」で直してください。',
      'いまの時間割のコマは、すべて残ります。',
    ]);
  });

  it('keeps a placeholder who is a homeroom teacher even without lessons', () => {
    const input = school([lesson('a', ['c1'], 'chem', { teacherIds: ['t2', 'p1', 'p2'] })]);
    input.teachers[3] = teacher('p1', '理科1', '理科', { homeroomClassId: 'c1' });
    const { teachers, lines } = run(input, { targetKey: 'subject:chem', teacherCount: 1 });
    expect(teachers.map((t) => t.id)).toEqual(['t1', 't2', 't3', 'p1']);
    expect(lines).toContain('受け持つ授業が無くなる仮の教員 1 人を消します（理科2）。');
  });
});

describe('suggestions', () => {
  it('offers pairs for 体育, runs for practice by name, and program merges for electives', () => {
    const input = school([
      pe(1),
      pe(2),
      lesson('lab1', ['c1'], 'lab', { weeklyPeriods: 3 }),
      lesson('lab2', ['c2'], 'lab', { weeklyPeriods: 3, sessionLengths: [3] }),
      lesson('draw', ['c1'], 'draw', { weeklyPeriods: 2, sessionLengths: [2] }),
      lesson('x1', ['c1'], 'chem', { linkGroup: '1-1 選択' }),
      lesson('x2', ['c1'], 'bio', { linkGroup: '1-1 選択' }),
      lesson('y1', ['c2'], 'chem', { linkGroup: '1-2 選択' }),
      lesson('y2', ['c2'], 'bio', { linkGroup: '1-2 選択' }),
    ]);
    input.subjects.push(
      { id: 'lab', category: '工業', name: '工業技術基礎', shortName: '工基', requiresSpecialRoom: false },
      { id: 'draw', category: '工業', name: '製図', shortName: '製図', requiresSpecialRoom: false },
    );
    const context = ruleContext(input);
    const found = ruleSuggestions(ruleRows(input, context), input.assignments, context);
    expect(found.map((s) => [s.label, s.action, s.rule])).toEqual([
      ['体育', '2クラスずつ合同', { targetKey: 'subject:pe', join: 'pairs' }],
      ['工業技術基礎', '3コマ続きを優先', { targetKey: 'subject:lab', sessions: 'prefer3' }],
      ['1年 選択の群 選択', '同じ学科でまとめる', { targetKey: 'elective:1:選択', merge: 'program' }],
    ]);
  });
});

describe('the editor', () => {
  const input = school([
    pe(1),
    pe(2, { sessionLengths: [2, 1] }),
    pe(3),
    pe(4),
    pe(5, { teacherIds: ['t1', 'p1'] }),
  ]);
  const context = ruleContext(input);
  const [row] = ruleRows(input, context);

  it('turns chosen pair numbers into class groups and a subset into chosen lessons', () => {
    const pairs = initialPairs(context, input, row);
    expect(pairs).toEqual({ c1: 1, c2: 1, c3: 2, c4: 2, c5: 0 });
    const choices = {
      ...initialChoices(row.assignmentIds),
      join: 'pairs' as const,
      pairs: { ...pairs, c5: 2, c4: 0 },
    };
    expect(rulesFromChoices([row], choices)[0]).toMatchObject({
      join: 'custom',
      joinGroups: [
        ['c1', 'c2'],
        ['c3', 'c5'],
      ],
    });
    const subset = { ...choices, subset: 'long', chosen: membersOfSubset(input, context, row, 'long') };
    expect(rulesFromChoices([row], subset)[0].assignmentIds).toEqual(['pe2']);
    expect(applyName([row], ['pe2'])).toBe('「体育」の 1 件の授業の決まり');
  });

  it.each([
    ['joining applied to all lessons', 'all', { join: 'grade' as const }],
    [
      'joining left alone with chosen lessons',
      'long',
      { join: 'grade' as const, subset: 'long', chosen: ['pe2'] },
    ],
    ['a cut for chosen lessons', 'long', { sessions: 'all' as const, subset: 'long', chosen: ['pe2'] }],
  ])('after %s the fields go back to そのまま and the lessons chosen are %s', (_, subset, patch) => {
    const after = choicesAfterApply({ ...initialChoices(row.assignmentIds), ...patch }, row.assignmentIds);
    expect(after).toMatchObject({ subset, join: 'keep', sessions: 'keep' });
  });

  it('offers quick choices by run, grade and teacher, and shows the row status', () => {
    expect(subsetOptions(input, context, row).map((o) => o.label)).toEqual([
      'すべての授業（5 件）',
      '下の一覧から自分で選ぶ',
      '続きコマのある授業だけ',
      '普通科（1年）だけ',
      '理数科（1年）だけ',
      '青木 の授業だけ',
      '理科1 の授業だけ',
    ]);
    expect(rowStatusLine(row)).toBe(
      '5件・1コマずつが4件、2+1 が1件・クラスごと・教員1人が4件、2人が1件（週3コマ 5件）',
    );
  });
});
