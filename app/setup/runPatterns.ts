// Run patterns (回の切り方): how a lesson's weekly periods are cut into runs of
// consecutive periods. The patterns a page offers for a weekly count, the key
// that names a pattern, whether fixed slots fit a pattern, and the pattern
// kept when the weekly count changes.

import { DAY_KEYS, periodCount, sameSlot } from '../store/days';
import { normalizeSessionLengths } from '../store/normalize';
import type { PeriodsPerDay, TimeSlot } from '../store/types';

/** Offered lists longer than this are cut by lowering the longest run allowed. */
export const MAX_OFFERED_PATTERNS = 40;

/** The longest day's period count, at least 1. */
export function largestPeriodCount(periodsPerDay: Partial<PeriodsPerDay>): number {
  return Math.max(1, ...DAY_KEYS.map((day) => periodCount(periodsPerDay, day)));
}

/** 2+2: the lengths joined by "+", in the order given. */
export function patternKey(lengths: readonly number[]): string {
  return lengths.join('+');
}

/** The same runs, longest first: the form in which patterns are offered. */
export function canonicalPattern(lengths: readonly number[]): number[] {
  return [...lengths].sort((a, b) => b - a);
}

/** Every way to write `total` as runs of at most `longest`, each written longest first. */
function partitions(total: number, longest: number): number[][] {
  if (total === 0) return [[]];
  const out: number[][] = [];
  for (let first = Math.min(total, longest); first >= 1; first--) {
    for (const rest of partitions(total - first, first)) out.push([first, ...rest]);
  }
  return out;
}

/** How many ways there are to write `total` as runs of at most `longest`. */
function partitionCount(total: number, longest: number): number {
  const ways = [1, ...Array<number>(total).fill(0)];
  for (let part = 1; part <= longest; part++) for (let n = part; n <= total; n++) ways[n] += ways[n - part];
  return ways[total];
}

/** Compares lengths one by one, a missing length counting as 0: all ones first. */
function comparePatterns(a: readonly number[], b: readonly number[]): number {
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    const diff = (a[i] ?? 0) - (b[i] ?? 0);
    if (diff !== 0) return diff;
  }
  return 0;
}

/**
 * The patterns offered for `weekly` periods: every way of writing it as runs
 * no longer than the longest day (nor than `weekly`), all ones first. When
 * that makes more than 40, the longest run allowed is lowered until it does
 * not (or runs of 1 remain). No pattern for less than one period.
 */
export function offeredPatterns(weekly: number, periodsPerDay: Partial<PeriodsPerDay>): number[][] {
  const total = Number.isFinite(weekly) ? Math.floor(weekly) : 0;
  if (total < 1) return [];
  let longest = Math.min(total, largestPeriodCount(periodsPerDay));
  // Counted before they are listed: a large count has millions of patterns.
  while (longest > 1 && partitionCount(total, longest) > MAX_OFFERED_PATTERNS) longest -= 1;
  return partitions(total, longest).sort(comparePatterns);
}

/**
 * The offered pattern that stands for `lengths` (the same runs in any order),
 * or the first offered one when it is not offered.
 */
export function offeredOrFirst(lengths: readonly number[], offered: readonly number[][]): number[] {
  const key = patternKey(canonicalPattern(lengths));
  return offered.find((p) => patternKey(p) === key) ?? offered[0] ?? [];
}

/**
 * The pattern chosen again after the weekly count changed: the old runs kept
 * as far as they fit the new count (cut at the end, completed with singles),
 * when that is offered, else the first offered pattern.
 */
export function patternForNewWeekly(
  previous: readonly number[],
  weekly: number,
  periodsPerDay: Partial<PeriodsPerDay>,
): number[] {
  const offered = offeredPatterns(weekly, periodsPerDay);
  return offeredOrFirst(normalizeSessionLengths(previous, weekly), offered);
}

/** The runs of consecutive periods among the slots (repeats once), per day in day order. */
export function slotRuns(slots: readonly TimeSlot[]): number[] {
  const runs: number[] = [];
  for (const day of DAY_KEYS) {
    const periods = [
      ...new Set(slots.filter((s) => s.day === day && Number.isInteger(s.period)).map((s) => s.period)),
    ].sort((a, b) => a - b);
    periods.forEach((period, i) => {
      if (i > 0 && period === periods[i - 1] + 1) runs[runs.length - 1] += 1;
      else runs.push(1);
    });
  }
  return runs;
}

/**
 * Whether the fixed slots fit the pattern: every run of consecutive fixed
 * periods is covered exactly by pieces of the pattern, each piece used once
 * at most; pieces may remain unused. No fixed slot fits every pattern.
 */
export function fixedSlotsFitPattern(fixedSlots: readonly TimeSlot[], pattern: readonly number[]): boolean {
  const distinct = fixedSlots.filter((s, i) => fixedSlots.findIndex((t) => sameSlot(s, t)) === i);
  const runs = slotRuns(distinct).sort((a, b) => b - a);
  const pieces = [...pattern].sort((a, b) => b - a);
  const used = pieces.map(() => false);

  // Fills run `r`, `left` periods still open, trying pieces from index `from` on.
  const fill = (r: number, left: number, from: number): boolean => {
    if (r === runs.length) return true;
    if (left === 0) return fill(r + 1, runs[r + 1] ?? 0, 0);
    for (let i = from; i < pieces.length; i++) {
      if (used[i] || pieces[i] > left) continue;
      // Equal pieces are interchangeable: try only the first unused one of a length.
      if (i > 0 && pieces[i] === pieces[i - 1] && !used[i - 1]) continue;
      used[i] = true;
      if (fill(r, left - pieces[i], i + 1)) return true;
      used[i] = false;
    }
    return false;
  };
  return fill(0, runs[0] ?? 0, 0);
}
