import type { Assignment } from './types';

/** The rooms an assignment occupies: roomIds when present, else roomId when set, else none. */
export function assignmentRooms(a: Pick<Assignment, 'roomId' | 'roomIds'>): string[] {
  if (Array.isArray(a.roomIds)) return a.roomIds;
  return a.roomId ? [a.roomId] : [];
}
