// What a timetable means for its teachers: per teacher the periods taught on
// each day, the gaps between them, first periods and heavy days; and one
// teacher's week laid side by side for several timetables.

import type { Project } from '../evaluation/project';
import { indexProject } from '../evaluation/project';
import { DAY_KEYS, slotKey } from '../store/days';
import type { DayKey, Teacher, TimetableCell } from '../store/types';
import { classLabels, subjectShortName } from '../views/names';
import { slotText } from '../school/slots';

/** A day with this many periods or more is heavy. */
export const HEAVY_DAY_PERIODS = 5;
/** Teachers with this many gaps a week or more are counted. */
export const MANY_GAPS = 8;
/** Teachers with this many first periods a week or more are counted. */
export const MANY_FIRST_PERIODS = 4;

export interface TeacherFigures {
  /** Periods between the day's first and last lesson with no lesson, not counting unavailable ones. */
  gaps: number;
  /** Days on which period 1 is taught. */
  firstPeriods: number;
  maxPerDay: number;
  /** Days with `HEAVY_DAY_PERIODS` or more periods. */
  heavyDays: number;
  /** Periods taught in the week (slots, whatever the number of classes in each). */
  periods: number;
}

/** The periods each teacher teaches, per day. */
function periodsByTeacher(
  project: Pick<Project, 'assignments'>,
  timetable: readonly TimetableCell[],
): Map<string, Map<DayKey, Set<number>>> {
  const teachersOf = new Map(project.assignments.map((a) => [a.id, a.teacherIds] as const));
  const taught = new Map<string, Map<DayKey, Set<number>>>();
  for (const cell of timetable) {
    for (const teacherId of teachersOf.get(cell.assignmentId) ?? []) {
      let days = taught.get(teacherId);
      if (!days) taught.set(teacherId, (days = new Map()));
      let periods = days.get(cell.slot.day);
      if (!periods) days.set(cell.slot.day, (periods = new Set()));
      periods.add(cell.slot.period);
    }
  }
  return taught;
}

function figuresOf(teacher: Teacher, days: Map<DayKey, Set<number>> | undefined): TeacherFigures {
  const unavailable = new Set((teacher.unavailableSlots ?? []).map(slotKey));
  const figures: TeacherFigures = { gaps: 0, firstPeriods: 0, maxPerDay: 0, heavyDays: 0, periods: 0 };
  for (const [day, periods] of days ?? []) {
    const first = Math.min(...periods);
    const last = Math.max(...periods);
    for (let p = first + 1; p < last; p++)
      if (!periods.has(p) && !unavailable.has(slotKey({ day, period: p }))) figures.gaps++;
    if (periods.has(1)) figures.firstPeriods++;
    figures.maxPerDay = Math.max(figures.maxPerDay, periods.size);
    if (periods.size >= HEAVY_DAY_PERIODS) figures.heavyDays++;
    figures.periods += periods.size;
  }
  return figures;
}

/** Every teacher's figures for one timetable, by teacher id. */
export function teacherFigures(
  project: Pick<Project, 'assignments' | 'teachers'>,
  timetable: readonly TimetableCell[],
): Map<string, TeacherFigures> {
  const taught = periodsByTeacher(project, timetable);
  return new Map(project.teachers.map((t) => [t.id, figuresOf(t, taught.get(t.id))] as const));
}

export interface TeacherTotals {
  gapTotal: number;
  manyGapTeachers: number;
  manyFirstTeachers: number;
  heavyDays: number;
}

export function teacherTotals(figures: ReadonlyMap<string, TeacherFigures>): TeacherTotals {
  const totals: TeacherTotals = { gapTotal: 0, manyGapTeachers: 0, manyFirstTeachers: 0, heavyDays: 0 };
  for (const f of figures.values()) {
    totals.gapTotal += f.gaps;
    if (f.gaps >= MANY_GAPS) totals.manyGapTeachers++;
    if (f.firstPeriods >= MANY_FIRST_PERIODS) totals.manyFirstTeachers++;
    totals.heavyDays += f.heavyDays;
  }
  return totals;
}

export interface TeacherWeekRow {
  key: string;
  /** "月 1限" */
  label: string;
  /** One text per column: the lessons there, or "—". */
  cells: string[];
  /** The columns do not all read the same. */
  differs: boolean;
}

export interface TeacherWeekFooter {
  label: string;
  unit: string;
  values: number[];
}

export interface TeacherWeek {
  rows: TeacherWeekRow[];
  footer: TeacherWeekFooter[];
}

/**
 * One teacher's week in several timetables, side by side: a row per day and
 * period, a cell per timetable listing each lesson as its classes and subject
 * ("1-1・1-2 数I", several joined by "／"), and the teacher's figures below.
 */
export function teacherWeek(
  project: Project,
  teacherId: string,
  timetables: readonly (readonly TimetableCell[])[],
): TeacherWeek {
  const index = indexProject(project);
  const teacher = index.teachers.get(teacherId);
  const lessonsAt = timetables.map((timetable) => {
    const bySlot = new Map<string, string[]>();
    const seen = new Set<string>();
    for (const cell of timetable) {
      const a = index.assignments.get(cell.assignmentId);
      const key = slotKey(cell.slot);
      if (!a || !a.teacherIds.includes(teacherId) || seen.has(`${key}\n${a.id}`)) continue;
      seen.add(`${key}\n${a.id}`);
      const text = `${classLabels(index, a.classIds).join('・')} ${subjectShortName(index, a.subjectId)}`;
      const list = bySlot.get(key);
      if (list) list.push(text);
      else bySlot.set(key, [text]);
    }
    return bySlot;
  });
  const rows: TeacherWeekRow[] = [];
  for (const day of DAY_KEYS) {
    for (let period = 1; period <= (project.settings.periodsPerDay[day] ?? 0); period++) {
      const key = slotKey({ day, period });
      const cells = lessonsAt.map((bySlot) => (bySlot.get(key) ?? []).sort().join('／') || '—');
      rows.push({
        key,
        label: slotText({ day, period }),
        cells,
        differs: cells.some((c) => c !== cells[0]),
      });
    }
  }
  const figures = timetables.map((timetable) =>
    teacher ? figuresOf(teacher, periodsByTeacher(project, timetable).get(teacherId)) : undefined,
  );
  const column = (pick: (f: TeacherFigures) => number) => figures.map((f) => (f ? pick(f) : 0));
  return {
    rows,
    footer: [
      { label: '空きコマ', unit: 'コマ', values: column((f) => f.gaps) },
      { label: '1限の授業', unit: '回', values: column((f) => f.firstPeriods) },
      { label: '1日の最大コマ数', unit: 'コマ', values: column((f) => f.maxPerDay) },
      { label: '週のコマ数', unit: 'コマ', values: column((f) => f.periods) },
    ],
  };
}
