// Intake years (入学年度) read from what a table says of itself, and the
// grades each table gives this year's timetable: with tables of several
// intakes, grade 1 comes from this year's intake, grade 2 from last year's.

import type { ReadTable } from '../curriculum/readTable';
import { asciiOfFullWidth } from '../text/numberText';

/** A table as read from the assistant's answer (only what the grade choice needs). */
export type IntakeSource = Pick<ReadTable, 'doc' | 'entryYear'>;

const ERA_BASES: [RegExp, number][] = [
  [/^(令和|r)$/i, 2018],
  [/^(平成|h)$/i, 1988],
  [/^(昭和|s)$/i, 1925],
];

const ERA_YEAR = /(令和|平成|昭和|[RHSrhs])\s*(元|[0-9]{1,2})/g;
const WESTERN_YEAR = /(?<![0-9])(19|20)[0-9]{2}(?![0-9])/;

/** Full-width digits and capital letters as ASCII. */
function asciiText(text: string): string {
  return asciiOfFullWidth(text, /[０-９Ａ-Ｚ]/g);
}

/** The intake year a text names (令和8年度, R8, 2026年度入学生 …), or null. */
export function parseIntakeYear(text: string | undefined): number | null {
  if (!text) return null;
  const ascii = asciiText(text);
  for (const match of ascii.matchAll(ERA_YEAR)) {
    const number = match[2] === '元' ? 1 : Number(match[2]);
    if (number < 1) continue;
    const base = ERA_BASES.find(([era]) => era.test(match[1]))![1];
    return base + number;
  }
  const western = WESTERN_YEAR.exec(ascii);
  return western ? Number(western[0]) : null;
}

/** A year as shown: "令和8年度（2026年度）" from 2019, else "2018年度". */
export function yearText(year: number): string {
  return year >= 2019 ? `令和${year - 2018}年度（${year}年度）` : `${year}年度`;
}

/** A table's intake year: its own entry, else the document's. */
export function sourceYear(source: IntakeSource): number | null {
  return parseIntakeYear(source.entryYear) ?? parseIntakeYear(source.doc.entryYear);
}

/** The distinct grades of a table's columns, ascending. */
export function sourceGrades(source: IntakeSource): number[] {
  return [...new Set(source.doc.gradeColumns.map((column) => column.grade))].sort((a, b) => a - b);
}

/** The distinct intake years of the tables, newest first. */
export function intakeYears(sources: readonly IntakeSource[]): number[] {
  const years = new Set<number>();
  for (const source of sources) {
    const year = sourceYear(source);
    if (year !== null) years.add(year);
  }
  return [...years].sort((a, b) => b - a);
}

/**
 * The grades each table gives with this year's first-graders entering in
 * `baseYear`: a table of intake y gives grade baseYear − y + 1 when it has
 * that grade, else nothing; without a base year, or a year of its own, a
 * table gives all its grades.
 */
export function gradesForBaseYear(sources: readonly IntakeSource[], baseYear: number | null): number[][] {
  return sources.map((source) => {
    const grades = sourceGrades(source);
    const year = sourceYear(source);
    if (baseYear === null || year === null) return grades;
    const grade = baseYear - year + 1;
    return grades.includes(grade) ? [grade] : [];
  });
}

/** The default choice: the newest intake as this year's when the tables name two years or more. */
export function defaultGradeChoice(sources: readonly IntakeSource[]): {
  baseYear: number | null;
  grades: number[][];
} {
  const years = intakeYears(sources);
  const baseYear = years.length >= 2 ? years[0] : null;
  return { baseYear, grades: gradesForBaseYear(sources, baseYear) };
}
