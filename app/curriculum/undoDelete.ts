// What a delete in a course-program document took, so that it can be put
// back: a row at its place, or columns with every value the rows held in
// them. Putting back leaves alone what was changed since: rows deleted in the
// meantime stay deleted, rows added since get 0 in the columns put back.

import { largestGrade } from './columns';
import type {
  ColumnValues,
  CurriculumDocument,
  GradeColumn,
  JuniorHighRow,
  SpecialRow,
  SubjectRow,
} from './types';

export type RowListKey = 'rows' | 'specialRows' | 'jhRows';
type AnyRow = SubjectRow | SpecialRow | JuniorHighRow;

/** A deleted row and where it stood in its list. */
export interface DeletedRow {
  list: RowListKey;
  row: AnyRow;
  index: number;
}

/** Deleted columns, each with its place, and the values of every row and total in them. */
export interface DeletedColumns {
  columns: { column: GradeColumn; index: number }[];
  /** Row id → column id → value, per row list. */
  values: Record<RowListKey, Record<string, ColumnValues>>;
  /** Row id → column id → elective group name. */
  groups: Record<string, Record<string, string>>;
  totals: ColumnValues;
}

const valuesOf = (row: AnyRow): ColumnValues => ('gradeHours' in row ? row.gradeHours : row.gradeUnits);

function pick<T>(values: Record<string, T> | undefined, ids: ReadonlySet<string>): Record<string, T> {
  return Object.fromEntries(Object.entries(values ?? {}).filter(([id]) => ids.has(id)));
}

/** The row of `list` with id `rowId` and its place, or null. */
export function deletedRow(doc: CurriculumDocument, list: RowListKey, rowId: string): DeletedRow | null {
  const index = (doc[list] as AnyRow[]).findIndex((row) => row.id === rowId);
  return index < 0 ? null : { list, row: doc[list][index], index };
}

/** The document with the row back at its place (nothing changes when a row of its id is there). */
export function withRowRestored(doc: CurriculumDocument, deleted: DeletedRow): CurriculumDocument {
  const list = doc[deleted.list] as AnyRow[];
  if (list.some((row) => row.id === deleted.row.id)) return doc;
  const at = Math.min(deleted.index, list.length);
  return { ...doc, [deleted.list]: [...list.slice(0, at), deleted.row, ...list.slice(at)] };
}

/** The columns `columnIds` of the document with all their values, taken before they are deleted. */
export function deletedColumns(doc: CurriculumDocument, columnIds: readonly string[]): DeletedColumns {
  const ids = new Set(columnIds);
  const byRow = (rows: AnyRow[]) => Object.fromEntries(rows.map((row) => [row.id, pick(valuesOf(row), ids)]));
  return {
    columns: doc.gradeColumns.flatMap((column, index) => (ids.has(column.id) ? [{ column, index }] : [])),
    values: { rows: byRow(doc.rows), specialRows: byRow(doc.specialRows), jhRows: byRow(doc.jhRows) },
    groups: Object.fromEntries(
      doc.rows.filter((row) => row.gradeGroups).map((row) => [row.id, pick(row.gradeGroups, ids)]),
    ),
    totals: pick(doc.columnTotals, ids),
  };
}

/** The document with the deleted columns back at their places and their values back in the rows still there. */
export function withColumnsRestored(doc: CurriculumDocument, deleted: DeletedColumns): CurriculumDocument {
  const present = new Set(doc.gradeColumns.map((column) => column.id));
  const back = deleted.columns.filter(({ column }) => !present.has(column.id));
  if (back.length === 0) return doc;
  const gradeColumns = [...doc.gradeColumns];
  for (const { column, index } of [...back].sort((a, b) => a.index - b.index))
    gradeColumns.splice(Math.min(index, gradeColumns.length), 0, column);
  const zeros = Object.fromEntries(back.map(({ column }) => [column.id, 0]));
  const restored = (list: RowListKey, row: AnyRow): ColumnValues => ({
    ...valuesOf(row),
    ...zeros,
    ...deleted.values[list][row.id],
  });
  const next: CurriculumDocument = {
    ...doc,
    gradeColumns,
    gradeCount: largestGrade(gradeColumns),
    rows: doc.rows.map((row) => {
      const groups = { ...row.gradeGroups, ...deleted.groups[row.id] };
      const withValues: SubjectRow = { ...row, gradeUnits: restored('rows', row) };
      return Object.keys(groups).length > 0 ? { ...withValues, gradeGroups: groups } : withValues;
    }),
    specialRows: doc.specialRows.map((row) => ({ ...row, gradeUnits: restored('specialRows', row) })),
    jhRows: doc.jhRows.map((row) => ({ ...row, gradeHours: restored('jhRows', row) })),
  };
  if (doc.columnTotals || Object.keys(deleted.totals).length > 0)
    next.columnTotals = { ...doc.columnTotals, ...deleted.totals };
  return next;
}
