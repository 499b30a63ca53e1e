// What the start page reads from a pasted answer and derives from it, as
// plain requests and answers: computed in the reading worker so that the
// page never waits on a large paste, or here where no worker can run.

import {
  parseCurriculumJson,
  type CurriculumParseResult,
  type ParsedDocument,
} from '../curriculum/parseCurriculumJson';
import { columnTotalChecks, type ColumnTotalCheck } from './columnChecks';
import { columnLabel } from './documentRows';
import { mergeCurriculumTables, type MergedTables } from './mergeTables';
import type { StartOptions } from './startOptions';
import type { Store } from '../store/types';
import { deriveStarterProject, type StarterReport } from './starterProject';

/** A pasted answer read, with each table's check against its own totals. */
export interface StartReading {
  parsed: CurriculumParseResult;
  checks: ColumnTotalCheck[][];
}

export function readStartAnswer(text: string): StartReading {
  const parsed = parseCurriculumJson(text);
  const checks = parsed.ok ? parsed.documents.map((source) => columnTotalChecks(source.doc)) : [];
  return { parsed, checks };
}

/** What the page chose for the tables it read. */
export interface StartChoice {
  /** Ticked grades per table, by the table's position in the paste. */
  grades: number[][];
  /** Classes typed per column label. */
  classCounts: Record<string, number>;
  options: Omit<StartOptions, 'classCounts'>;
}

export interface StartDerivation {
  merged: MergedTables;
  plan: ReturnType<typeof deriveStarterProject>['plan'] | null;
  /** The project (null unless asked for) and its report; null when it cannot be made. */
  built: { store: Store | null; report: StarterReport } | null;
  tooLarge: string | null;
}

/** The merged tables, the plan of their columns and the starter project (or why it is too large). */
export function deriveStart(sources: readonly ParsedDocument[], choice: StartChoice): StartDerivation {
  const chosen = new Map(sources.map((source, index) => [source.doc.id, choice.grades[index] ?? []]));
  const merged = mergeCurriculumTables(sources, chosen);
  if (merged.doc.gradeColumns.length === 0) return { merged, plan: null, built: null, tooLarge: null };
  const classCounts = Object.fromEntries(
    merged.doc.gradeColumns.map((column) => [
      column.id,
      choice.classCounts[columnLabel(column)] ?? merged.classCounts[column.id] ?? 1,
    ]),
  );
  return { merged, ...deriveStarterProject(merged.doc, { ...choice.options, classCounts }) };
}

export type ReadingRequest =
  | { kind: 'read'; id: number; text: string }
  /** The project itself comes back only `withProject`: the page shows the report, and takes the project when it makes it. */
  | { kind: 'derive'; id: number; readingId: number; choice: StartChoice; withProject?: boolean };

export type ReadingReply =
  | { kind: 'read'; id: number; reading: StartReading }
  | { kind: 'derive'; id: number; derivation: StartDerivation | null }
  | { kind: 'failed'; id: number; error: string };

/**
 * Answers the requests one by one, keeping the tables of the last readings
 * so that a derivation names them instead of carrying them back and forth.
 * A derivation of tables no longer kept answers null: newer text came since.
 */
export class StartReader {
  private readings: { id: number; sources: ParsedDocument[] }[] = [];

  answer(request: ReadingRequest): ReadingReply {
    try {
      if (request.kind === 'read') {
        const reading = readStartAnswer(request.text);
        const sources = reading.parsed.ok ? reading.parsed.documents : [];
        this.readings = [...this.readings.slice(-1), { id: request.id, sources }];
        return { kind: 'read', id: request.id, reading };
      }
      const kept = this.readings.find((reading) => reading.id === request.readingId);
      const derivation = kept ? deriveStart(kept.sources, request.choice) : null;
      if (derivation?.built && !request.withProject)
        derivation.built = { report: derivation.built.report, store: null };
      return { kind: 'derive', id: request.id, derivation };
    } catch (error) {
      return { kind: 'failed', id: request.id, error: String(error) };
    }
  }
}
