import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import {
  ANSWER_LIMITS,
  MAX_CLASSES_PER_COLUMN,
  MAX_GRADE,
  MAX_UNITS,
  MAX_YEARLY_HOURS,
  TABLE_LIMITS,
} from './limits';
import { parseCurriculumJson, type CurriculumParseResult } from './parseCurriculumJson';

/** No single answer may take longer than this to read, however it is made. */
const BUDGET_MS = 1000;

function timedParse(answer: string | string[]): CurriculumParseResult {
  const start = performance.now();
  const result = parseCurriculumJson(answer, '2026-04-01T00:00:00.000Z');
  expect(performance.now() - start).toBeLessThan(BUDGET_MS);
  return result;
}

const within = (max: number) => (value: number) => Number.isFinite(value) && Math.abs(value) <= max;

/** A result is documents within every bound, or errors a school can read. */
function expectSound(result: CurriculumParseResult): void {
  if (!result.ok) {
    expect(result.errors.length).toBeGreaterThan(0);
    for (const error of result.errors) expect(error.trim()).not.toBe('');
    return;
  }
  expect(result.documents.length).toBeGreaterThan(0);
  expect(result.documents.length).toBeLessThanOrEqual(ANSWER_LIMITS.tables);
  for (const { doc, warnings, notes, classCounts } of result.documents) {
    expect(doc.gradeColumns.length).toBeGreaterThan(0);
    for (const column of doc.gradeColumns) {
      expect(Number.isInteger(column.grade)).toBe(true);
      expect(column.grade).toBeGreaterThanOrEqual(1);
      expect(column.grade).toBeLessThanOrEqual(MAX_GRADE);
    }
    const units = [
      ...doc.rows.flatMap((row) => [...Object.values(row.gradeUnits), row.standardUnits]),
      ...doc.specialRows.flatMap((row) => Object.values(row.gradeUnits)),
    ];
    expect(units.every(within(MAX_UNITS))).toBe(true);
    expect(doc.jhRows.flatMap((row) => Object.values(row.gradeHours)).every(within(MAX_YEARLY_HOURS))).toBe(
      true,
    );
    expect(Object.values(doc.columnTotals ?? {}).every(within(MAX_YEARLY_HOURS))).toBe(true);
    for (const count of Object.values(classCounts)) {
      expect(Number.isInteger(count)).toBe(true);
      expect(count).toBeGreaterThanOrEqual(0);
      expect(count).toBeLessThanOrEqual(MAX_CLASSES_PER_COLUMN);
    }
    expect(warnings.length).toBeLessThanOrEqual(TABLE_LIMITS.warnings + 2);
    expect(notes.length).toBeLessThanOrEqual(TABLE_LIMITS.notes);
  }
}

// Values as an assistant might write them, well-formed or not.
const value = fc.oneof(
  fc.constantFrom(
    'ア2',
    '２',
    '１．５',
    '',
    ' 3 ',
    '選択A2',
    '99999999999999999999',
    1e9,
    -5,
    0,
    99,
    100,
    null,
  ),
  fc.integer({ min: -200, max: 5000 }),
  fc.double(),
  fc.string({ maxLength: 12 }),
  fc.jsonValue({ maxDepth: 2 }),
);
/** Mostly what a table needs, sometimes anything. */
const mostly = <T>(good: fc.Arbitrary<T>) =>
  fc.oneof({ arbitrary: good, weight: 6 }, { arbitrary: value, weight: 1 });
const values = mostly(fc.array(value, { maxLength: 9 }));
const column = fc.record(
  {
    grade: fc.oneof(
      { arbitrary: fc.integer({ min: 1, max: MAX_GRADE }), weight: 30 },
      { arbitrary: fc.constantFrom(0, MAX_GRADE + 1, 1.5, '２'), weight: 1 },
      { arbitrary: value, weight: 1 },
    ),
    department: fc.oneof(fc.string({ maxLength: 6 }), value),
    course: fc.string({ maxLength: 6 }),
    classCount: value,
  },
  { requiredKeys: ['grade'] },
);
const row = fc.record(
  {
    category: fc.oneof(fc.constantFrom('国語', '数学', '特別活動'), value),
    subject: fc.oneof(fc.string({ maxLength: 8 }), value),
    units: values,
    hours: values,
    groups: values,
    standardUnits: value,
    completionMethod: fc.oneof(fc.constantFrom('必修', '選択', ''), value),
  },
  { requiredKeys: [] },
);
const table = fc.record(
  {
    name: fc.oneof(fc.string({ maxLength: 10 }), value),
    schoolName: value,
    entryYear: value,
    schoolType: mostly(fc.constantFrom('highschool_general', 'highschool_vocational', 'juniorhigh')),
    gradeColumns: mostly(fc.array(column, { minLength: 1, maxLength: 6 })),
    rows: mostly(fc.array(row, { minLength: 1, maxLength: 8 })),
    specialRows: fc.oneof(fc.array(fc.record({ label: value, units: values }), { maxLength: 3 }), value),
    columnTotals: values,
    notes: values,
  },
  { requiredKeys: ['schoolType', 'gradeColumns', 'rows'] },
);
const answerValue = fc.oneof(
  { arbitrary: table, weight: 4 },
  { arbitrary: fc.array(table, { maxLength: 3 }), weight: 1 },
  { arbitrary: fc.record({ schoolName: value, documents: fc.array(table, { maxLength: 3 }) }), weight: 1 },
  { arbitrary: fc.jsonValue(), weight: 1 },
);
/** The JSON as an assistant writes it: bare, fenced, with words around, or with a trailing comma. */
const framed = fc
  .tuple(answerValue, fc.constantFrom('bare', 'fenced', 'prose', 'comma'))
  .map(([json, frame]) => {
    const text = JSON.stringify(json, null, 1) ?? 'null';
    if (frame === 'fenced') return `\`\`\`json\n${text}\n\`\`\``;
    if (frame === 'prose') return `読み取りました。\n${text}\n以上です。`;
    return frame === 'comma' ? text.replace(/\]$|\}$/, (end) => `,${end}`) : text;
  });
// Texts dense in what the reader cares about: brackets, quotes, commas, fences, marks and digits.
const pieces = fc.constantFrom(
  '{',
  '}',
  '[',
  ']',
  '"',
  '\\',
  ',',
  ':',
  ' ',
  '\n',
  '```',
  'ア',
  '２',
  '1',
  'rows',
  'sandbox:/',
);
const scrambled = fc.oneof(
  fc.array(pieces, { maxLength: 300 }).map((parts) => parts.join('')),
  fc.string({ unit: 'binary', maxLength: 300 }),
);

describe('the course-program reader, for any answer', () => {
  it('gives documents within bounds or readable errors for answers shaped like tables', () => {
    fc.assert(fc.property(framed, (text) => expectSound(timedParse(text))));
  });

  it('gives a result or an error, never an exception, for any text or texts', () => {
    fc.assert(
      fc.property(fc.oneof(scrambled, fc.array(scrambled, { maxLength: 4 })), (answer) =>
        expectSound(timedParse(answer)),
      ),
    );
  });

  it('reads an answer cut off at any place without an exception', () => {
    fc.assert(
      fc.property(framed, fc.nat(), (text, cut) =>
        expectSound(timedParse(text.slice(0, cut % (text.length + 1)))),
      ),
    );
  });
});
