// Slots as a school reads them: the week's order (day, then period) and the
// texts of a slot in chips (月1) and in sentences (月 3限).

import { DAY_KEYS, DAY_LABELS } from '../store/days';
import type { TimeSlot } from '../store/types';

/** The slots in week order: day, then period. */
export function sortedSlots(slots: readonly TimeSlot[]): TimeSlot[] {
  return [...slots].sort((a, b) => DAY_KEYS.indexOf(a.day) - DAY_KEYS.indexOf(b.day) || a.period - b.period);
}

/** The chip text of a slot: 月1. */
export function slotChipText(slot: TimeSlot): string {
  return `${DAY_LABELS[slot.day] ?? slot.day}${slot.period}`;
}

/** The spoken and written slot: 月 3限. */
export function slotText(slot: TimeSlot): string {
  return `${DAY_LABELS[slot.day] ?? slot.day} ${slot.period}限`;
}
