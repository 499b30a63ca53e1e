// The workbook of a course-program document laid out like the paper table,
// as plain rows, merges and widths: the title, the heading row, the subjects
// grouped by category, the special rows and the total row. Every value is
// written as it stands (no formulas), so the sheet prints what the page shows.

import { byCategory } from '../school/categories';
import { isSingleTotal, totalText, type TotalRange } from '../school/electiveTotals';
import { columnHeadLines, orderedColumns } from './columns';
import { groupOf, juniorHighTotals, rowSum, subjectTotals, valueOf } from './totals';
import type { ColumnValues, CurriculumDocument } from './types';
import {
  number,
  SheetBuilder,
  text,
  type CellKind,
  type LayoutCell,
  type SheetLayout,
} from '../workbook/sheetLayout';

export const WORKBOOK_SHEET_NAME = '教育課程表';

/** The course-program sheet; kept under its own name for the document pages. */
export type WorkbookLayout = SheetLayout;
export type { LayoutCell };

/** Printed like the paper table: A4 landscape. */
const PAGE: SheetLayout['page'] = { paper: 'A4', orientation: 'landscape' };

/** A total cell: a number, or the range's text where an elective group's members differ. */
const total = (range: TotalRange): LayoutCell =>
  isSingleTotal(range) ? number(range.min, 'total') : text(totalText(range), 'total');

function emptyCells(count: number, kind: CellKind = 'text'): LayoutCell[] {
  return Array.from({ length: count }, () => text('', kind));
}

function highSchoolLayout(doc: CurriculumDocument): WorkbookLayout {
  const columns = orderedColumns(doc.gradeColumns);
  const sheet = new SheetBuilder(columns.length + 6);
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
    page: PAGE,
  };
}

function juniorHighLayout(doc: CurriculumDocument): WorkbookLayout {
  const columns = orderedColumns(doc.gradeColumns);
  const sheet = new SheetBuilder(columns.length + 3);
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
    page: PAGE,
  };
}

/** The sheet of a document: the high-school or the junior-high table. */
export function workbookLayout(doc: CurriculumDocument): WorkbookLayout {
  return doc.schoolType === 'juniorhigh' ? juniorHighLayout(doc) : highSchoolLayout(doc);
}
