// Lessons linked to be placed at the same slots (同時に動かす組): the name of a
// new group, and the groups after an assignment's partners were chosen.

import type { Assignment } from '../store/types';
import { linkGroupOf } from '../school/linkGroups';

/** 組N with the smallest N from 1 that no assignment uses. */
export function newLinkGroupName(assignments: readonly Assignment[]): string {
  const used = new Set(assignments.map(linkGroupOf));
  let n = 1;
  while (used.has(`組${n}`)) n++;
  return `組${n}`;
}

function withGroup(a: Assignment, group: string | undefined): Assignment {
  if (linkGroupOf(a) === group) return a;
  const next = { ...a };
  if (group === undefined) delete next.linkGroup;
  else next.linkGroup = group;
  return next;
}

/**
 * The assignments after `editedId` was given exactly `partnerIds` as the
 * lessons it moves with. Without partners it leaves its group. Otherwise the
 * group keeps its name (or takes a partner's, or a new one); the partners
 * join it with every lesson of their own groups, and the lessons of its
 * former group that were not chosen leave. A group left with one member is
 * dropped when the list is stored.
 */
export function updateLinkGroup(
  assignments: readonly Assignment[],
  editedId: string,
  partnerIds: readonly string[],
): Assignment[] {
  const edited = assignments.find((a) => a.id === editedId);
  if (!edited) return [...assignments];
  const former = linkGroupOf(edited);
  const partners = new Set(partnerIds.filter((id) => id !== editedId));
  const partnerList = assignments.filter((a) => partners.has(a.id));
  if (partnerList.length === 0) {
    return assignments.map((a) => (a.id === editedId ? withGroup(a, undefined) : a));
  }

  const name =
    former ?? partnerList.map(linkGroupOf).find((g) => g !== undefined) ?? newLinkGroupName(assignments);
  // Groups merged in: those of the partners, other than the one being edited.
  const merged = new Set(partnerList.map(linkGroupOf).filter((g) => g !== undefined && g !== former));
  return assignments.map((a) => {
    const group = linkGroupOf(a);
    if (a.id === editedId || partners.has(a.id) || (group !== undefined && merged.has(group)))
      return withGroup(a, name);
    if (former !== undefined && group === former) return withGroup(a, undefined);
    return a;
  });
}
