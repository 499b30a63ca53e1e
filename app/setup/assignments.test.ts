import { describe, expect, it } from 'vitest';
import { lesson, tinyProject } from '../evaluation/testProject';
import { normalizeAssignments } from '../store/normalize';
import type { Assignment } from '../store/types';
import {
  detailsSummary,
  draftFrom,
  draftPattern,
  newDraft,
  partnerWarnings,
  saveBlockers,
  saveDraft,
  withWeeklyText,
  type AssignmentDraft,
} from './assignmentDraft';
import { classLessonGroups, classTotal, teacherLessonRows } from './assignmentRows';
import { quickAssign, quickTable } from './quickAssign';

const periods = tinyProject().settings.periodsPerDay;
let counter = 0;
const makeId = () => `new-${++counter}`;

describe('the assignment editor', () => {
  it('starts a new lesson with the first subject and room, the preset classes that exist, and one period', () => {
    const draft = newDraft(tinyProject(), ['c2', 'gone']);
    expect(draft).toMatchObject({
      subjectId: 'math',
      classIds: ['c2'],
      teacherIds: [],
      roomId: 'r1',
      weeklyText: '1',
      avoidSameDay: true,
      pattern: [1],
    });
    expect(detailsSummary(draft, periods)).toBe('');
  });

  it('refuses to save without a subject or a class, and says why', () => {
    const project = tinyProject();
    const draft = newDraft(project, ['c1']);
    expect(saveBlockers(draft, project)).toEqual([]);
    expect(saveBlockers({ ...draft, subjectId: '', classIds: [] }, project)).toEqual([
      '対象教科を選ぶと、保存できます。',
      '対象クラスを1つ以上選ぶと、保存できます。',
    ]);
    // A class that no longer exists does not count as chosen.
    expect(saveBlockers({ ...draft, classIds: ['gone'] }, project)).toHaveLength(1);
  });

  it('chooses the run pattern again when the weekly count changes, keeping the runs that still fit', () => {
    const base: AssignmentDraft = { ...newDraft(tinyProject(), ['c1']), weeklyText: '4', pattern: [2, 2] };
    const steps: [string, string][] = [
      ['5', '2+2+1'],
      ['', '1'], // an emptied field counts as 1 but keeps the runs for the count typed next
      ['3', '2+1'],
      ['1', '1'],
      ['2', '1+1'],
    ];
    let draft = base;
    for (const [text, key] of steps) {
      draft = withWeeklyText(draft, text, periods);
      expect(draftPattern(draft, periods).join('+'), `after "${text}"`).toBe(key);
    }
  });

  it('stores the draft: rooms, runs and same-day only in their normal form, other fields kept', () => {
    const project = tinyProject({
      assignments: [
        {
          ...lesson('a', { roomId: 'r1', roomIds: ['r1', 'gym'], sessionLengths: [2, 1], weeklyPeriods: 3 }),
          linkGroup: '組1',
          pulloutSources: [{ classId: 'c2', subjectIds: ['math'] }],
          note: 'kept',
        } as Assignment,
        lesson('b', { linkGroup: '組1', weeklyPeriods: 3 }),
      ],
    });
    const draft = draftFrom(project, project.assignments[0], ['c1']);
    expect(draftPattern(draft, periods)).toEqual([2, 1]);
    expect(detailsSummary(draft, periods)).toBe(
      'いま: 2コマ続き 1回 ＋ 1コマ 1回、教室 2 つ、同時に動かす授業 1 件',
    );

    // Extra rooms with no main room store no rooms; singles drop the run list.
    const edited = { ...draft, roomId: '', pattern: [1, 1, 1], allowSameDay: true };
    const saved = normalizeAssignments(saveDraft(project, edited, makeId).assignments);
    expect(saved[0]).toMatchObject({ id: 'a', roomId: '', roomIds: [], allowSameDay: true, note: 'kept' });
    expect(saved[0].sessionLengths).toBeUndefined();
    expect(saved[0].pulloutSources).toEqual([{ classId: 'c2', subjectIds: ['math'] }]);
    expect(saved.map((a) => a.linkGroup)).toEqual(['組1', '組1']);
  });

  it('opens a lesson whose subject and classes are gone with no subject and the preset classes', () => {
    const project = tinyProject({ assignments: [lesson('a', { subjectId: 'gone', classIds: ['x'] })] });
    const draft = draftFrom(project, project.assignments[0], ['c2']);
    expect(draft.subjectId).toBe('');
    expect(draft.classIds).toEqual(['c2']);
  });

  it('links a new lesson with its partners and warns about what they do not share', () => {
    const project = tinyProject({
      assignments: [
        lesson('x', { classIds: ['c2'], weeklyPeriods: 3, teacherIds: ['t2'] }),
        lesson('y', { classIds: ['c2'], weeklyPeriods: 2, sessionLengths: [2], teacherIds: ['t1'] }),
      ],
    });
    const draft: AssignmentDraft = {
      ...newDraft(project, ['c1']),
      weeklyText: '2',
      pattern: [1, 1],
      teacherIds: ['t1'],
      partnerIds: ['x', 'y'],
    };
    expect(partnerWarnings(project, draft)).toEqual([
      '「1-2 数学I」は週 3 コマです。この授業（週 2 コマ）と同じにしてください。',
      '「1-2 数学I」の回の切り方は 2 です。この授業（1+1）と同じにしてください。',
      '「1-2 数学I」と、担当（青木）が同じです。同じコマに2つの授業は教えられません。',
    ]);
    const { assignments, id } = saveDraft(project, draft, makeId);
    expect(assignments.map((a) => [a.id, a.linkGroup])).toEqual([
      ['x', '組1'],
      ['y', '組1'],
      [id, '組1'],
    ]);
  });
});

describe('the lists of the assignments page', () => {
  const project = tinyProject({
    assignments: [
      lesson('pe', { subjectId: 'pe', classIds: ['c1', 'gone'], roomId: 'gym', weeklyPeriods: 2 }),
      lesson('lost', { subjectId: 'deleted', teacherIds: ['nobody'], roomId: 'torn-down' }),
      lesson('math', { weeklyPeriods: 4, sessionLengths: [2, 2], teacherIds: [], allowSameDay: true }),
      lesson('jp', { subjectId: 'jp', classIds: ['c1'], teacherIds: ['t2', 't3'], weeklyPeriods: 3 }),
    ],
  });

  it('groups a class’s lessons by category in Japanese order, with fallbacks for what is gone', () => {
    const groups = classLessonGroups(project, 'c1');
    expect(groups.map((g) => [g.category, g.rows.map((r) => r.name)])).toEqual([
      ['国語', ['国語']],
      ['数学', ['数学I']],
      ['保健体育', ['体育']],
      ['カテゴリ未設定', ['教科未設定']],
    ]);
    const rows = groups.flatMap((g) => g.rows);
    expect(rows.map((r) => r.line)).toEqual([
      '3コマ · 石田 / 上野 · 教室なし',
      '4コマ · 担当未設定 · 教室なし',
      '2コマ · 青木 · 体育館',
      '1コマ · ? · 教室未設定',
    ]);
    expect(rows[1].tags).toEqual(['回の切り方: 2コマ続き 2回', '同じ日に2回あってよい']);
    expect(rows[2].tags).toEqual(['合同: 1-1, ?']);
  });

  it('compares the class total with its course program', () => {
    const programs = [{ id: 'p', name: '普通科', subjectHours: { math: 4, jp: 3, pe: 2, gone: 5 } }];
    const withProgram = {
      ...project,
      classes: project.classes.map((c) => (c.id === 'c1' ? { ...c, courseProgramId: 'p' } : c)),
    };
    expect(classTotal(withProgram, programs, 'c1')).toEqual({ text: '10 / 9コマ', ready: false });
    expect(classTotal(project, programs, 'c2')).toEqual({ text: '0 / 未設定コマ', ready: false });
  });

  it('lists a teacher’s lessons by their first class label', () => {
    const p = tinyProject({
      assignments: [
        lesson('b', { classIds: ['c2'], subjectId: 'jp' }),
        lesson('a', { classIds: ['c2', 'c1'], weeklyPeriods: 2 }),
        lesson('c', { classIds: ['c1'], subjectId: 'pe', teacherIds: ['t2'] }),
      ],
    });
    const { rows, total } = teacherLessonRows(p, 't1');
    expect(rows.map((r) => [r.classes, r.subject, r.periods])).toEqual([
      ['1-2, 1-1', '数学I', '2コマ'],
      ['1-2', '国語', '1コマ'],
    ]);
    expect(total).toBe(3);
  });
});

describe('quick assignment', () => {
  const program = { id: 'p', name: '普通科（1年）', subjectHours: { math: 3, jp: 2, gone: 1 } };
  const base = tinyProject({
    classes: [
      { id: 'c1', grade: 1, classNum: 1, label: '1-1', courseProgramId: 'p' },
      { id: 'c2', grade: 1, classNum: 2, label: '1-2', courseProgramId: 'p' },
      { id: 'c3', grade: 1, classNum: 3, label: '1-3' },
    ],
  });
  const project = { ...base, coursePrograms: [program] };

  it('shows a row per program subject with the teachers of the class’s own lesson', () => {
    const withLessons = {
      ...project,
      assignments: [
        lesson('joint', { classIds: ['c1', 'c2'], teacherIds: ['t3'] }),
        lesson('own', { teacherIds: ['t2'] }),
      ],
    };
    const table = quickTable(withLessons, 'c1');
    expect(table.kind === 'rows' && table.rows).toEqual([
      { subjectId: 'math', subjectText: '数学 / 数学I', hoursText: '3コマ', teacherIds: ['t2'] },
      { subjectId: 'jp', subjectText: '国語 / 国語', hoursText: '2コマ', teacherIds: [] },
      { subjectId: 'gone', subjectText: '不明', hoursText: '1コマ', teacherIds: [] },
    ]);
    expect(quickTable(withLessons, 'c3')).toEqual({
      kind: 'no-program',
      message: 'このクラスにはカリキュラムが設定されていません。',
    });
    expect(quickTable({ ...project, coursePrograms: [{ ...program, subjectHours: {} }] }, 'c1').kind).toBe(
      'no-subjects',
    );
  });

  it('puts a new lesson in the class’s home room, or in no room, never in the first room of all', () => {
    const first = quickAssign(project, 'c1', 'math', ['t1'], makeId);
    expect(first[0]).toMatchObject({ classIds: ['c1'], subjectId: 'math', teacherIds: ['t1'], roomId: 'r1' });
    expect(first[0]).toMatchObject({ weeklyPeriods: 3, fixedSlots: [], avoidSameDay: true });
    // 1-2 has no room of its own: the lesson takes none rather than 1-1's.
    expect(quickAssign(project, 'c2', 'math', ['t1'], makeId)[0].roomId).toBe('');
  });

  it('changing the teachers of an existing lesson keeps its room and fixed slots and resets its hours', () => {
    const own = lesson('own', {
      roomId: 'gym',
      weeklyPeriods: 5,
      fixedSlots: [{ day: 'mon', period: 1 }],
      avoidSameDay: false,
    });
    const [after] = quickAssign({ ...project, assignments: [own] }, 'c1', 'math', ['t2', 't3'], makeId);
    expect(after).toEqual({ ...own, teacherIds: ['t2', 't3'], weeklyPeriods: 3 });
  });
});
