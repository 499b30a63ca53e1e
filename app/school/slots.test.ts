import { describe, expect, it } from 'vitest';
import type { TimeSlot } from '../store/types';
import { compactSlotText, slotChipText, slotText, sortedSlots } from './slots';

describe('slots as a school reads them', () => {
  it('orders the week by day, then period, and leaves the list given alone', () => {
    const slots: TimeSlot[] = [
      { day: 'tue', period: 1 },
      { day: 'mon', period: 6 },
      { day: 'sun', period: 1 },
      { day: 'mon', period: 2 },
    ];
    expect(sortedSlots(slots).map(slotChipText)).toEqual(['月2', '月6', '火1', '日1']);
    expect(slots[0]).toEqual({ day: 'tue', period: 1 });
  });

  it('writes a slot in a chip, a sentence and a list, a day outside the week as it is', () => {
    expect([slotChipText, slotText, compactSlotText].map((text) => text({ day: 'wed', period: 3 }))).toEqual([
      '水3',
      '水 3限',
      '水3限',
    ]);
    expect(slotText({ day: 'holiday', period: 2 })).toBe('holiday 2限');
  });
});
