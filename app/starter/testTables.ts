// Small course-program documents written compactly for the tests: a value
// 'ア2' is 2 units in the elective group ア.

import type { CurriculumDocument, GradeColumn, SchoolType } from '../curriculum/types';

type Value = number | string;

function read(value: Value): { value: number; group?: string } {
  if (typeof value === 'number') return { value };
  const match = /^(\D+)(\d+)$/.exec(value)!;
  return { value: Number(match[2]), group: match[1] };
}

function columnsOf(prefix: string, heads: readonly (number | [number, string, string?])[]): GradeColumn[] {
  return heads.map((head, index) => {
    const [grade, department, course] = typeof head === 'number' ? [head, '', ''] : head;
    return { id: `${prefix}-col${index}`, grade, department, course: course ?? '' };
  });
}

function valuesOf(columns: readonly GradeColumn[], values: readonly Value[]) {
  const units: Record<string, number> = {};
  const groups: Record<string, string> = {};
  columns.forEach((column, index) => {
    const { value, group } = read(values[index] ?? 0);
    units[column.id] = value;
    if (group) groups[column.id] = group;
  });
  return { units, groups: Object.keys(groups).length > 0 ? groups : undefined };
}

export interface HighSchoolSpec {
  id?: string;
  name?: string;
  type?: SchoolType;
  entryYear?: string;
  columns: (number | [number, string, string?])[];
  /** category, subject, values per column, completion method */
  rows: [string, string, Value[], string?][];
  special?: [string, number[]][];
  totals?: number[];
}

export function highSchool(spec: HighSchoolSpec): CurriculumDocument {
  const id = spec.id ?? 'doc';
  const columns = columnsOf(id, spec.columns);
  const doc: CurriculumDocument = {
    id,
    name: spec.name ?? '表',
    schoolType: spec.type ?? 'highschool_general',
    gradeCount: Math.max(...columns.map((column) => column.grade)),
    gradeColumns: columns,
    rows: spec.rows.map(([category, subject, values, method], index) => {
      const { units, groups } = valuesOf(columns, values);
      return {
        id: `row${index}`,
        category,
        subject,
        gradeUnits: units,
        standardUnits: 0,
        completionMethod: method ?? (groups ? '選択' : '必修'),
        educationalContent: '',
        ...(groups ? { gradeGroups: groups } : {}),
      };
    }),
    specialRows: (spec.special ?? []).map(([label, values], index) => ({
      id: `special${index}`,
      label,
      gradeUnits: valuesOf(columns, values).units,
    })),
    jhRows: [],
    createdAt: '2026-04-01T00:00:00.000Z',
    updatedAt: '2026-04-01T00:00:00.000Z',
  };
  if (spec.entryYear) doc.entryYear = spec.entryYear;
  if (spec.totals)
    doc.columnTotals = Object.fromEntries(columns.map((column, i) => [column.id, spec.totals![i]]));
  return doc;
}

export function juniorHigh(
  rows: [string, string, number[]][],
  grades = [1, 2, 3],
  id = 'jh',
): CurriculumDocument {
  const columns = columnsOf(id, grades);
  return {
    ...highSchool({ id, columns: grades, rows: [] }),
    schoolType: 'juniorhigh',
    rows: [],
    jhRows: rows.map(([category, subject, hours], index) => ({
      id: `jh${index}`,
      category,
      subject,
      gradeHours: valuesOf(columns, hours).units,
    })),
  };
}
