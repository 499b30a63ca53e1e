// "固定の様子": every fixed lesson by class or by teacher, one column per slot
// of the week; pressing a lesson releases that fixed slot.

import { useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react';
import type { Project } from '../../../evaluation/project';
import { slotText } from '../../../school/slots';
import { slotKey } from '../../../store/days';
import type { TimeSlot } from '../../../store/types';
import { WarningIcon } from '../../../ui/icons';
import { daysInUse } from '../../../views/weekGrid';
import { type FixedProblem } from '../../../setup/fixedProblems';
import { type OverviewLesson, fixedOverview } from '../../../setup/fixedOverview';
import { focusAfter } from '../../../ui/focusAfter';

export interface FixedOverviewProps {
  project: Project;
  mode: 'class' | 'teacher';
  problems: readonly FixedProblem[];
  onRelease: (lesson: OverviewLesson, slot: TimeSlot) => void;
}

/**
 * The slot keys of the columns the scroll region does not show now (the row
 * heading column stays in view), measured again on scrolling and resizing.
 */
function useHiddenColumns(deps: unknown) {
  const scrollRef = useRef<HTMLDivElement>(null);
  const [hidden, setHidden] = useState<readonly string[]>([]);
  const measure = useCallback(() => {
    const box = scrollRef.current;
    if (!box) return;
    const heads = [...box.querySelectorAll<HTMLElement>('thead th[data-column]')];
    const corner = box.querySelector<HTMLElement>('thead th:first-child')?.offsetWidth ?? 0;
    const from = box.scrollLeft + corner;
    const to = box.scrollLeft + box.clientWidth;
    const next = heads
      .filter((th) => th.offsetLeft + th.offsetWidth / 2 < from || th.offsetLeft + th.offsetWidth / 2 > to)
      .map((th) => th.dataset.column!);
    setHidden((old) => (old.join() === next.join() ? old : next));
  }, []);
  useLayoutEffect(() => {
    measure();
    const box = scrollRef.current;
    if (!box || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(box);
    return () => observer.disconnect();
  }, [measure, deps]);
  return { scrollRef, hidden, measure };
}

export function FixedOverview({ project, mode, problems, onRelease }: FixedOverviewProps) {
  const rows = useMemo(() => fixedOverview(project, mode, problems), [project, mode, problems]);
  const columns = daysInUse(project.settings.periodsPerDay).flatMap((d) =>
    Array.from({ length: d.periods }, (_, i) => ({ slot: { day: d.key, period: i + 1 }, label: d.label })),
  );
  const { scrollRef, hidden, measure } = useHiddenColumns(rows);
  const outOfView = rows.reduce(
    (sum, row) => sum + hidden.reduce((n, key) => n + (row.cells.get(key)?.length ?? 0), 0),
    0,
  );
  return (
    <>
      <p className="qx-hint qx-fixed-overview-note" role="status">
        {outOfView > 0
          ? `いま見えていない列に、固定が ${outOfView} コマあります。表を横に動かすと見えます（表を選んで、左右の矢印キーでも動かせます）。`
          : ''}
      </p>
      <div
        ref={scrollRef}
        className="qx-fixed-overview-scroll"
        role="region"
        aria-label="固定の様子の表"
        // The table is wider than the page at 1024 px: the keyboard scrolls it once focused.
        tabIndex={0}
        onScroll={measure}
      >
        <table className="qx-fixed-overview">
          <thead>
            <tr>
              <th scope="col">{mode === 'class' ? 'クラス' : '教員'}</th>
              {columns.map(({ slot, label }) => (
                <th
                  key={slotKey(slot)}
                  data-column={slotKey(slot)}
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
                        onClick={() => {
                          onRelease(lesson, slot);
                          // The pressed lesson leaves the table: the keyboard stays on the table.
                          focusAfter(() => scrollRef.current);
                        }}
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
    </>
  );
}
