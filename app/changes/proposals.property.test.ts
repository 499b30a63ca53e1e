// Random absences on the sample school: every proposal offered, once
// applied, leaves the dates it touches without a fault they did not have.

import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { generateTimetable } from '../generator/generateTimetable';
import { sampleProject } from '../store/sampleProject';
import type { TimetableCell } from '../store/types';
import { addDays } from './dates';
import { changesContext } from './dayPlan';
import { NO_HOLIDAYS } from './holidays';
import { dayIssues } from './issues';
import { missingLessons, proposalsFor } from './proposals';
import { changesReducer } from './reducer';
import { documentWith } from './testSchool';

const school = sampleProject();
school.timetable = generateTimetable(school, 2).timetable as TimetableCell[];
const MONDAY = '2025-04-07';

describe('proposals on the sample school', () => {
  it('never bring a fault to the day', () => {
    const absences = fc.uniqueArray(
      fc.record({
        teacher: fc.integer({ min: 0, max: school.teachers.length - 1 }),
        periods: fc.subarray([1, 2, 3, 4, 5, 6]),
      }),
      { minLength: 1, maxLength: 3, selector: (a) => a.teacher },
    );
    fc.assert(
      fc.property(fc.integer({ min: 0, max: 4 }), absences, (weekday, away) => {
        const date = addDays(MONDAY, weekday);
        const document = documentWith({
          absences: away.map((a, i) => ({
            id: `absence-${i}`,
            teacherId: school.teachers[a.teacher]!.id,
            date,
            periods: a.periods,
            reason: '出張' as const,
            note: '',
          })),
        });
        const ctx = changesContext(school, school.timetable, document, NO_HOLIDAYS);
        for (const missing of missingLessons(ctx, date)) {
          for (const proposal of proposalsFor(ctx, date, missing.lesson.key)) {
            const after = changesContext(
              school,
              school.timetable,
              changesReducer(document, { type: 'putChange', change: { id: 'chosen', ...proposal.change } }),
              NO_HOLIDAYS,
            );
            for (const touched of new Set([date, proposal.change.toDate ?? date])) {
              const had = new Set(dayIssues(ctx, touched).map((i) => i.key));
              const added = dayIssues(after, touched).filter((i) => !had.has(i.key));
              expect(added, `${proposal.title} (${proposal.reason})`).toEqual([]);
            }
            expect(dayIssues(after, date).some((i) => i.lessonKeys.includes(missing.lesson.key))).toBe(false);
          }
        }
      }),
      { numRuns: 12, seed: 26 },
    );
  }, 120_000);
});
