// The two overviews a staff room posts: one row per teacher or per class,
// one column per day and period of the week in use (月1 … 金6), and the
// weekly count at the end. The workbook's overview sheets and the CSV files
// are written from the same table, so they hold the same values.

import type { Project } from '../evaluation/project';
import { slotKey } from '../store/days';
import type { TimetableCell } from '../store/types';
import { classSchedules } from './classSchedule';
import { teacherSchedules } from './teacherSchedule';
import { daysInUse } from './weekGrid';

export type OverviewValue = string | number;

export interface OverviewTable {
  head: string[];
  /** Per row: the name, one text per slot column (empty when free), the weekly count. */
  rows: OverviewValue[][];
}

/** The slot columns: each day in use, each of its periods, as "月1". */
export function overviewSlots(
  periodsPerDay: Project['settings']['periodsPerDay'],
): { key: string; label: string }[] {
  return daysInUse(periodsPerDay).flatMap((day) =>
    Array.from({ length: day.periods }, (_, i) => ({
      key: slotKey({ day: day.key, period: i + 1 }),
      label: `${day.label}${i + 1}`,
    })),
  );
}

/** Teachers: the subject over the classes in each cell, as the teacher overview shows them; the taught slots at the end. */
export function teacherOverviewTable(project: Project, timetable: readonly TimetableCell[]): OverviewTable {
  const slots = overviewSlots(project.settings.periodsPerDay);
  return {
    head: ['氏名', ...slots.map((slot) => slot.label), '持時間'],
    rows: teacherSchedules(project, timetable).map((row) => [
      row.name,
      ...slots.map((slot) => {
        const cell = row.cells.get(slot.key);
        return cell ? `${cell.subject}\n${cell.classLabels.join(' ')}` : '';
      }),
      row.totalPeriods,
    ]),
  };
}

/** Classes: the subject in each cell, as the class table shows it; the slots with lessons at the end. */
export function classOverviewTable(project: Project, timetable: readonly TimetableCell[]): OverviewTable {
  const slots = overviewSlots(project.settings.periodsPerDay);
  return {
    head: ['クラス', ...slots.map((slot) => slot.label), 'コマ数'],
    rows: classSchedules(project, timetable).map((row) => [
      row.label,
      ...slots.map((slot) => row.cells.get(slot.key)?.subject ?? ''),
      row.cells.size,
    ]),
  };
}
