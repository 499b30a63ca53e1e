// The week as the timetable tables show it: all seven days as columns, rows
// up to the longest day, cells beyond a day's periods outside the timetable.

import { DAY_KEYS, DAY_LABELS, periodCount, slotInWeek } from '../store/days';
import type { DayKey, PeriodsPerDay } from '../store/types';

export { slotInWeek };

export interface WeekGrid {
  days: { key: DayKey; label: string; periods: number }[];
  /** 1 … the largest period count of any day. */
  periods: number[];
}

export function weekGrid(periodsPerDay: PeriodsPerDay): WeekGrid {
  const days = DAY_KEYS.map((key) => ({
    key,
    label: DAY_LABELS[key],
    periods: periodCount(periodsPerDay, key),
  }));
  const longest = Math.max(0, ...days.map((day) => day.periods));
  return { days, periods: Array.from({ length: longest }, (_, i) => i + 1) };
}

/** The days in use, for the overview's column groups. */
export function daysInUse(periodsPerDay: PeriodsPerDay): WeekGrid['days'] {
  return weekGrid(periodsPerDay).days.filter((day) => day.periods > 0);
}
