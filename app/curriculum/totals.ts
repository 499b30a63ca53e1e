// The sums a course-program table shows. An elective group counts once per
// column (a range where its members differ, as electiveTotal counts it);
// special rows are never part of the subject total.

import { addedTotals, electiveTotal, type TotalRange } from '../school/electiveTotals';
import type { ColumnValues, GradeColumn, JuniorHighRow, SubjectRow } from './types';

/** The value of a column, 0 when missing. */
export function valueOf(values: ColumnValues, columnId: string): number {
  const value = values[columnId];
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/** The sum of a row over the columns. */
export function rowSum(values: ColumnValues, columns: readonly Pick<GradeColumn, 'id'>[]): number {
  return columns.reduce((sum, column) => sum + valueOf(values, column.id), 0);
}

/** The elective group a row belongs to in a column, or "" (only where it has units there). */
export function groupOf(row: Pick<SubjectRow, 'gradeUnits' | 'gradeGroups'>, columnId: string): string {
  const name = row.gradeGroups?.[columnId]?.trim() ?? '';
  return name !== '' && valueOf(row.gradeUnits, columnId) > 0 ? name : '';
}

/** The units a student takes in one column: rows outside a group, plus each group once. */
export function subjectColumnTotal(
  rows: readonly Pick<SubjectRow, 'gradeUnits' | 'gradeGroups'>[],
  columnId: string,
): TotalRange {
  return electiveTotal(
    rows.map((row) => ({ value: valueOf(row.gradeUnits, columnId), group: groupOf(row, columnId) })),
  );
}

/** Per column (in the given order) the subject total, and their grand total. */
export function subjectTotals(
  rows: readonly Pick<SubjectRow, 'gradeUnits' | 'gradeGroups'>[],
  columns: readonly Pick<GradeColumn, 'id'>[],
): { perColumn: TotalRange[]; grand: TotalRange } {
  const perColumn = columns.map((column) => subjectColumnTotal(rows, column.id));
  return { perColumn, grand: addedTotals(perColumn) };
}

/** Per column the yearly hours of a junior high school, and their grand total. */
export function juniorHighTotals(
  rows: readonly Pick<JuniorHighRow, 'gradeHours'>[],
  columns: readonly Pick<GradeColumn, 'id'>[],
): { perColumn: number[]; grand: number } {
  const perColumn = columns.map((column) =>
    rows.reduce((sum, row) => sum + valueOf(row.gradeHours, column.id), 0),
  );
  return { perColumn, grand: perColumn.reduce((sum, value) => sum + value, 0) };
}
