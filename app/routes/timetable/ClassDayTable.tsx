// One class's lessons on one date, as the daily changes leave them: the
// class view's "この日の時間割" mode.

import '../../assets/changes.css';
import type { ChangesContext } from '../../changes/dayPlan';
import { dayPlan } from '../../changes/dayPlan';
import { longDateLabel } from '../../changes/dates';
import { insteadText } from '../../changes/notice';
import type { IsoDate } from '../../changes/types';

export function ClassDayTable({
  ctx,
  date,
  classId,
  label,
}: {
  ctx: ChangesContext;
  date: IsoDate;
  classId: string;
  label: string;
}) {
  const plan = dayPlan(ctx, date);
  if (!plan.status.classDay)
    return (
      <p className="qx-muted">
        {longDateLabel(date)}は授業がありません（{plan.status.why}）。
      </p>
    );
  const periods = Array.from({ length: plan.periods }, (_, i) => i + 1);
  const name = (id: string) => ctx.index.teachers.get(id)?.name ?? '?';
  return (
    <div className="qx-table-wrap">
      <table className="qx-timetable" aria-label={`${label} ${longDateLabel(date)}の時間割`}>
        <thead>
          <tr>
            <th scope="col">時限</th>
            <th scope="col">{longDateLabel(date)}</th>
          </tr>
        </thead>
        <tbody>
          {periods.map((p) => {
            const lessons = (plan.byPeriod.get(p) ?? []).filter((l) =>
              l.assignment.classIds.includes(classId),
            );
            return (
              <tr key={p}>
                <th scope="row">{p}限</th>
                <td className={`qx-tt-cell${plan.taken.has(p) ? ' qx-tt-outside' : ''}`}>
                  {lessons.map((l) => (
                    <span key={l.key} className={l.status === 'planned' ? undefined : `qx-ch-${l.status}`}>
                      <span className="qx-tt-subject">
                        {ctx.index.subjects.get(l.assignment.subjectId)?.shortName ?? '?'}
                      </span>
                      <span className="qx-tt-line">
                        {l.held ? l.teacherIds.map(name).join(' / ') : ''}
                        {l.status !== 'planned' && `（${insteadText(ctx, l, date)}）`}
                      </span>
                    </span>
                  ))}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
