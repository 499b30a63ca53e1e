// "/timetable/class": one class's week on screen, every class on paper.

import '../../assets/views.css';
import { useMemo, useState } from 'react';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { classSchedules } from '../../views/classSchedule';
import { breaksPageAfter, selectedClassId } from '../../views/printLayout';
import { weekGrid } from '../../views/weekGrid';
import { isIsoDate, localIsoDate, longDateLabel } from '../../changes/dates';
import type { IsoDate } from '../../changes/types';
import { useChangesContext } from '../../ui/useChangesContext';
import { ClassDayTable } from './ClassDayTable';
import { NoTimetable } from './NoTimetable';
import { ViewFrame } from './ViewFrame';
import { WeekTable } from './WeekTable';

export default function ClassView() {
  const { state, project } = useTimetableStore();
  const { settings, classes, timetable } = state;
  const rows = useMemo(() => classSchedules(project, timetable), [project, timetable]);
  const grid = useMemo(() => weekGrid(settings.periodsPerDay), [settings.periodsPerDay]);
  const [chosen, setChosen] = useState<string | null>(null);
  const selected = selectedClassId(
    rows.map((row) => row.classId),
    chosen,
  );
  const ready = classes.length > 0 && timetable.length > 0;
  // "この日の時間割": one date with the daily changes applied, instead of the week.
  const [day, setDay] = useState<IsoDate | null>(null);

  return (
    <ViewFrame
      view="class"
      lead="クラスごとの時間割です。画面には選んだクラスだけを出し、印刷するとすべてのクラスが1クラス1枚で出ます。"
      canPrint={ready}
      printTitle={day ? `${longDateLabel(day)}の時間割` : undefined}
      tools={
        ready && (
          <>
            <label className="qx-check">
              <input
                type="checkbox"
                checked={day !== null}
                onChange={(e) => setDay(e.target.checked ? localIsoDate(new Date()) : null)}
              />
              この日の時間割
            </label>
            {day !== null && (
              <input
                type="date"
                aria-label="日付"
                className="qx-input qx-ch-date"
                value={day}
                onChange={(e) => isIsoDate(e.target.value) && setDay(e.target.value)}
              />
            )}
          </>
        )
      }
    >
      {!ready ? (
        <NoTimetable text="まだ時間割がありません。「2 組む」で時間割を組むと、ここにクラス別の表が出ます。" />
      ) : (
        <>
          <div className="qx-chip-row qx-no-print" role="group" aria-label="クラス">
            {rows.map((row) => (
              <button
                key={row.classId}
                type="button"
                className="qx-chip"
                aria-pressed={row.classId === selected}
                onClick={() => setChosen(row.classId)}
              >
                {row.label}
              </button>
            ))}
          </div>
          {rows.map((row, index) => (
            <section
              key={row.classId}
              className={[
                'qx-print-block',
                breaksPageAfter(index, rows.length) ? 'qx-page-break-after' : '',
                row.classId === selected ? '' : 'qx-screen-hidden',
              ]
                .filter(Boolean)
                .join(' ')}
              aria-label={row.label}
            >
              <h2 className="qx-block-title">{row.label}</h2>
              {day !== null ? (
                <ClassDay date={day} classId={row.classId} label={row.label} />
              ) : (
                <WeekTable
                  grid={grid}
                  label={`${row.label} の時間割`}
                  cell={(key) => {
                    const lesson = row.cells.get(key);
                    if (!lesson) return null;
                    return {
                      title: lesson.detail,
                      content: (
                        <>
                          <span className="qx-tt-subject">{lesson.subject}</span>
                          <span className="qx-tt-line">{lesson.teachers.join(' / ')}</span>
                          <span className="qx-tt-line">{lesson.room}</span>
                        </>
                      ),
                    };
                  }}
                />
              )}
            </section>
          ))}
        </>
      )}
    </ViewFrame>
  );
}

function ClassDay({ date, classId, label }: { date: IsoDate; classId: string; label: string }) {
  const { ctx } = useChangesContext();
  return <ClassDayTable ctx={ctx} date={date} classId={classId} label={label} />;
}
