// The timetable grouped by slot: each slot's assignments once, in the order
// of the assignments list. Cells outside the week's periods are not shown.

import type { ProjectIndex } from '../evaluation/project';
import { slotKey } from '../store/days';
import type { Assignment, TimetableCell } from '../store/types';
import { slotInWeek } from './weekGrid';

/** slot key → the assignments placed there, in assignment order (unknown assignments left out). */
export function lessonsBySlot(
  index: ProjectIndex,
  timetable: readonly TimetableCell[],
): Map<string, Assignment[]> {
  const order = new Map([...index.assignments.keys()].map((id, i) => [id, i]));
  const bySlot = new Map<string, Set<string>>();
  for (const cell of timetable) {
    if (!slotInWeek(index.project.settings.periodsPerDay, cell.slot)) continue;
    if (!index.assignments.has(cell.assignmentId)) continue;
    const key = slotKey(cell.slot);
    let ids = bySlot.get(key);
    if (!ids) bySlot.set(key, (ids = new Set()));
    ids.add(cell.assignmentId);
  }
  const result = new Map<string, Assignment[]>();
  for (const [key, ids] of bySlot) {
    const lessons = [...ids]
      .sort((a, b) => order.get(a)! - order.get(b)!)
      .map((id) => index.assignments.get(id)!);
    result.set(key, lessons);
  }
  return result;
}
