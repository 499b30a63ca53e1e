// An overview as a CSV file that a spreadsheet opens with its Japanese
// intact: UTF-8 with a byte-order mark, lines ended by CRLF, and fields
// quoted as RFC 4180 says. A text that a spreadsheet would run as a formula
// (beginning with =, +, -, @, a tab or a carriage return) gets a leading
// apostrophe, the usual guard, so opening the file never runs it.

import type { Project } from '../evaluation/project';
import type { SaveFile } from '../exchange/writeExchangeFile';
import type { TimetableCell } from '../store/types';
import { timetableFileName } from './exportFileName';
import {
  classOverviewTable,
  teacherOverviewTable,
  type OverviewTable,
  type OverviewValue,
} from './overviewTable';

export const CSV_MEDIA_TYPE = 'text/csv';

const BYTE_ORDER_MARK = '\uFEFF';
const FORMULA_START = /^[=+\-@\t\r]/;

/** One field: numbers as they are, text guarded, quoted when it holds a comma, a quote or a line break. */
export function csvField(value: OverviewValue): string {
  if (typeof value === 'number') return String(value);
  const guarded = FORMULA_START.test(value) ? `'${value}` : value;
  return /[",\r\n]/.test(guarded) ? `"${guarded.replace(/"/g, '""')}"` : guarded;
}

export function overviewCsv(table: OverviewTable): string {
  const lines = [table.head, ...table.rows].map((row) => row.map(csvField).join(','));
  return `${BYTE_ORDER_MARK}${lines.join('\r\n')}\r\n`;
}

export type OverviewKind = 'teacher' | 'class';

const OVERVIEW_FILES: Record<OverviewKind, { what: string; table: typeof teacherOverviewTable }> = {
  teacher: { what: '教員一覧', table: teacherOverviewTable },
  class: { what: 'クラス一覧', table: classOverviewTable },
};

/** Writes one overview as CSV and saves it; answers the file name when saved, else null. */
export async function exportOverviewCsv(
  kind: OverviewKind,
  project: Project,
  timetable: readonly TimetableCell[],
  now: Date,
  saveFile: SaveFile,
): Promise<string | null> {
  const { what, table } = OVERVIEW_FILES[kind];
  const fileName = timetableFileName(project.settings.schoolName, what, now, 'csv');
  const saved = await saveFile(fileName, overviewCsv(table(project, timetable)), CSV_MEDIA_TYPE);
  return saved ? fileName : null;
}
