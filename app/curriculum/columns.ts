// The order and the labels of a document's columns. Columns are shown by
// grade; within a grade the departments keep the order in which the table
// first names them, and the courses of a department the table's own order —
// never an order of ids, which are random.

import type { GradeColumn } from './types';

/** The columns by grade, then department (first appearance), then the table's order. */
export function orderedColumns<T extends Pick<GradeColumn, 'grade' | 'department'>>(
  columns: readonly T[],
): T[] {
  const departmentRank = new Map<string, number>();
  for (const column of columns) {
    const key = `${column.grade}\u0000${column.department.trim()}`;
    if (!departmentRank.has(key)) departmentRank.set(key, departmentRank.size);
  }
  const rank = (column: T) => departmentRank.get(`${column.grade}\u0000${column.department.trim()}`)!;
  return columns
    .map((column, index) => ({ column, index }))
    .sort((a, b) => a.column.grade - b.column.grade || rank(a.column) - rank(b.column) || a.index - b.index)
    .map((entry) => entry.column);
}

function lines(first: string, column: Pick<GradeColumn, 'department' | 'course'>): string[] {
  return [first, column.department.trim(), column.course.trim()].filter((line) => line !== '');
}

/** The label lines shown on the pages: "2年", the department, the course. */
export function columnLabelLines(column: Pick<GradeColumn, 'grade' | 'department' | 'course'>): string[] {
  return lines(`${column.grade}年`, column);
}

/** The head of a column in the workbook: "第2学年", the department, the course. */
export function columnHeadLines(column: Pick<GradeColumn, 'grade' | 'department' | 'course'>): string[] {
  return lines(`第${column.grade}学年`, column);
}

/** The largest grade among the columns (0 without columns). */
export function largestGrade(columns: readonly Pick<GradeColumn, 'grade'>[]): number {
  return columns.reduce((largest, column) => Math.max(largest, column.grade), 0);
}
