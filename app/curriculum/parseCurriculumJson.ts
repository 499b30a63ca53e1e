// The tolerant reader of an AI assistant's transcription of course-program
// tables: one pasted answer (or the several texts of a long answer) becomes
// documents with warnings, or errors that the school can send back to the
// assistant as they stand.

import { isObject } from '../store/values';
import { ANSWER_LIMITS, TABLE_LIMITS, countText } from './limits';
import { FILE_ANSWER_MESSAGE, cleanAnswerText, isFileLink, readAnswerValues } from './readAnswer';
import { NO_ROWS_ERROR, TableError, readTable, type ReadTable } from './readTable';

export { UNNAMED_TABLE_WARNING } from './readTable';

export const EMPTY_ANSWER_ERROR = 'まだ何も貼られていません。AI が返した JSON を貼ってください。';
export const NO_TABLE_ERROR =
  '教育課程表が1枚も入っていません（documents が空です）。表の中身を入れてください。';

/** A text too long to be an assistant's answer. */
export function tooLongError(length: number): string {
  return `貼られた文が長すぎます（${countText(length)} 文字。${countText(ANSWER_LIMITS.characters)} 文字までにしてください）。`;
}

/** What to ask the assistant after errors: the request and one line per error. */
export function followUpForErrors(errors: readonly string[]): string {
  return [
    '次のエラーを直して、JSON だけをもう一度出力してください:',
    ...errors.map((error) => `- ${error}`),
  ].join('\n');
}

/** What to ask the assistant after it answered with files. */
export const FOLLOW_UP_FOR_FILES =
  'ファイルやリンクにせず、JSON をこのチャットの本文にそのまま書いてください。zip にもしないでください。長くて1回に入りきらないときは、表1枚ぶんの { } を出し終えた所で止め、「続き」と言われたら次の表から続けてください。JSON のほかに文は書かないでください。';

export type ParsedDocument = ReadTable;

export type CurriculumParseResult =
  | { ok: false; errors: string[]; kind?: 'files' }
  | { ok: true; documents: ParsedDocument[]; warnings: string[] };

const TABLE_KEYS = ['gradeColumns', 'rows', 'schoolType'];
const FILE_KEYS = ['allFiles', 'zip', 'url', 'file', 'download'];

function namesFileLink(value: unknown): boolean {
  if (isFileLink(value)) return true;
  if (isObject(value)) return Object.values(value).some(isFileLink);
  return false;
}

/** An object that lists files the assistant made, rather than a table. */
function describesFiles(value: unknown): boolean {
  if (!isObject(value) || 'gradeColumns' in value || 'rows' in value || 'documents' in value) return false;
  const files = value.files;
  if (Array.isArray(files) && files.some(namesFileLink)) return true;
  if ('fileCount' in value && files !== undefined) return true;
  return FILE_KEYS.some((key) => namesFileLink(value[key]));
}

interface Item {
  value: unknown;
  schoolName: string;
}

/** Lists and `documents` wrappers opened up; a wrapper's school name goes to its tables. */
function flatten(values: readonly unknown[], schoolName: string, into: Item[]): Item[] {
  for (const value of values) {
    if (Array.isArray(value)) flatten(value, schoolName, into);
    else if (isObject(value) && Array.isArray(value.documents)) {
      const own = typeof value.schoolName === 'string' ? value.schoolName.trim() : '';
      flatten(value.documents, own || schoolName, into);
    } else into.push({ value, schoolName });
  }
  return into;
}

function looksLikeTable(value: unknown): boolean {
  return isObject(value) && TABLE_KEYS.some((key) => key in value);
}

function tableName(value: unknown): string {
  return isObject(value) && typeof value.name === 'string' ? value.name.trim() : '';
}

function listLength(value: unknown): number {
  return Array.isArray(value) ? value.length : 0;
}

/** An error when the tables together are larger than any school's; null when they fit. */
function sizeError(tables: readonly unknown[]): string | null {
  if (tables.length > ANSWER_LIMITS.tables)
    return `表が多すぎます（${countText(tables.length)} 枚。${ANSWER_LIMITS.tables} 枚までにしてください）。`;
  let columns = 0;
  let rows = 0;
  for (const [index, table] of tables.entries()) {
    if (!isObject(table)) continue;
    columns += listLength(table.gradeColumns);
    const own = listLength(table.rows) + listLength(table.specialRows);
    if (own > TABLE_LIMITS.rows)
      return `${tables.length > 1 ? `${index + 1} 枚目: ` : ''}行（rows と specialRows）が多すぎます（${countText(own)} 行。1枚の表は ${TABLE_LIMITS.rows} 行までにしてください）。`;
    rows += own;
  }
  if (columns > ANSWER_LIMITS.columns)
    return `列（gradeColumns）が多すぎます（${countText(columns)} 列。すべての表を合わせて ${ANSWER_LIMITS.columns} 列までにしてください）。`;
  if (rows > ANSWER_LIMITS.rows)
    return `行（rows と specialRows）が多すぎます（${countText(rows)} 行。すべての表を合わせて ${countText(ANSWER_LIMITS.rows)} 行までにしてください）。`;
  return null;
}

/** The notes and warnings of a table, cut to what a page can list. */
function limitLists(table: ParsedDocument): void {
  const { notes, warnings } = TABLE_LIMITS;
  if (table.notes.length > notes) {
    table.warnings.push(
      `備考（notes）が ${countText(table.notes.length)} 件あります。はじめの ${notes} 件だけ読みました。`,
    );
    table.notes = table.notes.slice(0, notes);
  }
  if (table.warnings.length > warnings) {
    const rest = table.warnings.length - warnings;
    table.warnings = [
      ...table.warnings.slice(0, warnings),
      `ほかにも、直した所が ${countText(rest)} 件あります。`,
    ];
  }
}

/** Second and later tables of one name get "（n）" and a warning. */
function renameDuplicates(tables: ParsedDocument[]): void {
  const counts = new Map<string, number>();
  for (const table of tables) counts.set(table.doc.name, (counts.get(table.doc.name) ?? 0) + 1);
  const taken = new Set(tables.map((table) => table.doc.name));
  const seen = new Map<string, number>();
  for (const table of tables) {
    const name = table.doc.name;
    const occurrence = (seen.get(name) ?? 0) + 1;
    seen.set(name, occurrence);
    if (occurrence === 1) continue;
    let n = occurrence;
    while (taken.has(`${name}（${n}）`)) n += 1;
    const renamed = `${name}（${n}）`;
    taken.add(renamed);
    table.doc.name = renamed;
    table.warnings.push(`同じ名前の表が${counts.get(name)}枚あったので、「${renamed}」としました。`);
  }
}

/**
 * Reads a pasted answer, or the texts of a multi-part answer, into documents.
 * `now` is stamped as the documents' creation and update time.
 */
export function parseCurriculumJson(
  answer: string | readonly string[],
  now: string = new Date().toISOString(),
): CurriculumParseResult {
  const raw = typeof answer === 'string' ? [answer] : answer;
  const length = raw.reduce((sum, text) => sum + text.length, 0);
  if (length > ANSWER_LIMITS.characters) return { ok: false, errors: [tooLongError(length)] };
  const texts = raw.map(cleanAnswerText).filter((text) => text.trim() !== '');
  if (texts.length === 0) return { ok: false, errors: [EMPTY_ANSWER_ERROR] };

  const read = readAnswerValues(texts);
  if (!read.ok) return read;
  if (read.values.some(describesFiles)) return { ok: false, errors: [FILE_ANSWER_MESSAGE], kind: 'files' };

  let items = flatten(read.values, '', []);
  if (items.some((item) => looksLikeTable(item.value)))
    items = items.filter((item) => looksLikeTable(item.value));
  if (items.length === 0) return { ok: false, errors: [NO_TABLE_ERROR] };
  const tooLarge = sizeError(items.map((item) => item.value));
  if (tooLarge !== null) return { ok: false, errors: [tooLarge] };

  const tables: ParsedDocument[] = [];
  const errors: string[] = [];
  items.forEach((item, index) => {
    const name = tableName(item.value);
    const prefix = items.length > 1 ? `${index + 1} 枚目${name ? `（${name}）` : ''}: ` : '';
    try {
      const table = readTable(item.value, item.schoolName, now);
      if (table.doc.rows.length === 0 && table.doc.jhRows.length === 0) throw new TableError(NO_ROWS_ERROR);
      tables.push(table);
    } catch (error) {
      if (!(error instanceof TableError)) throw error;
      errors.push(prefix + error.message);
    }
  });
  if (errors.length > 0) return { ok: false, errors };

  tables.forEach(limitLists);
  renameDuplicates(tables);
  return { ok: true, documents: tables, warnings: read.warnings };
}
