// Slots as a school reads them: the week's order (day, then period) and the
// texts of a slot: in chips (月1), in sentences (月 3限) and in lists (月3限).
// A day key outside the week is written as it is.

import { DAY_KEYS, dayLabel } from '../store/days';
import type { TimeSlot } from '../store/types';

/** A slot as texts take it: a day key that may lie outside the week. */
export interface SlotPlace {
  day: string;
  period: number;
}

/** Week order: day, then period. */
export function compareSlots(a: TimeSlot, b: TimeSlot): number {
  return DAY_KEYS.indexOf(a.day) - DAY_KEYS.indexOf(b.day) || a.period - b.period;
}

/** The slots in week order. */
export function sortedSlots<T extends TimeSlot>(slots: readonly T[]): T[] {
  return [...slots].sort(compareSlots);
}

/** The chip text of a slot: 月1. */
export function slotChipText(slot: SlotPlace): string {
  return `${dayLabel(slot.day)}${slot.period}`;
}

/** The slot in a sentence: 月 3限. */
export function slotText(slot: SlotPlace): string {
  return `${dayLabel(slot.day)} ${slot.period}限`;
}

/** The slot in a list of slots, without the blank: 月3限. */
export function compactSlotText(slot: SlotPlace): string {
  return `${dayLabel(slot.day)}${slot.period}限`;
}
