// What the generator and the verifier read from a project store, in the form
// both work on; every other key of the store is ignored.

import { DAY_KEYS, dayLabel } from '../store/days';

/** A slot as read: any day text, a safe integer period. */
export interface SlotRef {
  day: string;
  period: number;
}

/** One placed period as the generator answers it (the day may be any text of a fixed slot). */
export interface PlacedCell {
  assignmentId: string;
  slot: SlotRef;
}

export interface GenTeacher {
  id: string;
  unavailableSlots: SlotRef[];
  /** Missing or null: 3. */
  maxConsecutiveLessons: number;
}

export interface GenAssignment {
  id: string;
  classIds: string[];
  subjectId: string;
  teacherIds: string[];
  roomId: string;
  fixedSlots: SlotRef[];
  /** As written (2.5 stays 2.5); missing or null: 0. */
  weeklyPeriods: number;
  avoidSameDay: boolean;
}

export interface GenStore {
  /** Periods per day key, in week order. */
  periodsPerDay: number[];
  balanceWeeklyLoad: boolean;
  teachers: GenTeacher[];
  /** The registered rooms. */
  roomIds: string[];
  assignments: GenAssignment[];
}

export interface Violation {
  kind: string;
  message: string;
}

/** The most grid slots a week may hold. */
export const MAX_WEEK_SLOTS = 1024;

const MAX_PERIODS = 2147483647;

/** "mon-3". */
export function slotKeyOf(day: string, period: number): string {
  return `${day}-${period}`;
}

export { DAY_KEYS, dayLabel };

/**
 * A loosely typed value read as a number: a number as it is, a string by
 * Number() (trimmed, empty 0, unreadable NaN), true 1, anything else 0.
 */
export function lenientNumber(value: unknown): number {
  if (typeof value === 'number') return value;
  if (typeof value === 'string') return Number(value);
  return value === true ? 1 : 0;
}

/** false, null, 0, NaN and "" are false; missing is false; everything else true. */
export function truthy(value: unknown): boolean {
  return Boolean(value);
}

/** Whole periods of a count: rounded down, NaN and negative 0, at most 2,147,483,647. */
export function wholePeriods(value: number): number {
  const w = Math.floor(value);
  if (!(w > 0)) return 0;
  return w >= MAX_PERIODS ? MAX_PERIODS : w;
}

/** Teachers by id; of two teachers with one id the later counts. */
export function teachersById(teachers: readonly GenTeacher[]): Map<string, GenTeacher> {
  const byId = new Map<string, GenTeacher>();
  for (const t of teachers) byId.set(t.id, t);
  return byId;
}

/**
 * The back-to-back limit of a lesson: the smallest maxConsecutiveLessons
 * among its teacher ids (an unknown id counts 3); 3 without teachers.
 */
export function consecutiveLimit(
  teacherIds: readonly string[],
  teachers: ReadonlyMap<string, GenTeacher>,
): number {
  let limit = 3;
  teacherIds.forEach((id, i) => {
    const own = teachers.get(id)?.maxConsecutiveLessons ?? 3;
    if (i === 0 || own < limit) limit = own;
  });
  return limit;
}

/** The distinct ids in first-seen order. */
export function uniqueInOrder(ids: readonly string[]): string[] {
  return [...new Set(ids)];
}
