// A course-program document written back in the form an AI assistant
// answers, so that "JSON から読み込む" reads it in again as it was: the copy a
// school keeps before removing a document to make room.

import { safeFileBaseName } from '../exchange/writeExchangeFile';
import { isJuniorHigh, type ColumnValues, type CurriculumDocument, type GradeColumn } from './types';

const values = (columns: readonly GradeColumn[], byId: ColumnValues) =>
  columns.map((column) => byId[column.id] ?? 0);

/** One table of the answer form. */
export function documentAnswer(doc: CurriculumDocument): Record<string, unknown> {
  const columns = doc.gradeColumns;
  const table: Record<string, unknown> = {
    name: doc.name,
    schoolType: doc.schoolType,
    gradeColumns: columns.map(({ grade, department, course }) => ({ grade, department, course })),
  };
  if (doc.entryYear) table.entryYear = doc.entryYear;
  if (isJuniorHigh(doc)) {
    table.rows = doc.jhRows.map((row) => ({
      category: row.category,
      subject: row.subject,
      hours: values(columns, row.gradeHours),
    }));
  } else {
    table.rows = doc.rows.map((row) => ({
      category: row.category,
      subject: row.subject,
      units: values(columns, row.gradeUnits),
      ...(row.gradeGroups ? { groups: columns.map((column) => row.gradeGroups?.[column.id] ?? '') } : {}),
      standardUnits: row.standardUnits,
      completionMethod: row.completionMethod,
      educationalContent: row.educationalContent,
    }));
    table.specialRows = doc.specialRows.map((row) => ({
      label: row.label,
      units: values(columns, row.gradeUnits),
    }));
  }
  if (doc.columnTotals) table.columnTotals = values(columns, doc.columnTotals);
  return table;
}

/** The documents as one answer text (several wrapped as `documents`). */
export function documentsAnswerText(docs: readonly CurriculumDocument[]): string {
  const tables = docs.map(documentAnswer);
  return JSON.stringify(tables.length === 1 ? tables[0] : { documents: tables }, null, 2);
}

/** The file name for a document's answer text. */
export function answerFileName(doc: Pick<CurriculumDocument, 'name'>): string {
  return `${safeFileBaseName(doc.name, '教育課程表')}.json`;
}
