// The whole path from a pasted transcription to a starter project, for the
// tests: parse, the default grade choice, merge, build.

import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseCurriculumJson, type ParsedDocument } from '../curriculum/parseCurriculumJson';
import { defaultGradeChoice } from './intakeYears';
import { mergeCurriculumTables } from './mergeTables';
import type { StartOptions } from './startOptions';
import { buildStarterProject } from './starterProject';

const here = path.dirname(fileURLToPath(import.meta.url));

/** The text of a fixture under fixtures/. */
export function fixtureText(name: string): string {
  return readFileSync(path.join(here, 'fixtures', name), 'utf8');
}

/** The tables of a pasted answer; fails the test when it does not read. */
export function parsedTables(text: string): ParsedDocument[] {
  const parsed = parseCurriculumJson(text, '2026-04-01T00:00:00.000Z');
  if (!parsed.ok) throw new Error(parsed.errors.join('\n'));
  return parsed.documents;
}

export const WEEK_OF_FIVE_SIXES: StartOptions['periodsPerDay'] = {
  mon: 6,
  tue: 6,
  wed: 6,
  thu: 6,
  fri: 6,
  sat: 0,
};

/** The starter project of a pasted answer with the page's defaults, overridden by `options`. */
export function deriveFromText(text: string, options: Partial<StartOptions> = {}) {
  const sources = parsedTables(text);
  const choice = defaultGradeChoice(sources);
  const chosen = new Map(sources.map((source, index) => [source.doc.id, choice.grades[index]]));
  const merged = mergeCurriculumTables(sources, chosen, '2026-04-01T00:00:00.000Z');
  const built = buildStarterProject(merged.doc, {
    schoolName: sources[0].schoolName,
    classCounts: merged.classCounts,
    periodsPerDay: WEEK_OF_FIVE_SIXES,
    lhrPerWeek: 1,
    teacherLoad: 16,
    ...options,
  });
  return { sources, merged, ...built };
}
