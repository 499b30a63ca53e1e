import { describe, expect, it } from 'vitest';
import { cell, cells, lesson } from '../evaluation/testProject';
import type { Assignment, PeriodsPerDay, TimetableCell } from '../store/types';
import {
  fixSubject,
  placeLesson,
  placementMessage,
  releaseAllFixed,
  releaseFixedHits,
  toggleFixed,
} from './handEdits';

const days: PeriodsPerDay = { mon: 5, tue: 5, wed: 5, thu: 0, fri: 0, sat: 0, sun: 0 };

/** The timetable as sorted "assignment@day-period" strings, easy to compare. */
function plain(timetable: readonly TimetableCell[]): string[] {
  return timetable.map((c) => `${c.assignmentId}@${c.slot.day}-${c.slot.period}`).sort();
}

function place(
  assignments: Assignment[],
  timetable: TimetableCell[],
  classId: string,
  day: 'mon' | 'tue',
  period: number,
  assignmentId: string | null,
) {
  return placeLesson({
    assignments,
    timetable,
    classId,
    target: { day, period },
    assignmentId,
    periodsPerDay: days,
  });
}

describe('placeLesson', () => {
  it('moves one single lesson, preferring an entry that is not fixed, and removes what the class had there', () => {
    const math = lesson('math', { weeklyPeriods: 2, fixedSlots: [{ day: 'mon', period: 1 }] });
    const jp = lesson('jp', { subjectId: 'jp', teacherIds: ['t2'] });
    const result = place(
      [math, jp],
      [cell('math', 'mon', 1), cell('math', 'mon', 2), cell('jp', 'tue', 3)],
      'c1',
      'tue',
      3,
      'math',
    );
    expect(result).toEqual({ ok: true, timetable: expect.anything(), fixedHits: [] });
    if (!result.ok) return;
    expect(plain(result.timetable)).toEqual(['math@mon-1', 'math@tue-3']);
  });

  it('moves a whole double when its run matches the pattern, and refuses one that does not fit the day', () => {
    const double = lesson('d', { weeklyPeriods: 3, sessionLengths: [2, 1] });
    const timetable = [...cells('d', 'mon', 2, 3), cell('d', 'tue', 1)];
    const moved = place([double], timetable, 'c1', 'mon', 4, 'd');
    expect(moved.ok && plain(moved.timetable)).toEqual(['d@mon-4', 'd@mon-5', 'd@tue-1']);
    const back = place([double], timetable, 'c1', 'mon', 1, 'd');
    expect(back.ok && plain(back.timetable)).toEqual(['d@mon-1', 'd@mon-2', 'd@tue-1']);
    // A cell the double already covers counts as "already there": nothing moves.
    const inside = place([double], timetable, 'c1', 'mon', 3, 'd');
    expect(inside.ok && plain(inside.timetable)).toEqual(plain(timetable));
    expect(place([double], timetable, 'c1', 'tue', 5, 'd')).toEqual({
      ok: false,
      message: '2コマ続きの授業なので、火 5限からは入りきりません。2コマ続けて入る時限を選んでください。',
    });
  });

  it('takes a single period when the run found is not one of the pattern lengths', () => {
    const double = lesson('d', { weeklyPeriods: 3, sessionLengths: [2, 1] });
    // Three periods in a row is not a run of the pattern: only the first one moves.
    const result = place([double], cells('d', 'mon', 1, 2, 3), 'c1', 'tue', 5, 'd');
    expect(result.ok && plain(result.timetable)).toEqual(['d@mon-2', 'd@mon-3', 'd@tue-5']);
  });

  it('moves linked lessons together and removes lessons of other classes linked to a removed one', () => {
    const a = lesson('a', { linkGroup: '組1' });
    const b = lesson('b', { classIds: ['c2'], teacherIds: ['t2'], linkGroup: '組1' });
    const x = lesson('x', { subjectId: 'jp', teacherIds: ['t3'], linkGroup: '組2' });
    const y = lesson('y', { classIds: ['c3'], teacherIds: ['t4'], linkGroup: '組2' });
    const other = lesson('o', { classIds: ['c3'], teacherIds: ['t5'] });
    const timetable = [
      cell('a', 'mon', 1),
      cell('b', 'mon', 1),
      cell('x', 'tue', 2),
      cell('y', 'tue', 2),
      cell('o', 'tue', 2),
    ];
    const result = place([a, b, x, y, other], timetable, 'c1', 'tue', 2, 'a');
    expect(result.ok && plain(result.timetable)).toEqual(['a@tue-2', 'b@tue-2', 'o@tue-2']);
  });

  it('choosing the lesson already there removes the others of the class and completes missing linked members', () => {
    const a = lesson('a', { linkGroup: '組1' });
    const b = lesson('b', { classIds: ['c2'], teacherIds: ['t2'], linkGroup: '組1' });
    const jp = lesson('jp', { subjectId: 'jp', teacherIds: ['t3'] });
    const result = place([a, b, jp], [cell('a', 'mon', 1), cell('jp', 'mon', 1)], 'c1', 'mon', 1, 'a');
    expect(result.ok && plain(result.timetable)).toEqual(['a@mon-1', 'b@mon-1']);
  });

  it('empties a cell with the lessons linked to it, also in other classes', () => {
    const a = lesson('a', { linkGroup: '組1' });
    const b = lesson('b', { classIds: ['c2'], teacherIds: ['t2'], linkGroup: '組1' });
    const c2only = lesson('z', { classIds: ['c2'], teacherIds: ['t3'] });
    const result = place(
      [a, b, c2only],
      [cell('a', 'mon', 1), cell('b', 'mon', 1), cell('z', 'mon', 2)],
      'c1',
      'mon',
      1,
      null,
    );
    expect(result.ok && plain(result.timetable)).toEqual(['z@mon-2']);
  });

  it('reports lessons leaving a fixed slot, moved or removed, and adds a lesson not yet placed', () => {
    const fixedOnly = lesson('f', { fixedSlots: [{ day: 'mon', period: 1 }] });
    const held = lesson('h', {
      subjectId: 'jp',
      teacherIds: ['t2'],
      fixedSlots: [{ day: 'tue', period: 1 }],
    });
    const fresh = lesson('n', { subjectId: 'pe', teacherIds: ['t3'], weeklyPeriods: 2, sessionLengths: [2] });
    const moved = place([fixedOnly, held], [cell('f', 'mon', 1), cell('h', 'tue', 1)], 'c1', 'tue', 1, 'f');
    expect(moved.ok && moved.fixedHits).toEqual([
      { assignmentId: 'h', slot: { day: 'tue', period: 1 } },
      { assignmentId: 'f', slot: { day: 'mon', period: 1 } },
    ]);
    const added = place([fresh], [], 'c1', 'mon', 4, 'n');
    expect(added.ok && plain(added.timetable)).toEqual(['n@mon-4', 'n@mon-5']);
  });
});

describe('fixing', () => {
  it('releases hits for the lesson and its link group', () => {
    const a = lesson('a', {
      linkGroup: '組1',
      fixedSlots: [
        { day: 'mon', period: 1 },
        { day: 'tue', period: 1 },
      ],
    });
    const b = lesson('b', { linkGroup: '組1', fixedSlots: [{ day: 'mon', period: 1 }] });
    const released = releaseFixedHits([a, b], [{ assignmentId: 'a', slot: { day: 'mon', period: 1 } }]);
    expect(released.map((x) => x.fixedSlots)).toEqual([[{ day: 'tue', period: 1 }], []]);
  });

  it('fixes a whole three-period run from its middle, and releases it again', () => {
    const triple = lesson('t', { weeklyPeriods: 3, sessionLengths: [3] });
    const timetable = cells('t', 'mon', 2, 3, 4);
    const fixed = toggleFixed([triple], timetable, 't', { day: 'mon', period: 3 }, '1-1 数学I')!;
    expect(fixed.assignments[0].fixedSlots.map((s) => s.period)).toEqual([2, 3, 4]);
    expect(fixed.message).toBe(
      '「1-1 数学I（月 3限）」を、続きの 3 コマをまとめて、固定しました。もう一度、自動で組んでも、このコマは動きません。',
    );
    const again = toggleFixed(fixed.assignments, timetable, 't', { day: 'mon', period: 2 }, '1-1 数学I')!;
    expect(again.released).toBe(true);
    expect(again.assignments[0].fixedSlots).toEqual([]);
    expect(again.message).toBe('「1-1 数学I（月 2限）」の固定を、続きの 3 コマをまとめて、外しました。');
  });

  it('fixes a linked single lesson with its group', () => {
    const a = lesson('a', { linkGroup: '組1' });
    const b = lesson('b', { linkGroup: '組1' });
    const result = toggleFixed([a, b], [cell('a', 'wed', 1)], 'a', { day: 'wed', period: 1 }, 'L')!;
    expect(result.assignments.map((x) => x.fixedSlots.length)).toEqual([1, 1]);
    expect(result.message).toContain('同時に動かす授業も、同じにしました。');
  });

  it('fixes every placed lesson of a subject and counts what was added', () => {
    const m1 = lesson('m1', { fixedSlots: [{ day: 'mon', period: 1 }] });
    const m2 = lesson('m2', { classIds: ['c2'] });
    const jp = lesson('jp', { subjectId: 'jp' });
    const plan = fixSubject(
      [m1, m2, jp],
      [cell('m1', 'mon', 1), cell('m2', 'tue', 2), cell('jp', 'wed', 3)],
      'math',
    );
    expect(plan.added).toBe(1);
    expect(plan.placed).toBe(2);
    expect(plan.assignments[1].fixedSlots).toEqual([{ day: 'tue', period: 2 }]);
    expect(plan.assignments[2]).toBe(jp);
    expect(releaseAllFixed(plan.assignments).every((a) => a.fixedSlots.length === 0)).toBe(true);
  });
});

describe('placementMessage', () => {
  it.each([
    [
      { subjectName: '数学I', linked: true, longRun: true, released: 2 },
      '月 1限 / 1-1 に「数学I」を入れました。同時に動かす授業も、一緒に動かしました。続きコマは、続きごと動かしました。固定を 2 コマ外しました。',
    ],
    [{ subjectName: null, linked: false, longRun: false, released: 0 }, '月 1限 / 1-1 を空きにしました。'],
  ])('%o', (options, text) => {
    expect(placementMessage({ cellTitle: '月 1限 / 1-1', ...options })).toBe(text);
  });
});
