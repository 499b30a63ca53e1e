import { describe, expect, it } from 'vitest';
import type { DayKey, PeriodsPerDay, TimeSlot } from '../store/types';
import {
  fixedSlotsFitPattern,
  offeredOrFirst,
  offeredPatterns,
  patternForNewWeekly,
  patternKey,
} from './runPatterns';

const week = (mon: number, tue = 6): PeriodsPerDay => ({
  mon,
  tue,
  wed: 6,
  thu: 6,
  fri: 6,
  sat: 0,
  sun: 0,
});
const six = week(6);
const keys = (patterns: number[][]) => patterns.map(patternKey);

describe('offeredPatterns', () => {
  // weekly count → number of patterns in a school whose longest day has 6
  // periods, and in one with a 10-period day (where 10 would offer 42).
  const table: [number, number, number][] = [
    [1, 1, 1],
    [2, 2, 2],
    [3, 3, 3],
    [4, 5, 5],
    [5, 7, 7],
    [6, 11, 11],
    [7, 14, 15],
    [8, 20, 22],
    [9, 26, 30],
    [10, 35, 40],
  ];
  it.each(table)('weekly %i offers %i patterns (6-period days) and %i (a 10-period day)', (w, n6, n10) => {
    for (const [periods, count, longest] of [
      [six, n6, 6],
      [week(10), n10, w === 10 ? 8 : 10],
    ] as const) {
      const offered = offeredPatterns(w, periods);
      expect(offered).toHaveLength(count);
      expect(new Set(keys(offered)).size).toBe(count);
      for (const p of offered) {
        expect(p.reduce((s, n) => s + n, 0)).toBe(w);
        expect([...p].sort((a, b) => b - a)).toEqual(p);
        expect(Math.max(...p)).toBeLessThanOrEqual(Math.min(w, longest));
      }
      expect(offered[0]).toEqual(Array(w).fill(1));
      expect(offered.at(-1)![0]).toBe(Math.min(w, longest));
    }
  });

  it('lists 4 periods in a 6-period school as the Part of the page shows them', () => {
    expect(keys(offeredPatterns(4, six))).toEqual(['1+1+1+1', '2+1+1', '2+2', '3+1', '4']);
  });

  it('offers only singles when no day has more than one period, and nothing below one period', () => {
    expect(keys(offeredPatterns(3, { mon: 1, tue: 1, wed: 0, thu: 0, fri: 0, sat: 0, sun: 0 }))).toEqual([
      '1+1+1',
    ]);
    expect(offeredPatterns(0, six)).toEqual([]);
  });

  it('stays small for a weekly count far beyond the field, as an imported lesson may have', () => {
    const offered = offeredPatterns(120, six);
    expect(offered.length).toBeLessThanOrEqual(40);
    expect(offered.every((p) => p.reduce((s, n) => s + n, 0) === 120)).toBe(true);
  });
});

describe('choosing a pattern', () => {
  const offered = offeredPatterns(4, six);
  it('shows a stored pattern in any order as the offered one, and an unknown one as all singles', () => {
    expect(offeredOrFirst([1, 2, 1], offered)).toEqual([2, 1, 1]);
    expect(offeredOrFirst([5], offered)).toEqual([1, 1, 1, 1]);
  });

  it.each([
    [[2, 2], 5, '2+2+1'],
    [[2, 2], 3, '2+1'],
    [[3, 1], 2, '2'],
    [[1, 1, 1], 4, '1+1+1+1'],
    [[4], 5, '4+1'],
  ])('keeps %j as far as it fits %i periods: %s', (previous, weekly, key) => {
    expect(patternKey(patternForNewWeekly(previous, weekly, six))).toBe(key);
  });

  it('falls back to singles when the kept runs are no longer offered', () => {
    const short = { ...six, mon: 2, tue: 2, wed: 2, thu: 2, fri: 2 };
    expect(patternKey(patternForNewWeekly([3], 3, short))).toBe('1+1+1');
  });
});

describe('fixedSlotsFitPattern', () => {
  const s = (day: DayKey, period: number): TimeSlot => ({ day, period });
  it.each<[string, TimeSlot[], number[], boolean]>([
    ['no fixed slot', [], [2, 2], true],
    ['a single period against 2+2', [s('mon', 1)], [2, 2], false],
    ['a single period against 2+1+1', [s('mon', 1)], [2, 1, 1], true],
    ['a double and a single', [s('mon', 1), s('mon', 2), s('tue', 3)], [2, 1, 1], true],
    ['two singles need two pieces of 1', [s('mon', 1), s('tue', 1), s('wed', 1)], [2, 1, 1], false],
    ['a run of four covered by two doubles', [1, 2, 3, 4].map((p) => s('thu', p)), [2, 2], true],
    ['a run of three against 2+2', [1, 2, 3].map((p) => s('thu', p)), [2, 2], false],
    ['a repeated slot counts once', [s('mon', 1), s('mon', 2), s('mon', 2)], [2, 1], true],
    ['runs on different days are apart', [s('mon', 6), s('tue', 1)], [2], false],
    ['a run of three from 2+1 with a single spare', [1, 2, 3].map((p) => s('fri', p)), [2, 1, 1], true],
  ])('%s', (_name, slots, pattern, fits) => {
    expect(fixedSlotsFitPattern(slots, pattern)).toBe(fits);
  });
});
