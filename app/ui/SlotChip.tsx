// A slot as a small rounded tag: the day label followed by the period (月1).

import '../assets/setup.css';
import { slotKey } from '../store/days';
import type { TimeSlot } from '../store/types';
import { slotChipText, slotText, sortedSlots } from '../school/slots';

export function SlotChip({ slot }: { slot: TimeSlot }) {
  return (
    <span className="qx-slot-chip" title={slotText(slot)}>
      {slotChipText(slot)}
    </span>
  );
}

/** The slots as chips in week order; nothing when there are none. */
export function SlotChips({ slots, label }: { slots: readonly TimeSlot[]; label: string }) {
  if (slots.length === 0) return null;
  return (
    <ul className="qx-slot-chips" aria-label={label}>
      {sortedSlots(slots).map((slot) => (
        <li key={slotKey(slot)}>
          <SlotChip slot={slot} />
        </li>
      ))}
    </ul>
  );
}
