// The workbook of a course-program document laid out like the paper table,
// as plain rows, merges and widths: the title, the heading row, the subjects
// grouped by category, the special rows and the total row. Every value is
// written as it stands (no formulas), so the sheet prints what the page shows.

import { isSingleTotal, totalText, type TotalRange } from '../school/electiveTotals';
import { columnHeadLines, orderedColumns } from './columns';
import { groupOf, juniorHighTotals, rowSum, subjectTotals, valueOf } from './totals';
import type { ColumnValues, CurriculumDocument } from './types';
import { byCategory } from '../school/categories';

export const WORKBOOK_SHEET_NAME = '教育課程表';

export type CellKind = 'title' | 'head' | 'category' | 'text' | 'number' | 'totalLabel' | 'total';

export interface LayoutCell {
  value: string | number | null;
  kind: CellKind;
  /** The elective group shown before a number ("ア" shows ア2); the value stays a number. */
  mark?: string;
}

/** A merged range, 0-based, spanning `rows` × `columns` cells from its top-left cell. */
export interface Merge {
  row: number;
  column: number;
  rows: number;
  columns: number;
}

export interface WorkbookLayout {
  sheetName: string;
  /** One entry per cell, `null` for the cells a merge covers. */
  rows: (LayoutCell | null)[][];
  merges: Merge[];
  /** Column widths in characters. */
  widths: number[];
  /** The rows repeated at the top of every printed page. */
  headingRows: number;
}

const text = (value: string, kind: CellKind = 'text'): LayoutCell => ({ value, kind });
const number = (value: number, kind: CellKind = 'number'): LayoutCell => ({ value, kind });
/** A total cell: a number, or the range's text where an elective group's members differ. */
const total = (range: TotalRange): LayoutCell =>
  isSingleTotal(range) ? number(range.min, 'total') : text(totalText(range), 'total');

class Sheet {
  rows: (LayoutCell | null)[][] = [];
  merges: Merge[] = [];
  constructor(readonly width: number) {}

  /** Adds a row; `spans` merges cells across (column → number of cells). */
  add(cells: (LayoutCell | null)[], spans: Record<number, number> = {}): number {
    const row = this.rows.length;
    const filled: (LayoutCell | null)[] = [];
    for (let column = 0; column < this.width; column += 1) filled.push(cells[column] ?? null);
    this.rows.push(filled);
    for (const [column, columns] of Object.entries(spans)) this.mergeAt(row, Number(column), 1, columns);
    return row;
  }

  mergeAt(row: number, column: number, rows: number, columns: number): void {
    if (rows <= 1 && columns <= 1) return;
    this.merges.push({ row, column, rows, columns });
    for (let r = row; r < row + rows; r += 1)
      for (let c = column; c < column + columns; c += 1)
        if (r !== row || c !== column) this.rows[r][c] = null;
  }

  /** Rows of one category, the category cell merged down over the group. */
  addGroup<T>(rows: readonly T[], category: string, cells: (row: T) => LayoutCell[]): void {
    const first = this.rows.length;
    rows.forEach((row, index) => this.add([index === 0 ? text(category, 'category') : null, ...cells(row)]));
    this.mergeAt(first, 0, rows.length, 1);
  }
}

function emptyCells(count: number, kind: CellKind = 'text'): LayoutCell[] {
  return Array.from({ length: count }, () => text('', kind));
}

function highSchoolLayout(doc: CurriculumDocument): WorkbookLayout {
  const columns = orderedColumns(doc.gradeColumns);
  const sheet = new Sheet(columns.length + 6);
  const units = (values: ColumnValues) => columns.map((column) => number(valueOf(values, column.id)));

  sheet.add([text(doc.name, 'title')], { 0: sheet.width });
  sheet.add(
    [
      '教科',
      '科目',
      ...columns.map((c) => columnHeadLines(c).join('\n')),
      '小計',
      '学習指導要領\n上の単位数',
      '履修\n方法',
      '教育内容',
    ].map((head) => text(head, 'head')),
  );
  for (const group of byCategory(doc.rows, (row) => row.category)) {
    sheet.addGroup(group.items, group.category, (row) => [
      text(row.subject),
      ...columns.map((column) => {
        const cell = number(valueOf(row.gradeUnits, column.id));
        const mark = groupOf(row, column.id);
        return mark ? { ...cell, mark } : cell;
      }),
      number(rowSum(row.gradeUnits, columns)),
      row.standardUnits === 0 ? text('') : number(row.standardUnits),
      text(row.completionMethod),
      text(row.educationalContent),
    ]);
  }
  for (const row of doc.specialRows) {
    sheet.add(
      [
        text(row.label),
        null,
        ...units(row.gradeUnits),
        number(rowSum(row.gradeUnits, columns)),
        ...emptyCells(3),
      ],
      {
        0: 2,
      },
    );
  }
  const totals = subjectTotals(doc.rows, columns);
  sheet.add(
    [
      text('合　計', 'totalLabel'),
      null,
      ...totals.perColumn.map(total),
      total(totals.grand),
      ...emptyCells(3, 'total'),
    ],
    { 0: 2 },
  );
  return {
    sheetName: WORKBOOK_SHEET_NAME,
    rows: sheet.rows,
    merges: sheet.merges,
    widths: [12, 22, ...columns.map(() => 10), 8, 12, 10, 32],
    headingRows: 2,
  };
}

function juniorHighLayout(doc: CurriculumDocument): WorkbookLayout {
  const columns = orderedColumns(doc.gradeColumns);
  const sheet = new Sheet(columns.length + 3);
  sheet.add([text(doc.name, 'title')], { 0: sheet.width });
  sheet.add(
    ['教科', '科目', ...columns.map((c) => [...columnHeadLines(c), '授業時数'].join('\n')), '合計'].map(
      (head) => text(head, 'head'),
    ),
  );
  for (const group of byCategory(doc.jhRows, (row) => row.category)) {
    sheet.addGroup(group.items, group.category, (row) => [
      text(row.subject),
      ...columns.map((column) => number(valueOf(row.gradeHours, column.id))),
      number(rowSum(row.gradeHours, columns)),
    ]);
  }
  const totals = juniorHighTotals(doc.jhRows, columns);
  sheet.add(
    [
      text('合　計', 'totalLabel'),
      null,
      ...totals.perColumn.map((value) => number(value, 'total')),
      number(totals.grand, 'total'),
    ],
    { 0: 2 },
  );
  return {
    sheetName: WORKBOOK_SHEET_NAME,
    rows: sheet.rows,
    merges: sheet.merges,
    widths: [14, 16, ...columns.map(() => 12), 8],
    headingRows: 2,
  };
}

/** The sheet of a document: the high-school or the junior-high table. */
export function workbookLayout(doc: CurriculumDocument): WorkbookLayout {
  return doc.schoolType === 'juniorhigh' ? juniorHighLayout(doc) : highSchoolLayout(doc);
}
