// The sums a course-program table shows. The members of an elective group
// (選択の群: a student takes one of them) stand for one choice, so a group
// counts once per column — with its largest value — as the paper table
// counts it; special rows are never part of the subject total.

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
): number {
  let total = 0;
  const groups = new Map<string, number>();
  for (const row of rows) {
    const value = valueOf(row.gradeUnits, columnId);
    const group = groupOf(row, columnId);
    if (group === '') total += value;
    else groups.set(group, Math.max(groups.get(group) ?? 0, value));
  }
  for (const value of groups.values()) total += value;
  return total;
}

/** Per column (in the given order) the subject total, and their grand total. */
export function subjectTotals(
  rows: readonly Pick<SubjectRow, 'gradeUnits' | 'gradeGroups'>[],
  columns: readonly Pick<GradeColumn, 'id'>[],
): { perColumn: number[]; grand: number } {
  const perColumn = columns.map((column) => subjectColumnTotal(rows, column.id));
  return { perColumn, grand: perColumn.reduce((sum, value) => sum + value, 0) };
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
