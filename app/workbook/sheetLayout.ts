// A worksheet as plain data: its cells row by row, merged ranges, column
// widths, row heights and how it prints. Builders of particular sheets make
// these; the workbook writer turns them into a file. Every value is written
// as it stands: nothing here is ever a formula.

import type { Orientation, PaperSize } from './paper';

/** How a cell looks; the writer holds one style per kind. */
export type CellKind =
  | 'title'
  | 'head'
  | 'category'
  | 'text'
  | 'number'
  | 'totalLabel'
  | 'total'
  /** A lesson cell of a timetable: centred, wrapped lines. */
  | 'slot'
  /** A timetable cell outside the day's periods: shaded. */
  | 'outside';

export interface LayoutCell {
  value: string | number | null;
  kind: CellKind;
  /** The elective group shown before a number ("ア" shows ア2); the value stays a number. */
  mark?: string;
  /** Font size in points, where the kind's size does not fit. */
  fontSize?: number;
}

/** A merged range, 0-based, spanning `rows` × `columns` cells from its top-left cell. */
export interface Merge {
  row: number;
  column: number;
  rows: number;
  columns: number;
}

export interface PageSetup {
  paper: PaperSize;
  orientation: Orientation;
  /** Printed at the top left and top right of every page. */
  headerLeft?: string;
  headerRight?: string;
}

export interface SheetLayout {
  sheetName: string;
  /** One entry per cell, `null` for the cells a merge covers. */
  rows: (LayoutCell | null)[][];
  merges: Merge[];
  /** Column widths in characters. */
  widths: number[];
  /** The rows repeated at the top of every printed page (0 for none). */
  headingRows: number;
  /** Row heights in points by row; rows without one are sized by their lines. */
  heights?: (number | undefined)[];
  /** Rows (0-based) after which a new page starts. */
  pageBreaksAfter?: number[];
  page: PageSetup;
}

export const text = (value: string, kind: CellKind = 'text'): LayoutCell => ({ value, kind });
export const number = (value: number, kind: CellKind = 'number'): LayoutCell => ({ value, kind });

/** Rows of a fixed width, with merges across and down. */
export class SheetBuilder {
  rows: (LayoutCell | null)[][] = [];
  merges: Merge[] = [];
  heights: (number | undefined)[] = [];
  constructor(readonly width: number) {}

  /** Adds a row; `spans` merges cells across (column → number of cells). Answers its index. */
  add(cells: (LayoutCell | null)[], spans: Record<number, number> = {}, height?: number): number {
    const row = this.rows.length;
    const filled: (LayoutCell | null)[] = [];
    for (let column = 0; column < this.width; column += 1) filled.push(cells[column] ?? null);
    this.rows.push(filled);
    this.heights.push(height);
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
