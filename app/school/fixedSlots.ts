// Fixed slots (固定): the slots a lesson is held to. A slot stored twice for
// one lesson (an old or imported store) is still one fixed slot.

import { sameSlot } from '../store/days';
import type { Assignment, TimeSlot } from '../store/types';

/** The fixed slots of all the lessons, each lesson's slot once. */
export function fixedSlotCount(assignments: readonly Pick<Assignment, 'fixedSlots'>[]): number {
  return assignments.reduce((sum, a) => sum + distinctFixedSlots(a).length, 0);
}

/** The fixed slots of a lesson, each once. */
export function distinctFixedSlots(a: Pick<Assignment, 'fixedSlots'>): TimeSlot[] {
  const slots = Array.isArray(a.fixedSlots) ? a.fixedSlots : [];
  return slots.filter((s, i) => slots.findIndex((t) => sameSlot(s, t)) === i);
}
