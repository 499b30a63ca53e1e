// The fixed-lessons page's week grid: each slot's state for the selection,
// fixing or releasing a slot for the selection, and where the keys lead.

import { DAY_KEYS, periodCount, sameSlot } from '../store/days';
import type { Assignment, DayKey, PeriodsPerDay, TimeSlot } from '../store/types';
import { slotText, sortedSlots } from '../school/slots';
import type { FixedProblem } from './fixedProblems';
import { withLinkGroups } from './fixedSelection';

export type SlotState = 'all' | 'some' | 'none' | 'idle';

export interface SlotCell {
  slot: TimeSlot;
  state: SlotState;
  /** Lessons fixed there: of the selection, or of all lessons without one. */
  fixed: number;
  /** The selected lessons. */
  selected: number;
  /** A problem concerns the slot (with a selection, one of a selected lesson). */
  warn: boolean;
  /** The spoken name. */
  label: string;
}

const fixedAt = (a: Assignment, slot: TimeSlot) => (a.fixedSlots ?? []).some((s) => sameSlot(s, slot));

export function slotCell(
  assignments: readonly Assignment[],
  selected: ReadonlySet<string>,
  problems: readonly FixedProblem[],
  slot: TimeSlot,
): SlotCell {
  return slotCells(assignments, selected, problems)(slot);
}

/** The cell of each slot for one selection: the selected lessons are found once for the whole grid. */
export function slotCells(
  assignments: readonly Assignment[],
  selected: ReadonlySet<string>,
  problems: readonly FixedProblem[],
): (slot: TimeSlot) => SlotCell {
  const chosen = assignments.filter((a) => selected.has(a.id));
  const pool = chosen.length ? chosen : assignments;
  return (slot) => cellOf(chosen, pool, selected, problems, slot);
}

function cellOf(
  chosen: readonly Assignment[],
  pool: readonly Assignment[],
  selected: ReadonlySet<string>,
  problems: readonly FixedProblem[],
  slot: TimeSlot,
): SlotCell {
  const fixed = pool.filter((a) => fixedAt(a, slot)).length;
  const warn = problems.some(
    (p) =>
      p.slot !== null &&
      sameSlot(p.slot, slot) &&
      (chosen.length === 0 || p.assignmentIds.some((id) => selected.has(id))),
  );
  const n = chosen.length;
  const state: SlotState = n === 0 ? 'idle' : fixed === n ? 'all' : fixed > 0 ? 'some' : 'none';
  const S = slotText(slot);
  const label =
    (state === 'idle'
      ? `${S}。全部の授業のうち ${fixed} 件が固定。授業を選ぶと切り替えられます`
      : state === 'all'
        ? `${S}。選んだ ${n} 件すべてが固定。押すと外します`
        : `${S}。選んだ ${n} 件のうち ${fixed} 件が固定。押すと、すべてに足します`) +
    (warn ? '。注意あり' : '');
  return { slot, state, fixed, selected: n, warn, label };
}

export interface SlotToggle {
  assignments: Assignment[];
  added: boolean;
  /** The lessons that now all have the slot, or all lost it. */
  count: number;
}

/**
 * Presses a slot for the selection: when every selected lesson is fixed
 * there, the slot is released from them and their link-group partners;
 * otherwise it is fixed for every one of them and their partners.
 */
export function toggleSlotForSelection(
  assignments: readonly Assignment[],
  selected: ReadonlySet<string>,
  slot: TimeSlot,
): SlotToggle {
  const chosen = assignments.filter((a) => selected.has(a.id));
  const group = withLinkGroups(assignments, selected);
  const release = chosen.length > 0 && chosen.every((a) => fixedAt(a, slot));
  const next = assignments.map((a) => {
    if (!group.has(a.id)) return a;
    if (release)
      return fixedAt(a, slot) ? { ...a, fixedSlots: a.fixedSlots.filter((s) => !sameSlot(s, slot)) } : a;
    return fixedAt(a, slot) ? a : { ...a, fixedSlots: sortedSlots([...(a.fixedSlots ?? []), { ...slot }]) };
  });
  return { assignments: next, added: !release, count: group.size };
}

/** Where the keys lead in the week grid: across days that have the period, along a day's periods. */
export function fixedGridMove(periodsPerDay: PeriodsPerDay, from: TimeSlot, key: string): TimeSlot | null {
  const days = DAY_KEYS.filter((d) => periodCount(periodsPerDay, d) > 0);
  const has = (day: DayKey, period: number) => period >= 1 && period <= periodCount(periodsPerDay, day);
  const at = days.indexOf(from.day);
  switch (key) {
    case 'ArrowUp':
      return has(from.day, from.period - 1) ? { day: from.day, period: from.period - 1 } : null;
    case 'ArrowDown':
      return has(from.day, from.period + 1) ? { day: from.day, period: from.period + 1 } : null;
    case 'ArrowLeft':
    case 'ArrowRight': {
      const step = key === 'ArrowLeft' ? -1 : 1;
      for (let i = at + step; i >= 0 && i < days.length; i += step)
        if (has(days[i], from.period)) return { day: days[i], period: from.period };
      return null;
    }
    default:
      return null;
  }
}
