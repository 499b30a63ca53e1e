// One teacher's week in the current timetable and in every option.

import { useId, useMemo } from 'react';
import { teacherWeek } from '../../builder/teacherWeek';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { sortByJa } from '../../text/japaneseOrder';
import type { OptionState } from './useOptions';

/** "教員1人の1週間を、案ごとに比べる": the chosen teacher's week in the current timetable and each option. */
export function TeacherWeekComparison({
  options,
  hasTimetable,
}: {
  options: OptionState;
  hasTimetable: boolean;
}) {
  const { state } = useTimetableStore();
  const { session, send } = options;
  const selectId = useId();
  const teachers = useMemo(() => sortByJa(state.teachers, (t) => t.name), [state.teachers]);
  const teacherId = teachers.some((t) => t.id === session.teacherId) ? session.teacherId : '';
  const columns = useMemo(
    () => [
      ...(hasTimetable ? [{ label: 'いま', timetable: state.timetable }] : []),
      ...session.list.options.map((o) => ({ label: `案${o.id}`, timetable: o.timetable })),
    ],
    [hasTimetable, state.timetable, session.list.options],
  );
  const week = useMemo(
    () =>
      teacherId
        ? teacherWeek(
            state,
            teacherId,
            columns.map((c) => c.timetable),
          )
        : null,
    [state, teacherId, columns],
  );
  return (
    <details className="qx-build-section qx-teacher-week" open={teacherId !== '' || undefined}>
      <summary>教員1人の1週間を、案ごとに比べる</summary>
      <label className="qx-field" htmlFor={selectId}>
        <span className="qx-field-label">比べる教員</span>
        <select
          id={selectId}
          className="qx-select"
          value={teacherId}
          onChange={(e) => send({ type: 'teacherChosen', payload: e.target.value })}
        >
          <option value="">選んでください</option>
          {teachers.map((t) => (
            <option key={t.id} value={t.id}>
              {t.name}
            </option>
          ))}
        </select>
      </label>
      {week && (
        <div className="qx-options-scroll">
          <table className="qx-options-table qx-teacher-week-table">
            <thead>
              <tr>
                <th scope="col">時限</th>
                {columns.map((c) => (
                  <th key={c.label} scope="col">
                    {c.label}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {week.rows.map((row) => (
                <tr key={row.key} className={row.differs ? 'qx-teacher-week-differs' : undefined}>
                  <th scope="row">
                    {row.label}
                    {row.differs && <span className="qx-teacher-week-mark">＊違う</span>}
                  </th>
                  {row.cells.map((text, i) => (
                    <td key={i}>{text}</td>
                  ))}
                </tr>
              ))}
              {week.footer.map((f) => (
                <tr key={f.label} className="qx-options-reference">
                  <th scope="row">{f.label}</th>
                  {f.values.map((v, i) => (
                    <td key={i}>
                      {v} {f.unit}
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </details>
  );
}
