// Rows pasted from a spreadsheet. A spreadsheet copies a range as lines of
// cells: lines end in CRLF, LF or CR depending on the program; cells are split
// by tabs (or commas, in a CSV text); a cell holding a tab, a line break or a
// double quote is wrapped in double quotes, with its own quotes doubled.

export interface PasteOptions {
  /** A line without a tab is split at commas. */
  commas?: boolean;
}

interface ParsedRecord {
  fields: string[];
  /** Where the next record starts. */
  end: number;
}

/**
 * The rows of a pasted text, each a list of its cells as copied (not trimmed).
 * Lines with nothing but blanks are left out.
 */
export function parsePastedRows(text: string, options: PasteOptions = {}): string[][] {
  const rows: string[][] = [];
  let at = 0;
  while (at < text.length) {
    let record = readRecord(text, at, '\t');
    if (record.fields.length === 1 && options.commas) record = readRecord(text, at, ',');
    const raw = text.slice(at, record.end);
    if (raw.trim() !== '') rows.push(record.fields);
    at = record.end;
  }
  return rows;
}

/** One record from `start`; a quote that is never closed is read as an ordinary character. */
function readRecord(text: string, start: number, separator: string): ParsedRecord {
  return readFields(text, start, separator, true) ?? readFields(text, start, separator, false)!;
}

/** Null when a quoted cell runs to the end of the text without its closing quote. */
function readFields(text: string, start: number, separator: string, quotes: boolean): ParsedRecord | null {
  const fields: string[] = [];
  let field = '';
  let at = start;
  let fieldStart = true;
  while (at < text.length) {
    const char = text[at];
    if (quotes && fieldStart && char === '"') {
      const quoted = readQuoted(text, at + 1);
      if (!quoted) return null;
      field += quoted.value;
      at = quoted.end;
      fieldStart = false;
      continue;
    }
    fieldStart = false;
    if (char === separator) {
      fields.push(field);
      field = '';
      fieldStart = true;
      at += 1;
    } else if (char === '\r' || char === '\n') {
      at += char === '\r' && text[at + 1] === '\n' ? 2 : 1;
      fields.push(field);
      return { fields, end: at };
    } else {
      field += char;
      at += 1;
    }
  }
  fields.push(field);
  return { fields, end: at };
}

/** The inside of a quoted cell starting after its opening quote; line breaks inside read as LF. */
function readQuoted(text: string, from: number): { value: string; end: number } | null {
  let value = '';
  let at = from;
  while (at < text.length) {
    const char = text[at];
    if (char === '"') {
      if (text[at + 1] === '"') {
        value += '"';
        at += 2;
        continue;
      }
      return { value, end: at + 1 };
    }
    if (char === '\r') {
      value += '\n';
      at += text[at + 1] === '\n' ? 2 : 1;
      continue;
    }
    value += char;
    at += 1;
  }
  return null;
}

/**
 * A cell as a name: trimmed, with the line breaks of a wrapped cell removed
 * (joined directly between Japanese characters, by a space between others).
 */
export function cellText(cell: string | undefined): string {
  if (cell === undefined) return '';
  return cell
    .trim()
    .replace(/(.)?[ \t]*\n\s*(.)?/gu, (_match, before: string | undefined, after: string | undefined) => {
      const joinDirectly = !before || !after || isWide(before) || isWide(after);
      return (before ?? '') + (joinDirectly ? '' : ' ') + (after ?? '');
    });
}

function isWide(char: string): boolean {
  return char.codePointAt(0)! > 0x2e7f;
}

/** The cells up to the last one that holds more than blanks (a copied range often ends in empty cells). */
export function withoutTrailingEmptyCells(cells: readonly string[]): string[] {
  let end = cells.length;
  while (end > 0 && cells[end - 1].trim() === '') end -= 1;
  return cells.slice(0, end);
}
