// What an imported project points to that it does not hold: assignments
// naming classes, teachers, subjects or rooms that are not in its lists, and
// timetable cells of assignments that are not there. A file another
// application wrote is refused for these by validation; our own records are
// taken in, with these warnings in the import summary.

import { assignmentRooms } from '../store/assignmentRooms';
import { dayLabel } from '../store/days';
import type { Store } from '../store/types';

/** Warnings listed one by one; the rest are counted in a closing line. */
export const MAX_LISTED_WARNINGS = 50;

export function referenceWarnings(store: Store): string[] {
  const ids = (list: readonly { id: string }[]) => new Set(list.map((x) => x.id));
  const classes = ids(store.classes);
  const teachers = ids(store.teachers);
  const subjects = ids(store.subjects);
  const rooms = ids(store.rooms);
  const assignments = ids(store.assignments);
  const warnings: string[] = [];
  const missing = (label: string, kind: string, wanted: readonly string[], known: Set<string>) => {
    for (const id of wanted) {
      if (id !== '' && !known.has(id)) warnings.push(`${label} が、存在しない${kind} ${id} を指しています。`);
    }
  };
  for (const a of store.assignments) {
    const label = `授業割り当て ${a.id}`;
    missing(label, 'クラス', a.classIds, classes);
    missing(label, '教員', a.teacherIds, teachers);
    missing(label, '科目', [a.subjectId], subjects);
    missing(label, '教室', assignmentRooms(a), rooms);
  }
  for (const cell of store.timetable) {
    const label = `時間割のコマ（${dayLabel(cell.slot.day)} ${cell.slot.period}限）`;
    missing(label, '授業割り当て', [cell.assignmentId], assignments);
  }
  if (warnings.length <= MAX_LISTED_WARNINGS) return warnings;
  return [
    ...warnings.slice(0, MAX_LISTED_WARNINGS),
    `ほか ${warnings.length - MAX_LISTED_WARNINGS} 件の注意があります。`,
  ];
}
