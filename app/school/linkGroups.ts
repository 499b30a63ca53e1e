// Link groups (同時に動かす授業): lessons with the same non-empty `linkGroup`
// are placed in the same slots and move together.

import type { Assignment } from '../store/types';

/** The link group of an assignment, when it has a non-empty one. */
export function linkGroupOf(assignment: Pick<Assignment, 'linkGroup'> | undefined): string | undefined {
  return typeof assignment?.linkGroup === 'string' && assignment.linkGroup !== ''
    ? assignment.linkGroup
    : undefined;
}

/** The assignment and every other one sharing its link group, in list order. */
export function linkGroupMembers<T extends Pick<Assignment, 'id' | 'linkGroup'>>(
  assignments: readonly T[],
  assignment: T,
): T[] {
  const group = linkGroupOf(assignment);
  if (group === undefined) return [assignment];
  return assignments.filter((a) => a.id === assignment.id || linkGroupOf(a) === group);
}

/** The other members of the assignment's link group, in list order. */
export function linkPartners<T extends Pick<Assignment, 'id' | 'linkGroup'>>(
  assignments: readonly T[],
  assignment: T,
): T[] {
  return linkGroupMembers(assignments, assignment).filter((a) => a.id !== assignment.id);
}

/** Every lesson belongs to one and the same link group. */
export function inOneLinkGroup(lessons: readonly Pick<Assignment, 'linkGroup'>[]): boolean {
  const group = linkGroupOf(lessons[0]);
  return group !== undefined && lessons.every((a) => linkGroupOf(a) === group);
}
