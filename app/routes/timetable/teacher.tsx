// "/timetable/teacher": every teacher in one overview table, or one week per teacher.

import '../../assets/views.css';
import { Fragment, useMemo, useState } from 'react';
import { slotKey } from '../../store/days';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { breaksPageAfter, type TeacherForm } from '../../views/printLayout';
import { remainingText, teacherSchedules, type TeacherScheduleRow } from '../../views/teacherSchedule';
import { daysInUse, weekGrid } from '../../views/weekGrid';
import { NoTimetable } from './NoTimetable';
import { ViewFrame } from './ViewFrame';
import { WeekTable } from './WeekTable';

const LEADS: Record<TeacherForm, string> = {
  overview: '教員を行に、曜日と時限を列に並べた一覧です。',
  individual: '教員ごとの時間割です。印刷すると、教員1人につき1枚で出ます。',
};

export default function TeacherView() {
  const { state, project } = useTimetableStore();
  const { settings, teachers, timetable } = state;
  const rows = useMemo(() => teacherSchedules(project, timetable), [project, timetable]);
  const [form, setForm] = useState<TeacherForm>('overview');
  const ready = teachers.length > 0 && timetable.length > 0;

  return (
    <ViewFrame
      view="teacher"
      lead={LEADS[form]}
      printTitle={form === 'overview' && ready ? '教員別授業配当表' : undefined}
      canPrint={ready}
      teacherForm={form}
      tools={
        <div className="qx-segmented" role="group" aria-label="表の形">
          <span className="qx-segmented-label" aria-hidden="true">
            表の形
          </span>
          {(
            [
              ['overview', '全員の一覧'],
              ['individual', '1人ずつ'],
            ] as const
          ).map(([value, label]) => (
            <button
              key={value}
              type="button"
              className="qx-button qx-button-small qx-toggle"
              aria-pressed={form === value}
              onClick={() => setForm(value)}
            >
              {label}
            </button>
          ))}
        </div>
      }
    >
      {!ready ? (
        <NoTimetable text="まだ時間割がありません。「2 組む」で時間割を組むと、ここに教員別の表が出ます。" />
      ) : form === 'overview' ? (
        <TeacherOverview rows={rows} periodsPerDay={settings.periodsPerDay} />
      ) : (
        <TeacherWeeks rows={rows} periodsPerDay={settings.periodsPerDay} />
      )}
    </ViewFrame>
  );
}

type Periods = Parameters<typeof weekGrid>[0];

function TeacherOverview({ rows, periodsPerDay }: { rows: TeacherScheduleRow[]; periodsPerDay: Periods }) {
  const days = useMemo(() => daysInUse(periodsPerDay), [periodsPerDay]);
  const periodsOf = (count: number) => Array.from({ length: count }, (_, i) => i + 1);
  return (
    // The table scrolls in its frame: the frame takes the focus so that the keys scroll it.
    <div
      className="qx-overview-wrap"
      tabIndex={0}
      role="region"
      aria-label="教員別授業配当表（矢印キーで動かせます）"
    >
      <table className="qx-overview" aria-label="教員別授業配当表">
        <thead>
          <tr>
            <th rowSpan={2} scope="col">
              持時間
            </th>
            <th rowSpan={2} scope="col">
              教科
            </th>
            <th rowSpan={2} scope="col">
              主任等
            </th>
            <th rowSpan={2} scope="col">
              氏名
            </th>
            {days.map((day) => (
              <th key={day.key} colSpan={day.periods} scope="colgroup" className="qx-day-start">
                {day.label}
              </th>
            ))}
            <th rowSpan={2} scope="col" className="qx-day-start">
              氏名
            </th>
            <th rowSpan={2} scope="col">
              担任
            </th>
            <th rowSpan={2} scope="col">
              分掌
            </th>
            <th rowSpan={2} scope="col">
              年次
            </th>
            <th rowSpan={2} scope="col">
              残
            </th>
          </tr>
          <tr>
            {days.map((day) =>
              periodsOf(day.periods).map((period) => (
                <th
                  key={`${day.key}-${period}`}
                  scope="col"
                  className={period === 1 ? 'qx-day-start' : undefined}
                >
                  {period}
                </th>
              )),
            )}
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={row.teacherId}>
              <td>{row.totalPeriods}</td>
              <td>{row.subjects}</td>
              <td>{row.committee}</td>
              <th scope="row" className="qx-overview-name">
                {row.name}
              </th>
              {days.map((day) =>
                periodsOf(day.periods).map((period) => {
                  const cell = row.cells.get(slotKey({ day: day.key, period }));
                  return (
                    <td
                      key={`${day.key}-${period}`}
                      className={`qx-overview-slot${period === 1 ? ' qx-day-start' : ''}`}
                    >
                      {cell && (
                        <>
                          <span className="qx-overview-slot-subject">{cell.subject}</span>
                          <span className="qx-overview-slot-classes">{cell.classLabels.join(' ')}</span>
                        </>
                      )}
                    </td>
                  );
                }),
              )}
              <td className="qx-overview-name qx-day-start">{row.name}</td>
              <td>{row.homeroom}</td>
              <td>{row.committee}</td>
              <td>{row.yearsOfService}</td>
              <td className="qx-rest">{remainingText(row)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function TeacherWeeks({ rows, periodsPerDay }: { rows: TeacherScheduleRow[]; periodsPerDay: Periods }) {
  const grid = useMemo(() => weekGrid(periodsPerDay), [periodsPerDay]);
  return (
    <>
      {rows.map((row, index) => (
        <section
          key={row.teacherId}
          className={`qx-print-block${breaksPageAfter(index, rows.length) ? ' qx-page-break-after' : ''}`}
          aria-label={row.name}
        >
          <h2 className="qx-block-title">{row.name}</h2>
          <WeekTable
            grid={grid}
            label={`${row.name} の時間割`}
            cell={(key) => {
              const cell = row.cells.get(key);
              if (!cell) return null;
              return {
                content: (
                  <Fragment>
                    <span className="qx-tt-subject">{cell.subject}</span>
                    <span className="qx-tt-line">{cell.classLabels.join(' / ')}</span>
                  </Fragment>
                ),
              };
            }}
          />
        </section>
      ))}
    </>
  );
}
