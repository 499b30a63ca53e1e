// The five choices a school makes when it starts from its course program,
// clamped to what the derivation builds.

import { MAX_CLASSES_PER_COLUMN } from '../curriculum/limits';
import { DAY_KEYS } from '../store/days';
import { MAX_PERIODS_PER_DAY } from '../store/limits';
import type { DayKey, PeriodsPerDay } from '../store/types';

export interface StartOptions {
  schoolName: string;
  /** Column id → number of classes (1 when not given). */
  classCounts: Record<string, number>;
  periodsPerDay: Partial<Record<DayKey, number>>;
  /** Homeroom periods (LHR, 学級活動) per week. */
  lhrPerWeek: number;
  /** Target periods per teacher and week. */
  teacherLoad: number;
}

export const DEFAULT_START_SCHOOL_NAME = 'わたしの学校';

/** What the derivation accepts; the start page's fields keep to the same bounds. */
export const CLASSES_PER_COLUMN = { min: 0, max: MAX_CLASSES_PER_COLUMN } as const;
export const HOMEROOM_PERIODS = { min: 0, max: 10 } as const;
export const TEACHER_LOAD = { min: 1, max: 60 } as const;

/** A number rounded to an integer and clamped (the lower bound when it is no number). */
export function clampCount(value: number, min: number, max: number): number {
  if (!Number.isFinite(value)) return min;
  return Math.min(max, Math.max(min, Math.round(value)));
}

/** All seven days, each a whole number of periods (negative and missing as 0, at most a day's bound). */
export function clampedPeriodsPerDay(periods: Partial<Record<DayKey, number>>): PeriodsPerDay {
  return Object.fromEntries(
    DAY_KEYS.map((day) => [day, clampCount(periods[day] ?? 0, 0, MAX_PERIODS_PER_DAY)]),
  ) as PeriodsPerDay;
}

/** The options as the derivation uses them. */
export function optionsOf(options: StartOptions) {
  return {
    schoolName: options.schoolName.trim() || DEFAULT_START_SCHOOL_NAME,
    classCounts: options.classCounts,
    periodsPerDay: clampedPeriodsPerDay(options.periodsPerDay),
    lhrPerWeek: clampCount(options.lhrPerWeek, HOMEROOM_PERIODS.min, HOMEROOM_PERIODS.max),
    teacherLoad: clampCount(options.teacherLoad, TEACHER_LOAD.min, TEACHER_LOAD.max),
  };
}
