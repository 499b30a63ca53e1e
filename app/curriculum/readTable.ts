// One transcribed table (the output form of the prompt) read into a
// course-program document, with a warning for everything that had to be
// guessed and an error for what cannot be read at all.

import { newId } from '../store/ids';
import { isObject, type JsonObject } from '../store/values';
import { largestGrade } from './columns';
import { MAX_CLASSES_PER_COLUMN, MAX_GRADE, MAX_UNITS, MAX_YEARLY_HOURS } from './limits';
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
import { asciiOfFullWidth } from '../text/numberText';

export const DEFAULT_DOCUMENT_NAME = '教育課程表';
export const UNNAMED_TABLE_WARNING = `表の名前（name）がありません。「${DEFAULT_DOCUMENT_NAME}」という名前にしました。`;
export const NO_ROWS_ERROR = '科目の行（rows）が1つもありません。教科・科目の行を入れてください。';

/** A fault that stops reading this table. */
export class TableError extends Error {}

export interface ReadTable {
  doc: CurriculumDocument;
  warnings: string[];
  notes: string[];
  schoolName: string;
  /** Column id → number of classes, where the table states it. */
  classCounts: Record<string, number>;
  entryYear: string;
}

const FULL_WIDTH_DIGITS = /[０-９．]/g;
const NUMBER_TEXT = /^-?(\d+(\.\d*)?|\.\d+)$/;
const ELECTIVE_VALUE = /^([^\d０-９\s.+\-()（）〔〕[\]]{1,8})\s*(\S+)$/u;

/** A number, or a text that reads as one (full-width digits and full stop allowed); else undefined. */
export function readNumber(value: unknown): number | undefined {
  if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
  if (typeof value !== 'string') return undefined;
  const text = asciiOfFullWidth(value.trim(), FULL_WIDTH_DIGITS);
  return NUMBER_TEXT.test(text) ? Number(text) : undefined;
}

/** A value with an elective mark (ア2, ①２): the number and the mark; else undefined. */
export function readElectiveValue(value: unknown): { value: number; mark: string } | undefined {
  if (typeof value !== 'string') return undefined;
  const match = ELECTIVE_VALUE.exec(value.trim());
  if (!match || [...match[1]].length > 8) return undefined;
  const number = readNumber(match[2]);
  return number === undefined ? undefined : { value: number, mark: match[1] };
}

/** A value as a warning shows it: its JSON, cut short when long. */
function shownValue(value: unknown): string {
  let text: string;
  try {
    text = JSON.stringify(value) ?? String(value);
  } catch {
    text = Array.isArray(value) ? '[…]' : '{…}';
  }
  return [...text].length > 40 ? `${[...text].slice(0, 40).join('')}…` : text;
}

/** The warning for a number beyond what a real table holds. */
function tooLargeWarning(label: string, value: unknown, max: number, outcome: string): string {
  return `${label}: 大きすぎる数（${shownValue(value)}）があります（${max} 以下にしてください）。${outcome}`;
}

const READ_AS_ZERO = '0 として読みました。';

/** A number within ±max; a larger one is read as 0 with a warning. */
function boundedNumber(
  value: unknown,
  number: number,
  max: number,
  label: string,
  warnings: string[],
): number {
  if (Math.abs(number) <= max) return number;
  warnings.push(tooLargeWarning(label, value, max, READ_AS_ZERO));
  return 0;
}

function trimmedText(value: unknown): string {
  if (typeof value === 'string') return value.trim();
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

/** Where a warning points: 「数学A」（rows の 3 番目）の units. */
function placeLabel(row: JsonObject, listName: string, position: number, field: string): string {
  const name = trimmedText(row.subject) || trimmedText(row.category) || trimmedText(row.label);
  return `${name ? `「${name}」` : ''}（${listName} の ${position} 番目）の ${field}`;
}

interface ValueList {
  values: number[];
  marks: string[];
}

/** One value per column from a list, with warnings for what does not fit. */
function readValueList(
  list: unknown,
  count: number,
  label: string,
  withMarks: boolean,
  max: number,
  warnings: string[],
): ValueList {
  const values = new Array<number>(count).fill(0);
  const marks = new Array<string>(count).fill('');
  if (!Array.isArray(list)) {
    warnings.push(`${label}: 数の並び（[2, 0, 0] の形）がありません。すべて 0 として読みました。`);
    return { values, marks };
  }
  if (list.length < count)
    warnings.push(
      `${label}: 数が${list.length}つしかありません（列は${count}つ）。足りない所は 0 として読みました。`,
    );
  if (list.length > count)
    warnings.push(`${label}: 数が${list.length}つあります（列は${count}つ）。余った分は読んでいません。`);
  for (let index = 0; index < Math.min(count, list.length); index += 1) {
    const value = list[index];
    if (value === undefined || value === null || (typeof value === 'string' && value.trim() === '')) continue;
    const number = readNumber(value);
    if (number !== undefined) {
      values[index] = boundedNumber(value, number, max, label, warnings);
      continue;
    }
    const elective = withMarks ? readElectiveValue(value) : undefined;
    if (elective) {
      values[index] = boundedNumber(value, elective.value, max, label, warnings);
      if (values[index] > 0) marks[index] = elective.mark;
      continue;
    }
    warnings.push(`${label}: 数でないもの（${shownValue(value)}）があります。${READ_AS_ZERO}`);
  }
  return { values, marks };
}

/** Group names per column from `groups`; "" outside a group. */
function readGroupNames(list: unknown, count: number, label: string, warnings: string[]): string[] {
  const names = new Array<string>(count).fill('');
  if (list === undefined || list === null) return names;
  if (!Array.isArray(list)) {
    warnings.push(`${label}: 群の名前の並び（["", "ア", ""] の形）になっていません。群は読んでいません。`);
    return names;
  }
  if (list.length !== count)
    warnings.push(
      `${label}: 群の名前が${list.length}つあります（列は${count}つ）。units と同じ数だけ並べてください。左から合う所まで読みました。`,
    );
  for (let index = 0; index < Math.min(count, list.length); index += 1)
    names[index] = trimmedText(list[index]);
  return names;
}

function byColumn<T>(columns: readonly GradeColumn[], values: readonly T[]): Record<string, T> {
  return Object.fromEntries(columns.map((column, index) => [column.id, values[index]]));
}

function readColumns(value: unknown, classCounts: Record<string, number>, warnings: string[]): GradeColumn[] {
  if (!Array.isArray(value) || value.length === 0)
    throw new TableError(
      '列の一覧（gradeColumns）がありません。学年・学科・コースの列を1つ以上入れてください。',
    );
  return value.map((entry, index) => {
    const n = index + 1;
    if (!isObject(entry))
      throw new TableError(
        `gradeColumns の ${n} 番目が、{ "grade": 1, "department": "", "course": "" } の形になっていません。`,
      );
    const grade = readNumber(entry.grade);
    if (grade === undefined || !Number.isInteger(grade) || grade < 1)
      throw new TableError(`gradeColumns の ${n} 番目の学年（grade）が、1 以上の整数になっていません。`);
    if (grade > MAX_GRADE)
      throw new TableError(
        `gradeColumns の ${n} 番目の学年（grade）が大きすぎます（${MAX_GRADE} 以下にしてください）。`,
      );
    const column: GradeColumn = {
      id: newId('column'),
      grade,
      department: trimmedText(entry.department),
      course: trimmedText(entry.course),
    };
    if (entry.classCount === undefined || entry.classCount === null) return column;
    const classCount = readNumber(entry.classCount);
    if (
      classCount !== undefined &&
      Number.isInteger(classCount) &&
      classCount >= 0 &&
      classCount <= MAX_CLASSES_PER_COLUMN
    )
      classCounts[column.id] = classCount;
    else
      warnings.push(
        `gradeColumns の ${n} 番目のクラスの数（classCount: ${shownValue(entry.classCount)}）が、0 から ${MAX_CLASSES_PER_COLUMN} までの整数ではありません。読んでいません。`,
      );
    return column;
  });
}

function rowObjects(value: unknown, listName: string, message: string): JsonObject[] {
  if (value === undefined || value === null) return [];
  if (!Array.isArray(value)) throw new TableError(message);
  return value.map((entry, index) => {
    if (!isObject(entry))
      throw new TableError(`${listName} の ${index + 1} 番目が、{ } の形になっていません。`);
    return entry;
  });
}

function readStandardUnits(value: unknown, label: string, warnings: string[]): number {
  const number = readNumber(value);
  return number === undefined ? 0 : boundedNumber(value, number, MAX_UNITS, label, warnings);
}

function readSubjectRows(entries: JsonObject[], columns: GradeColumn[], warnings: string[]): SubjectRow[] {
  return entries.map((entry, index) => {
    const at = (field: string) => placeLabel(entry, 'rows', index + 1, field);
    const unitsKey = entry.units === undefined && entry.hours !== undefined ? 'hours' : 'units';
    const { values, marks } = readValueList(
      entry[unitsKey],
      columns.length,
      at(unitsKey),
      true,
      MAX_UNITS,
      warnings,
    );
    const names = readGroupNames(entry.groups, columns.length, at('groups'), warnings);
    const row: SubjectRow = {
      id: newId('row'),
      category: trimmedText(entry.category),
      subject: trimmedText(entry.subject),
      gradeUnits: byColumn(columns, values),
      standardUnits: readStandardUnits(entry.standardUnits, at('standardUnits'), warnings),
      completionMethod: trimmedText(entry.completionMethod),
      educationalContent: typeof entry.educationalContent === 'string' ? entry.educationalContent : '',
    };
    const groups: Record<string, string> = {};
    columns.forEach((column, i) => {
      const name = names[i] || marks[i];
      if (name !== '' && values[i] > 0) groups[column.id] = name;
    });
    if (Object.keys(groups).length > 0) row.gradeGroups = groups;
    return row;
  });
}

function readJuniorHighRows(
  entries: JsonObject[],
  columns: GradeColumn[],
  warnings: string[],
): JuniorHighRow[] {
  return entries.map((entry, index) => {
    const hoursKey = entry.hours === undefined && entry.units !== undefined ? 'units' : 'hours';
    const label = placeLabel(entry, 'rows', index + 1, hoursKey);
    const { values } = readValueList(
      entry[hoursKey],
      columns.length,
      label,
      false,
      MAX_YEARLY_HOURS,
      warnings,
    );
    return {
      id: newId('row'),
      category: trimmedText(entry.category),
      subject: trimmedText(entry.subject),
      gradeHours: byColumn(columns, values),
    };
  });
}

function readSpecialRows(value: unknown, columns: GradeColumn[], warnings: string[]): SpecialRow[] {
  if (!Array.isArray(value)) return [];
  return value.map((entry, index) => {
    if (!isObject(entry))
      throw new TableError(`specialRows の ${index + 1} 番目が、{ } の形になっていません。`);
    const label = placeLabel(entry, 'specialRows', index + 1, 'units');
    const { values } = readValueList(entry.units, columns.length, label, false, MAX_UNITS, warnings);
    return { id: newId('row'), label: trimmedText(entry.label), gradeUnits: byColumn(columns, values) };
  });
}

function readNotes(value: unknown): string[] {
  if (typeof value === 'string') return value.trim() === '' ? [] : [value.trim()];
  if (!Array.isArray(value)) return [];
  return value.map(trimmedText).filter((note) => note !== '');
}

function readColumnTotals(
  value: unknown,
  columns: GradeColumn[],
  max: number,
  warnings: string[],
): ColumnValues | undefined {
  if (value === undefined || value === null) return undefined;
  if (!Array.isArray(value)) {
    warnings.push(
      '列ごとの合計（columnTotals）が、[30, 30, 30] の形になっていません。検算には使っていません。',
    );
    return undefined;
  }
  if (value.length !== columns.length)
    warnings.push(
      `列ごとの合計（columnTotals）の数が${value.length}つあります（列は${columns.length}つ）。左から合う所まで読みました。`,
    );
  const totals: ColumnValues = {};
  columns.forEach((column, index) => {
    const total = readNumber(value[index]);
    if (total !== undefined && total > max)
      warnings.push(
        tooLargeWarning(
          `列ごとの合計（columnTotals）の ${index + 1} 番目`,
          value[index],
          max,
          '検算には使っていません。',
        ),
      );
    else if (total !== undefined && total > 0) totals[column.id] = total;
  });
  return totals;
}

/** Reads one table; throws a TableError for what stops it. */
export function readTable(value: unknown, inheritedSchoolName: string, now: string): ReadTable {
  if (!isObject(value)) throw new TableError('JSON のいちばん外側が { } の形になっていません。');
  const warnings: string[] = [];
  let name = trimmedText(value.name);
  if (name === '') {
    name = DEFAULT_DOCUMENT_NAME;
    warnings.push(UNNAMED_TABLE_WARNING);
  }
  if (!SCHOOL_TYPES.includes(value.schoolType as SchoolType))
    throw new TableError(
      '学校の種類（schoolType）が読めません。highschool_general（高校・普通科）、highschool_vocational（高校・専門学科）、juniorhigh（中学校）のどれかにしてください。',
    );
  const schoolType = value.schoolType as SchoolType;
  const classCounts: Record<string, number> = {};
  const columns = readColumns(value.gradeColumns, classCounts, warnings);
  const entries = rowObjects(value.rows, 'rows', '科目の行（rows）が、[ ] で囲んだ一覧になっていません。');
  const juniorHigh = schoolType === 'juniorhigh';
  const rows = juniorHigh ? [] : readSubjectRows(entries, columns, warnings);
  const jhRows = juniorHigh ? readJuniorHighRows(entries, columns, warnings) : [];
  const specialRows = juniorHigh ? [] : readSpecialRows(value.specialRows, columns, warnings);
  const notes = readNotes(value.notes);
  const entryYear = trimmedText(value.entryYear);
  const columnTotals = readColumnTotals(
    value.columnTotals,
    columns,
    juniorHigh ? MAX_YEARLY_HOURS : MAX_UNITS,
    warnings,
  );

  const doc: CurriculumDocument = {
    id: newId('doc'),
    name,
    schoolType,
    gradeCount: largestGrade(columns),
    gradeColumns: columns,
    rows,
    specialRows,
    jhRows,
    createdAt: now,
    updatedAt: now,
  };
  if (entryYear !== '') doc.entryYear = entryYear;
  if (columnTotals) doc.columnTotals = columnTotals;
  const schoolName = trimmedText(value.schoolName) || inheritedSchoolName;
  return { doc, warnings: [...new Set(warnings)], notes, schoolName, classCounts, entryYear };
}
