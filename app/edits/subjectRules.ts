// Rules per subject applied as a command: the report asked about, teachers,
// assignments and timetable stored at once, one step of undo.

import type { SubjectRulesResult } from '../setup/subjectRules/apply';
import { reportLines } from '../setup/subjectRules/report';
import type { Assignment, Teacher, TimetableCell } from '../store/types';
import type { EditCommand } from './command';

export type RuleLists = { teachers: Teacher[]; assignments: Assignment[]; timetable: TimetableCell[] };

/** The toast for rules that change nothing (nothing is asked or stored). */
export const unchangedRulesMessage = (name: string) => `${name}: 変わる所はありません。`;

/** Applies the computed rules named `name` over `before`. */
export function subjectRulesCommand(
  before: RuleLists,
  name: string,
  result: SubjectRulesResult,
): EditCommand {
  const { report } = result;
  return {
    question: {
      title: `${name}を当てはめますか？`,
      body: [
        ...reportLines(report).map((l) => l.text),
        '当てはめた直後なら、「元に戻す」で1段だけ戻せます。',
      ],
      confirmLabel: '当てはめる',
    },
    basis: before,
    change: {
      type: 'applySubjectRules',
      payload: { teachers: result.teachers, assignments: result.assignments, timetable: result.timetable },
    },
    message: `${name}を当てはめました（授業 ${report.assignmentsBefore} 件 → ${report.assignmentsAfter} 件）。`,
    changedMessage: '当てはめる前に、授業か時間割が変わりました。もう一度、確かめてから当てはめてください。',
    undo: {
      change: {
        type: 'applySubjectRules',
        payload: {
          teachers: [...before.teachers],
          assignments: [...before.assignments],
          timetable: [...before.timetable],
        },
      },
      message: '科目ごとの決まりを、当てはめる前に戻しました。',
    },
  };
}
