// A week table like the class table: "時限" and the seven days as columns,
// one row per period; cells beyond a day's periods are shaded.

import '../../assets/views.css';
import type { ReactNode } from 'react';
import { slotKey } from '../../store/days';
import type { DayKey } from '../../store/types';
import type { WeekGrid } from '../../views/weekGrid';

export interface WeekTableProps {
  grid: WeekGrid;
  /** The content of an in-week slot; null for an empty cell. */
  cell: (
    key: string,
    day: DayKey,
    period: number,
  ) => { content: ReactNode; title?: string; className?: string } | null;
  label: string;
}

export function WeekTable({ grid, cell, label }: WeekTableProps) {
  return (
    <div className="qx-table-wrap">
      <table className="qx-timetable" aria-label={label}>
        <thead>
          <tr>
            <th scope="col">時限</th>
            {grid.days.map((day) => (
              <th key={day.key} scope="col">
                {day.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {grid.periods.map((period) => (
            <tr key={period}>
              <th scope="row">{period}限</th>
              {grid.days.map((day) => {
                if (period > day.periods) {
                  return <td key={day.key} className="qx-tt-cell qx-tt-outside" aria-label="時間割の外" />;
                }
                const key = slotKey({ day: day.key, period });
                const shown = cell(key, day.key, period);
                return (
                  <td
                    key={day.key}
                    className={`qx-tt-cell${shown?.className ? ` ${shown.className}` : ''}`}
                    title={shown?.title || undefined}
                  >
                    {shown?.content}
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
