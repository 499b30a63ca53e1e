// What the board says about one lesson (an assignment): its rooms, how its
// weekly periods are cut into runs, its link group and its fixed slots.

import { assignmentRooms } from '../store/assignmentRooms';
import { sameSlot } from '../store/days';
import { normalizeSessionLengths } from '../store/normalize';
import type { Assignment, TimeSlot } from '../store/types';
import { linkGroupMembers } from '../school/linkGroups';

export { assignmentRooms };

/**
 * The rooms set from a chosen list: the distinct non-empty ids; one room is
 * written as roomId alone, anything else as roomIds with roomId its first.
 */
export function withRooms(assignment: Assignment, roomIds: readonly string[]): Assignment {
  const rooms = [...new Set(roomIds.filter((id) => typeof id === 'string' && id !== ''))];
  const next: Assignment = { ...assignment };
  delete next.roomIds;
  if (rooms.length === 1) {
    next.roomId = rooms[0];
  } else {
    next.roomId = rooms[0] ?? '';
    next.roomIds = rooms;
  }
  return next;
}

/** How the weekly periods are cut into runs: [2, 1, 1] for a double and two singles. */
export function sessionPattern(assignment: Pick<Assignment, 'sessionLengths' | 'weeklyPeriods'>): number[] {
  return normalizeSessionLengths(assignment.sessionLengths ?? [], assignment.weeklyPeriods);
}

/** Taught at least once in a run of more than one period. */
export function isLongRun(assignment: Pick<Assignment, 'sessionLengths' | 'weeklyPeriods'>): boolean {
  return sessionPattern(assignment).some((n) => n > 1);
}

/** "1コマずつ 3回", or "2コマ続き 1回 ＋ 1コマ 2回". */
export function patternText(pattern: readonly number[]): string {
  if (pattern.every((n) => n === 1)) return `1コマずつ ${pattern.length}回`;
  const counts = new Map<number, number>();
  for (const n of pattern) counts.set(n, (counts.get(n) ?? 0) + 1);
  return [...counts.entries()]
    .sort((a, b) => b[0] - a[0])
    .map(([length, count]) => (length === 1 ? `1コマ ${count}回` : `${length}コマ続き ${count}回`))
    .join(' ＋ ');
}

export function isFixedAt(assignment: Pick<Assignment, 'fixedSlots'> | undefined, slot: TimeSlot): boolean {
  return (assignment?.fixedSlots ?? []).some((s) => sameSlot(s, slot));
}

/** Ids of the assignments sharing a link group with the given one (itself included). */
export function linkedIds(assignments: readonly Assignment[], assignmentId: string): Set<string> {
  const assignment = assignments.find((a) => a.id === assignmentId);
  if (!assignment) return new Set([assignmentId]);
  return new Set(linkGroupMembers(assignments, assignment).map((a) => a.id));
}

/** Room names as a cell shows them: "教室なし", "教室未設定", "A・B", or "A ほか2". */
export function roomText(roomIds: readonly string[], roomName: (id: string) => string | undefined): string {
  if (roomIds.length === 0) return '教室なし';
  if (roomIds.length === 1) return roomName(roomIds[0]) ?? '教室未設定';
  return `${roomName(roomIds[0]) ?? '教室未設定'} ほか${roomIds.length - 1}`;
}
