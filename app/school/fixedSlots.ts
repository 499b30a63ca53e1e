// Fixed slots (固定): the slots a lesson is held to, counted as they are
// stored (a lesson's slot listed twice counts twice) or each once.

import { sameSlot } from '../store/days';
import type { Assignment, TimeSlot } from '../store/types';

/** The fixed slots of all the lessons, as stored. */
export function fixedSlotCount(assignments: readonly Pick<Assignment, 'fixedSlots'>[]): number {
  return assignments.reduce((sum, a) => sum + (a.fixedSlots?.length ?? 0), 0);
}

/** The fixed slots of a lesson, each once. */
export function distinctFixedSlots(a: Pick<Assignment, 'fixedSlots'>): TimeSlot[] {
  const slots = Array.isArray(a.fixedSlots) ? a.fixedSlots : [];
  return slots.filter((s, i) => slots.findIndex((t) => sameSlot(s, t)) === i);
}
