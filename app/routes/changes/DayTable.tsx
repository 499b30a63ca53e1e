// The date's timetable by class: classes as rows, periods as columns, every
// change marked, faults outlined with their reason.

import { classLabel } from '../../evaluation/project';
import type { DayLesson, DayPlan, ChangesContext } from '../../changes/dayPlan';
import type { DayIssue } from '../../changes/issues';
import { insteadText } from '../../changes/notice';

const MARKS: Partial<Record<DayLesson['status'], string>> = {
  cover: '代講',
  selfStudy: '自習',
  swapIn: '入替',
  extra: '補講',
};

export function DayTable({
  ctx,
  plan,
  issues,
  classIds,
  label,
}: {
  ctx: ChangesContext;
  plan: DayPlan;
  issues: DayIssue[];
  classIds: readonly string[];
  label: string;
}) {
  const periods = Array.from({ length: plan.periods }, (_, i) => i + 1);
  const faults = new Map<string, string[]>();
  for (const issue of issues)
    for (const key of issue.lessonKeys) faults.set(key, [...(faults.get(key) ?? []), issue.text]);
  return (
    <div className="qx-table-wrap">
      <table className="qx-ch-day" aria-label={label}>
        <thead>
          <tr>
            <th scope="col">クラス</th>
            {periods.map((p) => (
              <th key={p} scope="col">
                {p}限
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {classIds.map((classId) => (
            <tr key={classId}>
              <th scope="row">{classLabel(ctx.index, classId)}</th>
              {periods.map((p) => {
                const lessons = (plan.byPeriod.get(p) ?? []).filter((l) =>
                  l.assignment.classIds.includes(classId),
                );
                return (
                  <td key={p} className={plan.taken.has(p) ? 'qx-ch-taken' : undefined}>
                    {lessons.map((lesson) => (
                      <LessonChip
                        key={lesson.key}
                        ctx={ctx}
                        lesson={lesson}
                        date={plan.date}
                        faults={faults.get(lesson.key)}
                      />
                    ))}
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function LessonChip({
  ctx,
  lesson,
  date,
  faults,
}: {
  ctx: ChangesContext;
  lesson: DayLesson;
  date: string;
  faults: string[] | undefined;
}) {
  const subject = ctx.index.subjects.get(lesson.assignment.subjectId)?.shortName ?? '?';
  const teachers = lesson.teacherIds.map((id) => ctx.index.teachers.get(id)?.name ?? '?').join('・');
  const mark = MARKS[lesson.status];
  const note = lesson.held ? '' : insteadText(ctx, lesson, date);
  const className = [
    'qx-ch-lesson',
    lesson.status !== 'planned' ? `qx-ch-${lesson.status}` : '',
    faults ? 'qx-ch-fault' : '',
  ]
    .filter(Boolean)
    .join(' ');
  return (
    <span className={className} title={faults?.join('、')}>
      <span className="qx-ch-subject">
        {mark && <span className="qx-ch-mark">{mark}</span>}
        {subject}
      </span>
      {lesson.held ? (
        <span className="qx-ch-who">{teachers}</span>
      ) : (
        <span className="qx-ch-who">{note}</span>
      )}
      {faults && <span className="qx-ch-fault-text">要確認: {faults.join('、')}</span>}
    </span>
  );
}
