// What a cell of a course-program document takes from what was typed or
// pasted. A number cell stores a whole number within its bound, and says so
// whenever it stores something else than what was typed; a row copied from a
// spreadsheet and pasted into one cell is spread across that row's cells, or
// refused whole when it does not fit.

import { foldedNumberText, readWholeNumber } from '../text/numberText';
import { cellText, parsePastedRows, withoutTrailingEmptyCells } from '../text/pastedRows';

/** What a number cell stores for the typed text, and what it says when that is not the text as typed. */
export interface NumberEntry {
  value: number;
  note: string | null;
}

/** A number cell left with `typed` in it: the whole number stored (`current` when none can be), and why. */
export function readNumberEntry(typed: string, current: number, max: number): NumberEntry {
  const folded = foldedNumberText(typed);
  if (folded === '') return { value: 0, note: null };
  const whole = readWholeNumber(folded);
  if (whole !== null && whole >= 0 && whole <= max) return { value: whole, note: null };
  const kept = `前の値（${current}）のままです。`;
  if (/^\+?\d+$/.test(folded) || (whole !== null && whole > max))
    return { value: current, note: `「${typed.trim()}」は大きすぎます（${max} まで）。${kept}` };
  if (/^-/.test(folded) && /\d/.test(folded))
    return { value: current, note: `「${typed.trim()}」は入れられません（0 以上の整数）。${kept}` };
  const fraction = /^\+?(\d+)\.\d*$/.exec(folded);
  if (fraction) {
    const value = Number(fraction[1]);
    if (value <= max) return { value, note: `「${typed.trim()}」は整数ではないので、${value} にしました。` };
    return { value: current, note: `「${typed.trim()}」は大きすぎます（${max} まで）。${kept}` };
  }
  return { value: current, note: `「${typed.trim()}」は数ではありません。${kept}` };
}

/** One cell of a table row, in the row's order. */
export type RowCell = { kind: 'text'; name: string } | { kind: 'number'; name: string; max: number };

export type RowPaste =
  /** No tab and one line: an ordinary paste into the one cell. */
  | { kind: 'single' }
  /** The values for the cells from the one pasted into, in order (as many as were pasted). */
  | { kind: 'spread'; values: (string | number)[] }
  | { kind: 'refused'; message: string };

/** A text pasted into cell `start` of a row made of `cells`. */
export function readPastedRow(text: string, cells: readonly RowCell[], start: number): RowPaste {
  const rows = parsePastedRows(text);
  if (rows.length > 1)
    return {
      kind: 'refused',
      message: `貼り付けた文は ${rows.length} 行あります。表には1行ずつ貼り付けてください。`,
    };
  const row = rows[0] ?? [];
  if (row.length <= 1) return { kind: 'single' };
  const pasted = withoutTrailingEmptyCells(row).map(cellText);
  const room = cells.length - start;
  if (pasted.length > room)
    return {
      kind: 'refused',
      message: `貼り付けた行には値が ${pasted.length} 個あり、この欄から右の ${room} 個の欄に収まりません。行の始めの欄に貼り付けるか、値を減らしてください。`,
    };
  const values: (string | number)[] = [];
  for (const [index, value] of pasted.entries()) {
    const cell = cells[start + index];
    if (cell.kind === 'text') {
      values.push(value);
      continue;
    }
    const number = value === '' ? 0 : readWholeNumber(value);
    if (number === null || number < 0 || number > cell.max)
      return {
        kind: 'refused',
        message: `貼り付けた行の ${index + 1} 番目の「${value}」は、${cell.name}に入りません（0〜${cell.max} の整数）。何も変えていません。`,
      };
    values.push(number);
  }
  return { kind: 'spread', values };
}
