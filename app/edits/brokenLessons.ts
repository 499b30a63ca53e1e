// Repairing the lessons that name records the project no longer has, as a
// command: asked first with what goes and what is mended, the rest of the
// timetable kept, one step of undo.

import { repairBrokenLessons } from '../evaluation/missingRecords';
import type { Assignment, TimetableCell } from '../store/types';
import type { EditCommand } from './command';

export type LessonLists = { assignments: Assignment[]; timetable: TimetableCell[] };

export const REPAIR_LABEL = '消えたものを指す授業を直す';

/** The repair over `project`'s lists; null when no lesson is broken. */
export function brokenLessonRepairCommand(
  project: Parameters<typeof repairBrokenLessons>[0],
): EditCommand | null {
  const repair = repairBrokenLessons(project);
  if (repair.removed + repair.repaired === 0) return null;
  const before: LessonLists = { assignments: project.assignments, timetable: project.timetable };
  const removedCells = project.timetable.length - repair.timetable.length;
  return {
    question: {
      title: '消えたものを指す授業を直しますか？',
      body: [
        ...(repair.removed > 0
          ? [
              `教科か、学級のすべてが消えている授業 ${repair.removed} 件を消します` +
                (removedCells > 0 ? `（時間割に置いたそのコマ ${removedCells} も外します）。` : '。'),
            ]
          : []),
        ...(repair.repaired > 0
          ? [
              `ほかの授業 ${repair.repaired} 件からは、消えた学級・教員・教室を外します。授業とそのコマは残ります。`,
            ]
          : []),
        '時間割のほかのコマは、そのまま残ります。直した直後なら「元に戻す」で戻せます。',
      ],
      confirmLabel: '直す',
      danger: repair.removed > 0,
    },
    basis: before,
    change: {
      type: 'applyAssignmentEdit',
      payload: { assignments: repair.assignments, timetable: repair.timetable },
    },
    message: `消えたものを指す授業を直しました（消した授業 ${repair.removed} 件・直した授業 ${repair.repaired} 件）。`,
    undo: {
      change: {
        type: 'applyAssignmentEdit',
        payload: { assignments: [...before.assignments], timetable: [...before.timetable] },
      },
      message: '消えたものを指す授業を、直す前に戻しました。',
    },
  };
}
