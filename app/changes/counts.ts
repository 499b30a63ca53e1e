// The year's figures, read from the same day plans the pages show: covers
// and supervisions per teacher, and per class and subject the lessons
// planned, held so far, changed away and expected by the range's end.

import { datesFrom } from './dates';
import { dayPlan, type ChangesContext, type DayLesson } from './dayPlan';
import type { IsoDate } from './types';

/** One 単位 is 35 lessons (単位時間) a year. */
export const LESSONS_PER_UNIT = 35;

export interface TeacherTally {
  covers: number;
  supervisions: number;
}

/** The lesson as the timetable planned it for the date (not one moved in or added). */
export function plannedHere(lesson: DayLesson): boolean {
  return lesson.status !== 'swapIn' && lesson.status !== 'extra';
}

/** Covers and supervisions per teacher between the dates (both included). */
export function teacherTallies(ctx: ChangesContext, from: IsoDate, to: IsoDate): Map<string, TeacherTally> {
  const tallies = new Map<string, TeacherTally>();
  const tally = (id: string) => {
    let t = tallies.get(id);
    if (!t) tallies.set(id, (t = { covers: 0, supervisions: 0 }));
    return t;
  };
  const dates = [...ctx.changesOn.keys()].filter((d) => from <= d && d <= to).sort();
  for (const date of dates)
    for (const lesson of dayPlan(ctx, date).lessons) {
      if (lesson.status === 'cover')
        for (const id of lesson.teacherIds)
          if (!lesson.assignment.teacherIds.includes(id)) tally(id).covers += 1;
      if (lesson.status === 'selfStudy') for (const id of lesson.teacherIds) tally(id).supervisions += 1;
    }
  return tallies;
}

export interface SubjectCount {
  classId: string;
  subjectId: string;
  planned: number;
  held: number;
  changedAway: number;
  expected: number;
  /** Units × 35 for a year's range; null for a shorter range or without units. */
  standard: number | null;
  short: boolean;
}

/** The units a class takes of a subject: its course program's, else its lessons' weekly periods. */
function unitsOf(ctx: ChangesContext, classId: string, subjectId: string): number {
  const schoolClass = ctx.index.classes.get(classId);
  const program = ctx.project.coursePrograms?.find((p) => p.id === schoolClass?.courseProgramId);
  const hours = program?.subjectHours[subjectId];
  if (typeof hours === 'number' && hours > 0) return hours;
  return ctx.project.assignments
    .filter((a) => a.subjectId === subjectId && a.classIds.includes(classId))
    .reduce((sum, a) => sum + (Number.isFinite(a.weeklyPeriods) ? a.weeklyPeriods : 0), 0);
}

/**
 * Per class and subject, in project order: planned over the range, held up
 * to `asOf`, changed away (cancelled or moved off its date), expected by the
 * range's end with the changes entered so far; against the standard hours
 * when the range is the year.
 */
export function subjectCounts(
  ctx: ChangesContext,
  from: IsoDate,
  to: IsoDate,
  asOf: IsoDate,
  wholeYear: boolean,
): SubjectCount[] {
  const counts = new Map<string, SubjectCount>();
  const entry = (classId: string, subjectId: string) => {
    const key = `${classId} ${subjectId}`;
    let c = counts.get(key);
    if (!c)
      counts.set(
        key,
        (c = {
          classId,
          subjectId,
          planned: 0,
          held: 0,
          changedAway: 0,
          expected: 0,
          standard: null,
          short: false,
        }),
      );
    return c;
  };
  for (const date of datesFrom(from, to)) {
    const plan = dayPlan(ctx, date);
    for (const lesson of plan.lessons)
      for (const classId of new Set(lesson.assignment.classIds)) {
        const c = entry(classId, lesson.assignment.subjectId);
        if (plannedHere(lesson) && lesson.status !== 'event') {
          c.planned += 1;
          if (!lesson.held) c.changedAway += 1;
        }
        if (lesson.held) {
          c.expected += 1;
          if (date <= asOf) c.held += 1;
        }
      }
  }
  const classOrder = new Map(ctx.project.classes.map((c, i) => [c.id, i]));
  const subjectOrder = new Map(ctx.project.subjects.map((s, i) => [s.id, i]));
  const rank = (order: Map<string, number>, id: string) => order.get(id) ?? order.size;
  return [...counts.values()]
    .map((c) => {
      const units = wholeYear ? unitsOf(ctx, c.classId, c.subjectId) : 0;
      const standard = units > 0 ? units * LESSONS_PER_UNIT : null;
      return {
        ...c,
        standard,
        short: c.expected < c.planned || (standard !== null && c.expected < standard),
      };
    })
    .filter((c) => c.planned > 0 || c.expected > 0)
    .sort(
      (a, b) =>
        rank(classOrder, a.classId) - rank(classOrder, b.classId) ||
        rank(subjectOrder, a.subjectId) - rank(subjectOrder, b.subjectId),
    );
}

export interface CountRange {
  key: string;
  name: string;
  start: IsoDate;
  end: IsoDate;
  /** The whole year: measured against the standard hours. */
  year: boolean;
}

/** The ranges the counts are given for: the year, then each term. */
export function countRanges(calendar: ChangesContext['document']['calendar']): CountRange[] {
  return [
    ...(calendar.yearStart && calendar.yearEnd
      ? [{ key: 'year', name: '年間', start: calendar.yearStart, end: calendar.yearEnd, year: true }]
      : []),
    ...calendar.terms.map((t, i) => ({
      key: `term-${i}`,
      name: t.name,
      start: t.start,
      end: t.end,
      year: false,
    })),
  ];
}

/** The figures of a range (by its key; the first range when the key is gone); null without ranges. */
export function rangeFigures(ctx: ChangesContext, key: string, asOf: IsoDate) {
  const ranges = countRanges(ctx.document.calendar);
  const range = ranges.find((r) => r.key === key) ?? ranges[0];
  if (!range) return null;
  return {
    range,
    tallies: teacherTallies(ctx, range.start, range.end),
    subjects: subjectCounts(ctx, range.start, range.end, asOf, range.year),
  };
}
