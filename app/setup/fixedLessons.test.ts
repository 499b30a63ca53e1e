import { describe, expect, it } from 'vitest';
import { lesson, tinyProject } from '../evaluation/testProject';
import type { Assignment, DayKey, TimeSlot } from '../store/types';
import { fixedSlotProblems } from './fixedProblems';
import { NO_FILTERS, filterChoices, withCategory, listedLessons, toggledSelection } from './fixedSelection';
import { slotCell, toggleSlotForSelection, fixedGridMove } from './fixedWeekGrid';
import { fixedOverview } from './fixedOverview';

const s = (day: DayKey, period: number): TimeSlot => ({ day, period });

describe('fixedSlotProblems', () => {
  it('lists the problems in their order, each slot once, slots outside the day only where they belong', () => {
    const project = tinyProject({
      assignments: [
        // Teacher t1 twice at mon 1; the same slot repeated in one lesson counts once.
        lesson('a', { fixedSlots: [s('mon', 1), s('mon', 1)], weeklyPeriods: 2 }),
        lesson('b', { classIds: ['c2'], fixedSlots: [s('mon', 1)] }),
        // Class 1-2 twice at wed 2 with other teachers; a room twice at wed 3.
        lesson('c', {
          classIds: ['c2'],
          teacherIds: ['t2'],
          roomId: 'gym',
          fixedSlots: [s('wed', 2), s('wed', 3)],
          weeklyPeriods: 2,
        }),
        lesson('d', { classIds: ['c2'], teacherIds: ['t3'], fixedSlots: [s('wed', 2)] }),
        lesson('e', {
          classIds: ['c1'],
          teacherIds: ['t3'],
          roomId: 'gym',
          subjectId: 'pe',
          fixedSlots: [s('wed', 3)],
        }),
        // t1 cannot teach on tue 1; more fixed slots than weekly, one of them on a missing day.
        lesson('f', { fixedSlots: [s('tue', 1), s('thu', 1)] }),
        // 2+2 fixed at a single period; period 7 of a 5-period day.
        lesson('g', {
          teacherIds: ['t2'],
          weeklyPeriods: 4,
          sessionLengths: [2, 2],
          fixedSlots: [s('tue', 4), s('mon', 7)],
        }),
        // Linked lessons that do not agree.
        lesson('h', { teacherIds: [], linkGroup: '組1', fixedSlots: [s('tue', 5)] }),
        lesson('i', { classIds: ['c2'], teacherIds: [], linkGroup: '組1', fixedSlots: [] }),
      ],
    });
    const problems = fixedSlotProblems(project);
    expect(problems.map((p) => [p.kind, p.assignmentIds.join('')])).toEqual([
      ['teacher-overlap', 'ab'],
      ['class-overlap', 'cd'],
      ['room-overlap', 'ce'],
      ['teacher-unavailable', 'f'],
      ['over-weekly', 'f'],
      ['session-mismatch', 'g'],
      ['link-mismatch', 'hi'],
      ['out-of-range', 'f'],
      ['out-of-range', 'g'],
    ]);
    expect(problems.map((p) => p.message)).toEqual([
      '月 1限：教員「青木」の授業を 2 つ固定しています（1-1 数学I、1-2 数学I）。',
      '水 2限：クラス「1-2」の授業を 2 つ固定しています（1-2 数学I、1-2 数学I）。',
      '水 3限：教室「体育館」の授業を 2 つ固定しています（1-2 数学I、1-1 体育）。',
      '火 1限：教員「青木」の授業を入れない時間に、「1-1 数学I」を固定しています。',
      '「1-1 数学I」は週 1 コマですが、2 コマを固定しています。',
      '「1-1 数学I」は回の切り方が 2+2 ですが、固定のコマがそれに合っていません。続きコマは、続くコマをすべて固定してください（合わない固定は、自動で組むときに外れます）。',
      '同時に動かす授業（1-1 数学I、1-2 数学I）の固定のコマが、そろっていません。自動で組むときは、どれかで固定したコマに、組ごと置きます。',
      '「1-1 数学I」を、時限の無いコマ（木 1限）に固定しています。',
      '「1-1 数学I」を、時限の無いコマ（月 7限）に固定しています。',
    ]);
  });

  it('excuses a class and room shared within one link group, but never a teacher', () => {
    const linked = (id: string, extra: Partial<Assignment>) =>
      lesson(id, { linkGroup: '選択', roomId: 'gym', fixedSlots: [s('mon', 2)], ...extra });
    const project = tinyProject({ assignments: [linked('a', {}), linked('b', { teacherIds: ['t1'] })] });
    expect(fixedSlotProblems(project).map((p) => p.kind)).toEqual(['teacher-overlap']);
    const apart = tinyProject({ assignments: [linked('a', { teacherIds: ['t2'] }), linked('b', {})] });
    expect(fixedSlotProblems(apart)).toEqual([]);
  });

  it.each<[string, number[], TimeSlot[], boolean]>([
    ['2+2 fixed at one period', [2, 2], [s('mon', 1)], true],
    ['2+1+1 fixed at one period', [2, 1, 1], [s('mon', 1)], false],
    ['2+2 fixed at a whole double', [2, 2], [s('mon', 1), s('mon', 2)], false],
  ])('%s is a pattern mismatch: %s', (_name, lengths, fixedSlots, mismatch) => {
    const project = tinyProject({
      assignments: [lesson('a', { weeklyPeriods: 4, sessionLengths: lengths, fixedSlots })],
    });
    expect(fixedSlotProblems(project).some((p) => p.kind === 'session-mismatch')).toBe(mismatch);
  });
});

describe('selecting lessons and pressing slots', () => {
  const assignments = [
    lesson('a', { fixedSlots: [s('mon', 1)] }),
    lesson('b', { classIds: ['c2'], fixedSlots: [s('mon', 1)] }),
    lesson('c', { subjectId: 'jp' }),
    lesson('x', { subjectId: 'pe', linkGroup: '組1' }),
    lesson('y', { subjectId: 'pe', classIds: ['c2'], linkGroup: '組1' }),
  ];

  it('selects a whole link group by one of its members', () => {
    expect([...toggledSelection(assignments, new Set(['a']), 'y', true)].sort()).toEqual(['a', 'x', 'y']);
    expect([...toggledSelection(assignments, new Set(['a', 'x', 'y']), 'x', false)]).toEqual(['a']);
  });

  it('shows some, fixes the rest, then releases all', () => {
    const selected = new Set(['a', 'b', 'c']);
    const cell = slotCell(assignments, selected, [], s('mon', 1));
    expect(cell).toMatchObject({ state: 'some', fixed: 2, selected: 3 });
    expect(cell.label).toBe('月 1限。選んだ 3 件のうち 2 件が固定。押すと、すべてに足します');
    const fixed = toggleSlotForSelection(assignments, selected, s('mon', 1));
    expect(fixed).toMatchObject({ added: true, count: 3 });
    expect(slotCell(fixed.assignments, selected, [], s('mon', 1)).state).toBe('all');
    const released = toggleSlotForSelection(fixed.assignments, selected, s('mon', 1));
    expect(released.added).toBe(false);
    expect(released.assignments.filter((a) => a.fixedSlots.length > 0).map((a) => a.id)).toEqual([]);
  });

  it('fixes a slot for the partners of a selected lesson too', () => {
    const { assignments: next } = toggleSlotForSelection(assignments, new Set(['x']), s('tue', 3));
    expect(next.filter((a) => a.fixedSlots.some((f) => f.day === 'tue')).map((a) => a.id)).toEqual([
      'x',
      'y',
    ]);
  });

  it('counts every lesson fixed at a slot while nothing is selected', () => {
    const cell = slotCell(assignments, new Set(), [], s('mon', 1));
    expect(cell).toMatchObject({ state: 'idle', fixed: 2 });
    expect(cell.label).toBe('月 1限。全部の授業のうち 2 件が固定。授業を選ぶと切り替えられます');
  });

  it('filters by category and class in the list order, and clears a subject outside a new category', () => {
    const project = tinyProject({ assignments });
    const byCategory = { ...NO_FILTERS, category: '保健体育' };
    expect(listedLessons(project, byCategory).map((a) => a.id)).toEqual(['x', 'y']);
    expect(listedLessons(project, { ...NO_FILTERS, classId: 'c1' }).map((a) => a.id)).toEqual([
      'a',
      'c',
      'x',
    ]);
    expect(filterChoices(project, byCategory).subjects.map((x) => x.id)).toEqual(['pe']);
    expect(withCategory(project, { ...NO_FILTERS, subjectId: 'jp' }, '数学').subjectId).toBe('');
  });
});

describe('the week grid and the overview', () => {
  it('moves across days that have the period, skipping those that do not', () => {
    const periods = { mon: 6, tue: 4, wed: 6, thu: 0, fri: 6, sat: 0, sun: 0 };
    expect(fixedGridMove(periods, s('mon', 6), 'ArrowRight')).toEqual(s('wed', 6));
    expect(fixedGridMove(periods, s('wed', 6), 'ArrowRight')).toEqual(s('fri', 6));
    expect(fixedGridMove(periods, s('tue', 4), 'ArrowDown')).toBeNull();
    expect(fixedGridMove(periods, s('mon', 1), 'ArrowLeft')).toBeNull();
  });

  it('shows each fixed lesson in the rows of its classes or teachers, marked when a problem concerns it', () => {
    const project = tinyProject({
      assignments: [
        lesson('j', {
          classIds: ['c1', 'c2'],
          subjectId: 'pe',
          weeklyPeriods: 2,
          fixedSlots: [s('mon', 2), s('mon', 9)],
        }),
        lesson('k', { fixedSlots: [s('tue', 1)] }),
      ],
    });
    const problems = fixedSlotProblems(project);
    const rows = fixedOverview(project, 'teacher', problems);
    expect(rows.map((r) => [r.name, [...r.cells.keys()]])).toEqual([['青木', ['mon-2', 'tue-1']]]);
    expect(rows[0].cells.get('mon-2')![0]).toMatchObject({ text: '体育 1-1・1-2', warn: false });
    expect(rows[0].cells.get('tue-1')![0].warn).toBe(true);
    expect(fixedOverview(project, 'class', problems).map((r) => r.cells.size)).toEqual([2, 1]);
  });
});
