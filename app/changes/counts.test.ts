import { describe, expect, it } from 'vitest';
import { classDayCounts, dayStatus } from './calendar';
import { teacherTallies, subjectCounts } from './counts';
import { changesContext } from './dayPlan';
import { change, documentWith, testSchool } from './testSchool';
import type { Calendar } from './types';

// April 2025 on a Monday-to-Wednesday week: 4/29 (Tue) is a holiday, 4/16
// (Wed) is closed, an event takes Monday 4/21's periods 3 and 4.
const holidays = new Map([['2025-04-29', '昭和の日']]);
const calendar: Calendar = {
  yearStart: '2025-04-01',
  yearEnd: '2026-03-31',
  terms: [{ name: '1学期', start: '2025-04-07', end: '2025-04-30' }],
  closedDays: [{ date: '2025-04-16', name: '創立記念日' }],
  openDays: [],
  events: [{ id: 'event-1', date: '2025-04-21', periods: [3, 4], name: '避難訓練' }],
};

const changes = [
  change({ date: '2025-04-07', period: 1, kind: 'cover', teacherIds: ['t4'] }),
  change({ date: '2025-04-08', period: 3, kind: 'selfStudy', teacherIds: ['t6'] }),
  change({ date: '2025-04-14', period: 1, kind: 'cancel' }),
  change({ date: '2025-04-28', period: 4, kind: 'swap', toDate: '2025-04-30', toPeriod: 2 }),
];
const ctx = changesContext(
  testSchool(),
  testSchool().timetable,
  documentWith({ calendar, changes }),
  holidays,
);

describe('the term’s counts', () => {
  it('counts class days per weekday, less the holiday and the closed day', () => {
    const [term] = classDayCounts(calendar, holidays, testSchool().settings.periodsPerDay);
    expect(term).toMatchObject({ name: '1学期', total: 10, perDay: { mon: 4, tue: 3, wed: 3, thu: 0 } });
    expect(dayStatus(calendar, holidays, testSchool().settings.periodsPerDay, '2025-04-29')).toMatchObject({
      classDay: false,
      why: '祝日（昭和の日）',
    });
  });

  it('gives planned, held, changed-away and expected lessons as counted by hand', () => {
    const rows = subjectCounts(ctx, '2025-04-07', '2025-04-30', '2025-04-14', false);
    const row = (classId: string, subjectId: string) =>
      rows.find((r) => r.classId === classId && r.subjectId === subjectId);
    // 数I of 1-1: Mondays 1 and 4 (4 Mondays, less the event's 4th period), Tuesdays 3 (3 Tuesdays).
    expect(row('c1', 'math')).toMatchObject({
      planned: 10,
      held: 4,
      changedAway: 2,
      expected: 9,
      short: true,
    });
    // 国語 of 1-1: swapped out on 4/30 and back in on 4/28.
    expect(row('c1', 'jp')).toMatchObject({ planned: 10, changedAway: 1, expected: 10, short: false });
    // 英 of 1-2 at Monday 1 and 4: the event takes one.
    expect(row('c2', 'en')).toMatchObject({ planned: 7 + 3, changedAway: 0, expected: 10 });
    // The joint 体育 counts for both classes.
    expect([row('c1', 'pe')?.planned, row('c2', 'pe')?.planned]).toEqual([3, 3]);
  });

  it('gives covers and supervisions per teacher', () => {
    const tallies = teacherTallies(ctx, '2025-04-07', '2025-04-30');
    expect(Object.fromEntries(tallies)).toEqual({
      t4: { covers: 1, supervisions: 0 },
      t6: { covers: 0, supervisions: 1 },
    });
  });

  it('measures a year against 35 lessons a unit', () => {
    const rows = subjectCounts(ctx, '2025-04-07', '2025-04-30', '2025-04-14', true);
    expect(rows.find((r) => r.classId === 'c1' && r.subjectId === 'math')?.standard).toBe(3 * 35);
  });
});
