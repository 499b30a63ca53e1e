// Several transcribed tables become the one course-program document this
// year's timetable is built from: the chosen grades of each table, a column
// brought by two tables kept from the first, rows of one name added up.

import { orderedColumns } from '../curriculum/columns';
import { valueOf } from '../curriculum/totals';
import type {
  ColumnValues,
  CurriculumDocument,
  GradeColumn,
  JuniorHighRow,
  SchoolType,
  SpecialRow,
  SubjectRow,
} from '../curriculum/types';
import { isJuniorHigh } from '../curriculum/types';
import { newId } from '../store/ids';
import { columnLabel } from './documentRows';

export const MIXED_SCHOOL_TYPES_ERROR =
  '中学校の表と高校の表が混ざっています。一緒にはまとめられないので、高校の表だけを使います。';

/** A table of a successful parse, as the merge reads it. */
export interface MergeSource {
  doc: CurriculumDocument;
  classCounts: Record<string, number>;
}

export interface ColumnOverlap {
  label: string;
  /** The name of the table whose column is used. */
  used: string;
  /** The names of the tables whose columns of the same key were dropped, each once. */
  dropped: string[];
}

export interface MergedTables {
  doc: CurriculumDocument;
  /** Column id → classes, as the kept column's table states them. */
  classCounts: Record<string, number>;
  overlaps: ColumnOverlap[];
  error: string | null;
}

function columnKey(column: GradeColumn): string {
  return `${column.grade}\u0000${column.department.trim()}\u0000${column.course.trim()}`;
}

interface Taken {
  column: GradeColumn;
  source: number;
}

/** Step 2: the chosen columns of every table; a key taken by an earlier table is an overlap. */
function takeColumns(
  sources: readonly MergeSource[],
  chosen: ReadonlyMap<string, readonly number[]>,
): { taken: Taken[]; overlaps: ColumnOverlap[] } {
  const owner = new Map<string, number>();
  const taken: Taken[] = [];
  const overlaps = new Map<string, ColumnOverlap>();
  sources.forEach((source, index) => {
    const grades = chosen.get(source.doc.id) ?? [];
    for (const column of orderedColumns(source.doc.gradeColumns)) {
      if (!grades.includes(column.grade)) continue;
      const key = columnKey(column);
      const first = owner.get(key);
      if (first === undefined || first === index) {
        owner.set(key, index);
        taken.push({ column, source: index });
        continue;
      }
      const overlap = overlaps.get(key) ?? {
        label: columnLabel(column),
        used: sources[first].doc.name,
        dropped: [],
      };
      if (!overlap.dropped.includes(source.doc.name)) overlap.dropped.push(source.doc.name);
      overlaps.set(key, overlap);
    }
  });
  // Step 3: by grade, then in the order taken (the sort is stable).
  taken.sort((a, b) => a.column.grade - b.column.grade);
  return { taken, overlaps: [...overlaps.values()] };
}

/**
 * Rows of one name added up over the kept columns of their tables. A merged
 * row holds a value only for the columns where it has one (a missing value
 * reads as 0), so that its size follows the table, not every column kept.
 */
class RowMerger<T> {
  private readonly byKey = new Map<string, T>();
  readonly rows: T[] = [];

  constructor(
    private readonly start: (row: T, values: ColumnValues) => T,
    private readonly valuesOf: (row: T) => ColumnValues,
  ) {}

  add(key: string, row: T, keptColumns: readonly string[], join?: (base: T, row: T) => void): T | null {
    const values = this.valuesOf(row);
    const used = keptColumns.filter((id) => valueOf(values, id) > 0);
    if (used.length === 0) return null;
    let base = this.byKey.get(key);
    if (base === undefined) {
      base = this.start(row, {});
      this.byKey.set(key, base);
      this.rows.push(base);
    } else join?.(base, row);
    const merged = this.valuesOf(base);
    for (const id of used) merged[id] = valueOf(merged, id) + valueOf(values, id);
    return base;
  }
}

function mergeSubjectRows(used: readonly { source: MergeSource; kept: string[] }[]): SubjectRow[] {
  const merger = new RowMerger<SubjectRow>(
    (row, values) => {
      const base: SubjectRow = { ...row, id: newId('row'), gradeUnits: values };
      delete base.gradeGroups;
      return base;
    },
    (row) => row.gradeUnits,
  );
  for (const { source, kept } of used) {
    for (const row of source.doc.rows) {
      const key = row.subject.trim() || row.category.trim();
      const base = merger.add(key, row, kept, (into, next) => {
        if (!into.standardUnits && next.standardUnits) into.standardUnits = next.standardUnits;
        const elective = !into.completionMethod.includes('選択') && next.completionMethod.includes('選択');
        if (elective || into.completionMethod.trim() === '') into.completionMethod = next.completionMethod;
      });
      if (!base) continue;
      for (const id of kept) {
        const group = row.gradeGroups?.[id];
        if (group && valueOf(row.gradeUnits, id) > 0) base.gradeGroups = { ...base.gradeGroups, [id]: group };
      }
    }
  }
  return merger.rows;
}

function mergeSpecialRows(used: readonly { source: MergeSource; kept: string[] }[]): SpecialRow[] {
  const merger = new RowMerger<SpecialRow>(
    (row, values) => ({ ...row, id: newId('row'), label: row.label.trim(), gradeUnits: values }),
    (row) => row.gradeUnits,
  );
  for (const { source, kept } of used)
    for (const row of source.doc.specialRows) merger.add(row.label.trim(), row, kept);
  return merger.rows;
}

function mergeJuniorHighRows(used: readonly { source: MergeSource; kept: string[] }[]): JuniorHighRow[] {
  const merger = new RowMerger<JuniorHighRow>(
    (row, values) => ({ ...row, id: newId('row'), gradeHours: values }),
    (row) => row.gradeHours,
  );
  for (const { source, kept } of used)
    for (const row of source.doc.jhRows) merger.add(row.subject.trim() || row.category.trim(), row, kept);
  return merger.rows;
}

function mergedSchoolType(used: readonly MergeSource[]): SchoolType {
  if (used.length > 0 && used.every((source) => isJuniorHigh(source.doc))) return 'juniorhigh';
  return used.some((source) => source.doc.schoolType === 'highschool_vocational')
    ? 'highschool_vocational'
    : 'highschool_general';
}

/**
 * Merges the tables with the grades chosen per table (document id →
 * grades). `now` is stamped as the merged document's creation time.
 */
export function mergeCurriculumTables(
  sources: readonly MergeSource[],
  chosen: ReadonlyMap<string, readonly number[]>,
  now: string = new Date().toISOString(),
): MergedTables {
  const juniorHigh = sources.filter((source) => isJuniorHigh(source.doc)).length;
  const mixed = juniorHigh > 0 && juniorHigh < sources.length;
  const usable = mixed ? sources.filter((source) => !isJuniorHigh(source.doc)) : sources;

  const { taken, overlaps } = takeColumns(usable, chosen);
  const columns = taken.map(({ column }) => ({ ...column }));
  const used = usable
    .map((source, index) => ({
      source,
      kept: taken.filter((entry) => entry.source === index).map((entry) => entry.column.id),
    }))
    .filter((entry) => entry.kept.length > 0);

  const classCounts: Record<string, number> = {};
  const columnTotals: ColumnValues = {};
  for (const { source, kept } of used) {
    for (const id of kept) {
      if (source.classCounts[id] !== undefined) classCounts[id] = source.classCounts[id];
      const total = source.doc.columnTotals?.[id];
      if (total !== undefined) columnTotals[id] = total;
    }
  }

  const schoolType = mergedSchoolType(used.map((entry) => entry.source));
  const highSchool = schoolType !== 'juniorhigh';
  const first = used[0]?.source.doc.name ?? usable[0]?.doc.name ?? '';
  const doc: CurriculumDocument = {
    id: newId('doc'),
    name: used.length > 1 ? `${first} ほか${used.length - 1}枚` : first,
    schoolType,
    gradeCount: columns.reduce((largest, column) => Math.max(largest, column.grade), 0),
    gradeColumns: columns,
    rows: highSchool ? mergeSubjectRows(used) : [],
    specialRows: highSchool ? mergeSpecialRows(used) : [],
    jhRows: highSchool ? [] : mergeJuniorHighRows(used),
    createdAt: now,
    updatedAt: now,
  };
  if (Object.keys(columnTotals).length > 0) doc.columnTotals = columnTotals;
  return { doc, classCounts, overlaps, error: mixed ? MIXED_SCHOOL_TYPES_ERROR : null };
}
