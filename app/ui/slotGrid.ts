// The slot selection grid without React: its columns, the text of a slot,
// toggling, and where the arrow keys lead (a day's missing periods and the
// days without lessons are skipped).

import { sortedSlots } from '../school/slots';
import { DAY_KEYS, DAY_LABELS, periodCount, sameSlot } from '../store/days';
import type { DayKey, PeriodsPerDay, TimeSlot } from '../store/types';

export interface SlotGridColumn {
  day: DayKey;
  label: string;
  /** 1 … the day's period count; empty for a day without lessons. */
  periods: number[];
}

/** One column per day, all seven in day order. */
export function slotGridColumns(periodsPerDay: Partial<PeriodsPerDay>): SlotGridColumn[] {
  return DAY_KEYS.map((day) => ({
    day,
    label: DAY_LABELS[day],
    periods: Array.from({ length: periodCount(periodsPerDay, day) }, (_, i) => i + 1),
  }));
}

/** The selection with the slot added, or removed when it was selected. */
export function toggleSlot(selected: readonly TimeSlot[], slot: TimeSlot): TimeSlot[] {
  return selected.some((s) => sameSlot(s, slot))
    ? selected.filter((s) => !sameSlot(s, slot))
    : sortedSlots([...selected, { day: slot.day, period: slot.period }]);
}

/** Where the grid's single tab stop sits: the first selected slot shown, else the first slot shown. */
export function initialGridSlot(
  periodsPerDay: Partial<PeriodsPerDay>,
  selected: readonly TimeSlot[],
): TimeSlot | null {
  const shown = sortedSlots(selected).find((slot) => slot.period <= periodCount(periodsPerDay, slot.day));
  if (shown) return shown;
  const day = DAY_KEYS.find((d) => periodCount(periodsPerDay, d) > 0);
  return day ? { day, period: 1 } : null;
}

/**
 * The slot a key leads to from `from`, or null when the key does not move:
 * up and down within the day, left and right to the nearest day with
 * lessons (at the same period, or that day's last when it is shorter),
 * Home and End to the day's first and last period.
 */
export function slotGridMove(
  periodsPerDay: Partial<PeriodsPerDay>,
  from: TimeSlot,
  key: string,
): TimeSlot | null {
  const count = periodCount(periodsPerDay, from.day);
  switch (key) {
    case 'ArrowUp':
      return from.period > 1 ? { day: from.day, period: Math.min(from.period, count + 1) - 1 } : null;
    case 'ArrowDown':
      return from.period < count ? { day: from.day, period: from.period + 1 } : null;
    case 'Home':
      return count > 0 ? { day: from.day, period: 1 } : null;
    case 'End':
      return count > 0 ? { day: from.day, period: count } : null;
    case 'ArrowLeft':
    case 'ArrowRight': {
      const step = key === 'ArrowLeft' ? -1 : 1;
      for (let at = DAY_KEYS.indexOf(from.day) + step; at >= 0 && at < DAY_KEYS.length; at += step) {
        const dayCount = periodCount(periodsPerDay, DAY_KEYS[at]);
        if (dayCount > 0) return { day: DAY_KEYS[at], period: Math.min(from.period, dayCount) };
      }
      return null;
    }
    default:
      return null;
  }
}
