// The slot selection grid: a column per day with a toggle button per period.
// The grid is one tab stop; the arrow keys, Home and End move within it and
// Enter or Space toggles the slot.

import '../assets/setup.css';
import { useRef, useState, type KeyboardEvent } from 'react';
import { sameSlot, slotKey } from '../store/days';
import type { PeriodsPerDay, TimeSlot } from '../store/types';
import { slotText } from '../school/slots';
import { initialGridSlot, slotGridColumns, slotGridMove, toggleSlot } from './slotGrid';

export interface SlotGridProps {
  periodsPerDay: PeriodsPerDay;
  selected: readonly TimeSlot[];
  onChange: (selected: TimeSlot[]) => void;
  /** The grid's accessible name. */
  label: string;
  /** Id of a hint that describes the grid. */
  describedBy?: string;
  /** "block": chosen slots are shown as closed (unavailable periods). */
  tone?: 'select' | 'block';
}

export function SlotGrid({
  periodsPerDay,
  selected,
  onChange,
  label,
  describedBy,
  tone = 'select',
}: SlotGridProps) {
  const columns = slotGridColumns(periodsPerDay);
  const buttons = useRef(new Map<string, HTMLButtonElement>());
  const [focused, setFocused] = useState<TimeSlot | null>(null);
  const shown = (slot: TimeSlot | null) =>
    slot !== null && columns.some((c) => c.day === slot.day && c.periods.includes(slot.period));
  const stop = shown(focused) ? focused : initialGridSlot(periodsPerDay, selected);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!stop) return;
    const next = slotGridMove(periodsPerDay, stop, event.key);
    if (!next) {
      if (event.key.startsWith('Arrow')) event.preventDefault();
      return;
    }
    event.preventDefault();
    setFocused(next);
    buttons.current.get(slotKey(next))?.focus();
  };

  return (
    <div
      className={`qx-slot-grid${tone === 'block' ? ' qx-slot-grid-block' : ''}`}
      role="group"
      aria-label={label}
      aria-describedby={describedBy}
      onKeyDown={onKeyDown}
    >
      {columns.map((column) => (
        <div key={column.day} className="qx-slot-grid-day">
          <span className="qx-slot-grid-head" aria-hidden="true">
            {column.label}
          </span>
          {column.periods.map((period) => {
            const slot: TimeSlot = { day: column.day, period };
            const on = selected.some((s) => sameSlot(s, slot));
            return (
              <button
                key={period}
                ref={(element) => {
                  if (element) buttons.current.set(slotKey(slot), element);
                  else buttons.current.delete(slotKey(slot));
                }}
                type="button"
                className="qx-slot-toggle"
                aria-pressed={on}
                aria-label={slotText(slot)}
                tabIndex={stop && sameSlot(stop, slot) ? 0 : -1}
                onFocus={() => setFocused(slot)}
                onClick={() => onChange(toggleSlot(selected, slot))}
              >
                {period}限
              </button>
            );
          })}
        </div>
      ))}
    </div>
  );
}
