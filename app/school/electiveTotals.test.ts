import { describe, expect, it } from 'vitest';
import { addedTotals, electiveTotal, totalAllows, totalText, type ColumnEntry } from './electiveTotals';

const entry = (value: number, group = ''): ColumnEntry => ({ value, group });

describe('the total of a column with elective groups', () => {
  it.each<[string, ColumnEntry[], { min: number; max: number }, string]>([
    ['no groups: every value', [entry(2), entry(3)], { min: 5, max: 5 }, '5'],
    [
      'a group of equal members counts once',
      [entry(2), entry(2, 'ア'), entry(2, 'ア')],
      { min: 4, max: 4 },
      '4',
    ],
    ['a lone member counts as itself', [entry(2), entry(3, 'ア')], { min: 5, max: 5 }, '5'],
    [
      'members that differ make a range',
      [entry(30), entry(2, 'ア'), entry(3, 'ア'), entry(2, 'イ')],
      { min: 34, max: 35 },
      '34〜35',
    ],
    [
      'two differing groups add their smallest and their largest',
      [entry(2, 'ア'), entry(3, 'ア'), entry(1, 'イ'), entry(4, 'イ')],
      { min: 3, max: 7 },
      '3〜7',
    ],
    ['nothing', [], { min: 0, max: 0 }, '0'],
  ])('%s', (_case, entries, range, text) => {
    const total = electiveTotal(entries);
    expect(total).toEqual(range);
    expect(totalText(total)).toBe(text);
  });

  it('adds totals, writes each number with the given writer and allows any value within the range', () => {
    const sum = addedTotals([
      { min: 1.5, max: 1.5 },
      { min: 2, max: 3 },
    ]);
    expect(sum).toEqual({ min: 3.5, max: 4.5 });
    expect(totalText(sum, (n) => n.toFixed(1))).toBe('3.5〜4.5');
    expect([3, 3.5, 4, 4.5, 5].map((n) => totalAllows(sum, n))).toEqual([false, true, true, true, false]);
    expect(totalAllows({ min: 0.1 + 0.2, max: 0.3 }, 0.3)).toBe(true);
  });
});
