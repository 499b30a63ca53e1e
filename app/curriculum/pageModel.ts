// What the course-program pages compute: the column editor's grouping and
// names, the number fields, the import preview and the list's texts.

import { foldedNumberText } from '../text/numberText';
import { columnLabelLines, orderedColumns } from './columns';
import type { ParsedDocument } from './parseCurriculumJson';
import { SCHOOL_TYPE_LABELS, type CurriculumDocument, type GradeColumn } from './types';

/** A units or hours field left by the user: the whole number at the start of the text, at least 0. */
export function readUnitsText(text: string): number {
  const match = /^\+?(\d+)/.exec(foldedNumberText(text));
  return match ? Number(match[1]) : 0;
}

export interface DepartmentColumns {
  department: string;
  columns: GradeColumn[];
}

export interface GradeColumns {
  grade: number;
  departments: DepartmentColumns[];
}

/** The columns grouped by grade, then by department, in the order the table shows them. */
export function groupColumns(columns: readonly GradeColumn[]): GradeColumns[] {
  const grades: GradeColumns[] = [];
  for (const column of orderedColumns(columns)) {
    let grade = grades[grades.length - 1];
    if (!grade || grade.grade !== column.grade) {
      grade = { grade: column.grade, departments: [] };
      grades.push(grade);
    }
    const department = column.department.trim();
    let group = grade.departments.find((entry) => entry.department === department);
    if (!group) {
      group = { department, columns: [] };
      grade.departments.push(group);
    }
    group.columns.push(column);
  }
  return grades;
}

/** "新しい学科" + the smallest positive number not used by a department of the grade. */
export function newDepartmentName(columns: readonly GradeColumn[], grade: number): string {
  const used = new Set(columns.filter((c) => c.grade === grade).map((c) => c.department.trim()));
  let n = 1;
  while (used.has(`新しい学科${n}`)) n += 1;
  return `新しい学科${n}`;
}

/** The grade a new grade column gets: one more than the largest, or 1. */
export function nextGrade(columns: readonly GradeColumn[]): number {
  return columns.reduce((largest, column) => Math.max(largest, column.grade), 0) + 1;
}

/** The columns of a document as one line: "1年 / 普通科 ・ 2年 / 普通科 / 文系". */
export function columnsSummary(columns: readonly GradeColumn[]): string {
  return orderedColumns(columns)
    .map((column) => columnLabelLines(column).join(' / '))
    .join(' ・ ');
}

/** A date as the list shows it: 2026年4月1日. */
export function shortDate(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return iso;
  return date.toLocaleDateString('ja-JP', { year: 'numeric', month: 'short', day: 'numeric' });
}

export interface ImportPreview {
  name: string;
  schoolType: string;
  columns: string;
  rows: string;
  warnings: string[];
  notes: string[];
}

/** What the import dialog shows before reading the documents in. */
export function importPreview(
  documents: readonly ParsedDocument[],
  generalWarnings: readonly string[],
): ImportPreview {
  const [first, ...others] = documents;
  const doc: CurriculumDocument = first.doc;
  const more =
    others.length > 0
      ? `（ほかに ${others.length} 枚: ${others.map((other) => other.doc.name).join('、')}。すべて読み込みます）`
      : '';
  const rows =
    doc.schoolType === 'juniorhigh'
      ? String(doc.jhRows.length)
      : `${doc.rows.length} / 特別行 ${doc.specialRows.length}`;
  return {
    name: doc.name + more,
    schoolType: SCHOOL_TYPE_LABELS[doc.schoolType],
    columns: String(doc.gradeColumns.length),
    rows,
    warnings: [
      ...generalWarnings,
      ...first.warnings,
      ...others.flatMap((other) => other.warnings.map((warning) => `「${other.doc.name}」: ${warning}`)),
    ],
    notes: documents.flatMap((parsed, index) =>
      parsed.notes.map((note) => (index === 0 ? note : `「${parsed.doc.name}」: ${note}`)),
    ),
  };
}
