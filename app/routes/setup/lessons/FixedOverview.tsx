// "固定の様子": every fixed lesson by class or by teacher, one column per slot
// of the week; pressing a lesson releases that fixed slot.

import { useMemo } from 'react';
import type { Project } from '../../../evaluation/project';
import { slotText } from '../../../school/slots';
import { slotKey } from '../../../store/days';
import type { TimeSlot } from '../../../store/types';
import { WarningIcon } from '../../../ui/icons';
import { daysInUse } from '../../../views/weekGrid';
import { type FixedProblem } from '../../../setup/fixedProblems';
import { type OverviewLesson, fixedOverview } from '../../../setup/fixedOverview';

export interface FixedOverviewProps {
  project: Project;
  mode: 'class' | 'teacher';
  problems: readonly FixedProblem[];
  onRelease: (lesson: OverviewLesson, slot: TimeSlot) => void;
}

export function FixedOverview({ project, mode, problems, onRelease }: FixedOverviewProps) {
  const rows = useMemo(() => fixedOverview(project, mode, problems), [project, mode, problems]);
  const columns = daysInUse(project.settings.periodsPerDay).flatMap((d) =>
    Array.from({ length: d.periods }, (_, i) => ({ slot: { day: d.key, period: i + 1 }, label: d.label })),
  );
  return (
    <div className="qx-fixed-overview-scroll">
      <table className="qx-fixed-overview">
        <thead>
          <tr>
            <th scope="col">{mode === 'class' ? 'クラス' : '教員'}</th>
            {columns.map(({ slot, label }) => (
              <th
                key={slotKey(slot)}
                scope="col"
                className={slot.period === 1 ? 'qx-fixed-day-start' : undefined}
                aria-label={slotText(slot)}
              >
                {label}
                {slot.period}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.id}>
              <th scope="row">{row.name}</th>
              {columns.map(({ slot }) => (
                <td key={slotKey(slot)} className={slot.period === 1 ? 'qx-fixed-day-start' : undefined}>
                  {(row.cells.get(slotKey(slot)) ?? []).map((lesson) => (
                    <button
                      key={lesson.assignmentId}
                      type="button"
                      className={`qx-fixed-lesson${lesson.warn ? ' qx-fixed-lesson-warn' : ''}`}
                      aria-label={
                        `${mode === 'teacher' ? `${row.name} ` : ''}${slotText(slot)} ${lesson.label}` +
                        `${lesson.warn ? '（注意あり）' : ''}の固定を外す`
                      }
                      title={`${lesson.label}（${lesson.teachers}）の固定を外す`}
                      onClick={() => onRelease(lesson, slot)}
                    >
                      {lesson.warn && <WarningIcon size={12} />}
                      {lesson.text}
                    </button>
                  ))}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
