import { describe, expect, it } from 'vitest';
import type { PeriodsPerDay, TimeSlot } from '../store/types';
import { initialGridSlot, slotGridColumns, slotGridMove, toggleSlot } from './slotGrid';

// Monday 6, Tuesday 4, Wednesday none, Thursday 6, Friday 6.5 (read as none), Saturday 3.
const week: PeriodsPerDay = { mon: 6, tue: 4, wed: 0, thu: 6, fri: 6.5, sat: 3, sun: 0 };
const at = (day: TimeSlot['day'], period: number): TimeSlot => ({ day, period });

describe('the slot grid', () => {
  it('has all seven days; a day without lessons, or with a count that is no whole number, has no buttons', () => {
    expect(slotGridColumns(week).map((c) => [c.label, c.periods.length])).toEqual([
      ['月', 6],
      ['火', 4],
      ['水', 0],
      ['木', 6],
      ['金', 0],
      ['土', 3],
      ['日', 0],
    ]);
  });

  it.each<[string, TimeSlot, string, TimeSlot | null]>([
    ['down within the day', at('mon', 2), 'ArrowDown', at('mon', 3)],
    ['down stops at the last period', at('tue', 4), 'ArrowDown', null],
    ['up stops at the first', at('mon', 1), 'ArrowUp', null],
    ['right to a shorter day lands on its last period', at('mon', 6), 'ArrowRight', at('tue', 4)],
    ['right skips a day without lessons', at('tue', 2), 'ArrowRight', at('thu', 2)],
    ['right skips a day whose count is no whole number', at('thu', 5), 'ArrowRight', at('sat', 3)],
    ['right stops after the last day with lessons', at('sat', 1), 'ArrowRight', null],
    ['left back over the skipped day', at('thu', 6), 'ArrowLeft', at('tue', 4)],
    ['left stops at the first day', at('mon', 3), 'ArrowLeft', null],
    ['Home and End within the day', at('thu', 3), 'End', at('thu', 6)],
    ['up from a period beyond a shortened day', at('tue', 6), 'ArrowUp', at('tue', 4)],
    ['other keys do not move', at('mon', 1), 'Enter', null],
  ])('%s', (_name, from, key, to) => {
    expect(slotGridMove(week, from, key)).toEqual(to);
  });

  it('starts at the first selected slot that is shown, else at the first slot of the week', () => {
    expect(initialGridSlot(week, [at('sat', 2), at('tue', 6), at('thu', 1)])).toEqual(at('thu', 1));
    expect(initialGridSlot({ ...week, mon: 0 }, [])).toEqual(at('tue', 1));
    expect(initialGridSlot({ mon: 0 }, [])).toBeNull();
  });

  it('toggles a slot on in week order and off again', () => {
    const on = toggleSlot([at('thu', 1)], at('mon', 3));
    expect(on).toEqual([at('mon', 3), at('thu', 1)]);
    expect(toggleSlot(on, at('thu', 1))).toEqual([at('mon', 3)]);
  });
});
