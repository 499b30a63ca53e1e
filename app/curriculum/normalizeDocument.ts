// Course-program documents as they are read back: whatever was stored (also
// by older versions, which kept `gradeMeta` or only a grade count, and keyed
// values by grade number) becomes a complete document.

import { newId } from '../store/ids';
import { isObject, isNonEmptyString, type JsonObject } from '../store/values';
import { largestGrade } from './columns';
import {
  SCHOOL_TYPES,
  type ColumnValues,
  type CurriculumDocument,
  type GradeColumn,
  type JuniorHighRow,
  type SchoolType,
  type SpecialRow,
  type SubjectRow,
} from './types';

const DEFAULT_GRADE_COUNT = 3;

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

function finiteNumber(value: unknown): number | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  if (typeof value === 'string' && value.trim() !== '') {
    const number = Number(value);
    return Number.isFinite(number) ? number : undefined;
  }
  return undefined;
}

function positiveInteger(value: unknown): number | undefined {
  const number = finiteNumber(value);
  return number !== undefined && Number.isInteger(number) && number >= 1 ? number : undefined;
}

function schoolTypeOf(value: unknown): SchoolType {
  return SCHOOL_TYPES.includes(value as SchoolType) ? (value as SchoolType) : 'highschool_general';
}

/** The columns: `gradeColumns`, else the older `gradeMeta`, else one per grade. */
function readColumns(doc: JsonObject): GradeColumn[] {
  const listed = [doc.gradeColumns, doc.gradeMeta].find(
    (list): list is unknown[] => Array.isArray(list) && list.some(isObject),
  );
  if (!listed) {
    const count = positiveInteger(doc.gradeCount) ?? DEFAULT_GRADE_COUNT;
    return Array.from({ length: count }, (_, index) => ({
      id: `legacy-${index + 1}-${index}`,
      grade: index + 1,
      department: '',
      course: '',
    }));
  }
  const seen = new Set<string>();
  return listed.filter(isObject).map((column, position) => {
    const grade = positiveInteger(column.grade) ?? 1;
    let id = isNonEmptyString(column.id) ? column.id : '';
    if (id === '' || seen.has(id)) id = `legacy-${grade}-${position}`;
    seen.add(id);
    return { id, grade, department: text(column.department), course: text(column.course) };
  });
}

/** Values per column: by the column's id, else by its grade number, else 0. */
function readValues(value: unknown, columns: readonly GradeColumn[]): ColumnValues {
  const stored = isObject(value) ? value : {};
  const values: ColumnValues = {};
  for (const column of columns) {
    values[column.id] = finiteNumber(stored[column.id]) ?? finiteNumber(stored[String(column.grade)]) ?? 0;
  }
  return values;
}

function readGroups(value: unknown, columns: readonly GradeColumn[]): Record<string, string> | undefined {
  if (!isObject(value)) return undefined;
  const groups: Record<string, string> = {};
  for (const column of columns) {
    const name = text(value[column.id] ?? value[String(column.grade)]).trim();
    if (name !== '') groups[column.id] = name;
  }
  return Object.keys(groups).length > 0 ? groups : undefined;
}

function rowId(value: unknown): string {
  return isNonEmptyString(value) ? value : newId('row');
}

function readSubjectRow(row: JsonObject, columns: readonly GradeColumn[]): SubjectRow {
  const subjectRow: SubjectRow = {
    id: rowId(row.id),
    category: text(row.category),
    subject: text(row.subject),
    gradeUnits: readValues(row.gradeUnits, columns),
    standardUnits: finiteNumber(row.standardUnits) ?? 0,
    completionMethod: text(row.completionMethod),
    educationalContent: text(row.educationalContent),
  };
  const groups = readGroups(row.gradeGroups, columns);
  if (groups) subjectRow.gradeGroups = groups;
  return subjectRow;
}

function readSpecialRow(row: JsonObject, columns: readonly GradeColumn[]): SpecialRow {
  return { id: rowId(row.id), label: text(row.label), gradeUnits: readValues(row.gradeUnits, columns) };
}

function readJuniorHighRow(row: JsonObject, columns: readonly GradeColumn[]): JuniorHighRow {
  return {
    id: rowId(row.id),
    category: text(row.category),
    subject: text(row.subject),
    gradeHours: readValues(row.gradeHours, columns),
  };
}

function objects(value: unknown): JsonObject[] {
  return Array.isArray(value) ? value.filter(isObject) : [];
}

/** A complete document from a stored or imported value; null for a value that is no object. */
export function normalizeDocument(value: unknown, now: string): CurriculumDocument | null {
  if (!isObject(value)) return null;
  const gradeColumns = readColumns(value);
  const doc: CurriculumDocument = {
    id: isNonEmptyString(value.id) ? value.id : newId('doc'),
    name: text(value.name),
    schoolType: schoolTypeOf(value.schoolType),
    gradeCount: largestGrade(gradeColumns),
    gradeColumns,
    rows: objects(value.rows).map((row) => readSubjectRow(row, gradeColumns)),
    specialRows: objects(value.specialRows).map((row) => readSpecialRow(row, gradeColumns)),
    jhRows: objects(value.jhRows).map((row) => readJuniorHighRow(row, gradeColumns)),
    createdAt: isNonEmptyString(value.createdAt) ? value.createdAt : now,
    updatedAt: isNonEmptyString(value.updatedAt) ? value.updatedAt : now,
  };
  if (typeof value.entryYear === 'string') doc.entryYear = value.entryYear;
  if (isObject(value.columnTotals)) doc.columnTotals = readValues(value.columnTotals, gradeColumns);
  return doc;
}

/** The documents of a stored collection: a list of documents, or `{documents}`; anything else is empty. */
export function normalizeDocuments(value: unknown, now: string): CurriculumDocument[] {
  const list = isObject(value) ? value.documents : value;
  if (!Array.isArray(list)) return [];
  const seen = new Set<string>();
  const documents: CurriculumDocument[] = [];
  for (const entry of list) {
    const doc = normalizeDocument(entry, now);
    if (!doc) continue;
    if (seen.has(doc.id)) doc.id = newId('doc');
    seen.add(doc.id);
    documents.push(doc);
  }
  return documents;
}
