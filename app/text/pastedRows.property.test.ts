import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { parsePastedRows } from './pastedRows';

/** No single text may take longer than this to read, however it is made. */
const BUDGET_MS = 1000;

function timed<T>(read: () => T): T {
  const start = performance.now();
  const result = read();
  expect(performance.now() - start).toBeLessThan(BUDGET_MS);
  return result;
}

/** A cell as a spreadsheet copies it: quoted, with its quotes doubled, when it holds a tab, a line break or a quote. */
function writtenCell(cell: string): string {
  return /[\t\r\n"]/.test(cell) ? `"${cell.replaceAll('"', '""')}"` : cell;
}

/** Rows as a spreadsheet puts them on the clipboard. */
function written(rows: readonly string[][], lineEnd: string, closingLineEnd: boolean): string {
  const lines = rows.map((cells) => cells.map(writtenCell).join('\t'));
  return lines.join(lineEnd) + (closingLineEnd && lines.length > 0 ? lineEnd : '');
}

// Texts dense in what the reader cares about: separators, quotes and every kind of line end.
const pieces = fc.constantFrom('\t', '"', '""', '\r', '\n', '\r\n', ',', ' ', 'a', '国', '１');
const pasted = fc.oneof(
  fc.array(pieces, { maxLength: 400 }).map((parts) => parts.join('')),
  fc.string({ unit: 'binary', maxLength: 400 }),
);
const cell = fc.oneof(
  fc.array(pieces, { maxLength: 12 }).map((parts) => parts.join('')),
  fc.string({ unit: 'grapheme', maxLength: 12 }),
);

describe('rows pasted from a spreadsheet, for any text', () => {
  it('reads any text into rows of cells, in bounded time', () => {
    fc.assert(
      fc.property(pasted, fc.boolean(), (text, commas) => {
        const rows = timed(() => parsePastedRows(text, { commas }));
        for (const row of rows) {
          expect(row.length).toBeGreaterThan(0);
          for (const value of row) expect(typeof value).toBe('string');
        }
      }),
    );
  });

  it('reads back what a spreadsheet writes, line breaks inside a cell as LF', () => {
    fc.assert(
      fc.property(
        fc.array(fc.array(cell, { minLength: 1, maxLength: 6 }), { maxLength: 8 }),
        fc.constantFrom('\r\n', '\n', '\r'),
        fc.boolean(),
        (rows, lineEnd, closingLineEnd) => {
          // A line of nothing but blanks is no row.
          const expected = rows
            .filter((cells) => cells.map(writtenCell).join('\t').trim() !== '')
            .map((cells) => cells.map((value) => value.replace(/\r\n?/g, '\n')));
          expect(timed(() => parsePastedRows(written(rows, lineEnd, closingLineEnd)))).toEqual(expected);
        },
      ),
    );
  });
});
