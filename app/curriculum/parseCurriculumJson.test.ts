import { describe, expect, it } from 'vitest';
import { CURRICULUM_PROMPT, CURRICULUM_PROMPT_SAMPLE_OUTPUT } from './prompt';
import { orderedColumns } from './columns';
import general from './fixtures/general.json';
import vocational from './fixtures/vocational.json';
import {
  EMPTY_ANSWER_ERROR,
  NO_TABLE_ERROR,
  UNNAMED_TABLE_WARNING,
  followUpForErrors,
  parseCurriculumJson,
  type CurriculumParseResult,
} from './parseCurriculumJson';
import { FILE_ANSWER_MESSAGE, TRAILING_COMMA_WARNING } from './readAnswer';
import { subjectTotals } from './totals';

const NOW = '2026-04-01T00:00:00.000Z';
const parse = (answer: string | string[]) => parseCurriculumJson(answer, NOW);

function ok(result: CurriculumParseResult) {
  if (!result.ok) throw new Error(`expected documents, got errors: ${result.errors.join(' / ')}`);
  return result;
}

function errors(result: CurriculumParseResult): string[] {
  if (result.ok) throw new Error('expected errors');
  return result.errors;
}

/** A one-column high-school table with the given changes. */
function table(changes: Record<string, unknown> = {}) {
  return {
    name: '表',
    schoolType: 'highschool_general',
    gradeColumns: [{ grade: 1, department: '', course: '' }],
    rows: [{ category: '国語', subject: '現代の国語', units: [2] }],
    ...changes,
  };
}

const one = (changes: Record<string, unknown> = {}) => JSON.stringify(table(changes));

/** The units of the first row, by column in the table's order. */
function unitsOf(result: CurriculumParseResult, row = 0) {
  const { doc } = ok(result).documents[0];
  return doc.gradeColumns.map((column) => doc.rows[row].gradeUnits[column.id]);
}

describe('realistic transcriptions', () => {
  it('reads the prompt’s own sample without any warning', () => {
    const result = ok(parse(CURRICULUM_PROMPT_SAMPLE_OUTPUT));
    expect(result.warnings).toEqual([]);
    expect(result.documents[0].warnings).toEqual([]);
    expect(result.documents[0].notes).toHaveLength(3);
    expect(CURRICULUM_PROMPT).toContain(CURRICULUM_PROMPT_SAMPLE_OUTPUT);
  });

  it('reads a general course with a split into 文系 and 理系 and three elective groups', () => {
    const [parsed] = ok(parse(JSON.stringify(general))).documents;
    const { doc } = parsed;
    expect(parsed.warnings).toEqual([]);
    expect(parsed.schoolName).toBe('県立みなと高等学校');
    expect(parsed.entryYear).toBe('2025年度入学生');
    expect(doc.gradeCount).toBe(3);
    expect(doc.rows).toHaveLength(37);
    expect(Object.values(parsed.classCounts)).toEqual([6, 3, 3, 3, 3]);
    const world = doc.rows.find((row) => row.subject === '世界史探究')!;
    const [c1, c2b] = doc.gradeColumns;
    expect(world.gradeUnits[c2b.id]).toBe(3);
    expect(world.gradeGroups).toEqual({ [c2b.id]: 'イ', [doc.gradeColumns[3].id]: 'イ' });
    expect(doc.rows.find((row) => row.subject === '音楽I')!.gradeGroups).toEqual({ [c1.id]: 'ア' });
    // every column adds up to the stated 30 once the groups count once and the special rows are added
    const totals = subjectTotals(doc.rows, orderedColumns(doc.gradeColumns)).perColumn;
    expect(totals.map(({ min, max }) => [min + 2, max + 2])).toEqual(Array(5).fill([30, 30]));
  });

  it('reads a vocational course wrapped as documents, inheriting the school name', () => {
    const [parsed] = ok(parse(JSON.stringify(vocational))).documents;
    expect(parsed.warnings).toEqual([]);
    expect(parsed.schoolName).toBe('市立さくら工業高等学校');
    expect(parsed.entryYear).toBe('2025');
    expect(parsed.notes).toHaveLength(1);
    const math = parsed.doc.rows.find((row) => row.subject === '数学II')!;
    expect(parsed.doc.gradeColumns.map((column) => math.gradeUnits[column.id])).toEqual([0, 3, 2]);
  });
});

describe('the text around the JSON', () => {
  it.each([
    ['a fence with the language word', '```json\n' + one() + '\n```'],
    ['prose around a fence', 'はい、出力します。\n```\n' + one() + '\n```\n以上です。'],
    ['prose without a fence', 'どうぞ: ' + one() + ' 確かめてください。'],
    ['entities and line-end backslashes', one().replace(/,/g, ',&nbsp;\\\n')],
    ['a byte-order mark', '\uFEFF' + one()],
  ])('%s reads like the bare JSON', (_, text) => {
    expect(unitsOf(parse(text))).toEqual([2]);
  });

  it('reads several answers pasted together, and the texts of a multi-part answer', () => {
    const a = one({ name: '1枚目' });
    const b = one({ name: '2枚目' });
    for (const answer of [`${a}\n続きです。\n${b}`, `[${a}, ${b}]`, [a, '  ', b]]) {
      expect(ok(parse(answer)).documents.map((d) => d.doc.name)).toEqual(['1枚目', '2枚目']);
    }
  });

  it('removes trailing commas outside strings only, with a warning', () => {
    const text =
      '{"name": "表, ]", "schoolType": "highschool_general", "gradeColumns": [{"grade": 1},],' +
      ' "rows": [{"category": "国語", "subject": "a,}", "units": [2,],},],}';
    const result = ok(parse(text));
    expect(result.warnings).toEqual([TRAILING_COMMA_WARNING]);
    expect(result.documents[0].doc.name).toBe('表, ]');
    expect(result.documents[0].doc.rows[0].subject).toBe('a,}');
  });

  it('reports an answer cut off mid-table with its bracket counts', () => {
    const text = one().slice(0, one().indexOf('"units"'));
    expect(errors(parse(text))).toEqual([
      '1 つ目の JSON のあとが、途中で切れています。JSON の終わりのかっこ（ } や ] ）が足りません（開くかっこ 5 個に対して、閉じるかっこ 2 個）。AI の返事が途中で切れていないか確かめてください。',
    ]);
    expect(errors(parse(`${one()}\n${text}`))[0]).toMatch(/^2 つ目の JSON のあとが/);
  });

  it.each([
    ['no JSON at all', 'すみません、読み取れませんでした。', 'JSON が見つかりません。'],
    [
      'typographic quotes',
      '{“name”: “表”}',
      'JSON の中に、全角の引用符（“ ”）があります。半角の " に直してください。',
    ],
    ['a missing comma', '{"name": "表" "rows": []}', 'JSON の書き方に誤りがあります'],
    ['a blank answer', ' \n ', EMPTY_ANSWER_ERROR],
    ['an empty documents list', '{"documents": []}', NO_TABLE_ERROR],
  ])('%s fails with its message', (_, text, message) => {
    expect(errors(parse(text))[0]).toContain(message);
  });

  it.each([
    [
      'a list of sandbox links',
      '["sandbox:/mnt/data/curriculum_1.json", "sandbox:/mnt/data/curriculum_2.json"]',
    ],
    ['a files object', '{"fileCount": 2, "files": [{"name": "a", "path": "/mnt/data/a.json"}]}'],
    ['a zip link', '{"zip": "https://example.invalid/all.zip?dl=1"}'],
    ['a link in prose', 'こちらからダウンロードしてください: [教育課程表](sandbox:/mnt/data/tables.zip)'],
  ])('%s gives the file message', (_, text) => {
    expect(parse(text)).toEqual({ ok: false, errors: [FILE_ANSWER_MESSAGE], kind: 'files' });
  });

  it('offers the follow-up request with one line per error', () => {
    expect(followUpForErrors(['a', 'b'])).toBe(
      '次のエラーを直して、JSON だけをもう一度出力してください:\n- a\n- b',
    );
  });
});

describe('reading the values of a row', () => {
  it('reads full-width digits, elective marks and empty texts', () => {
    const result = parse(
      one({
        gradeColumns: [1, 2, 3, 4].map((grade) => ({ grade })),
        rows: [{ category: '芸術', subject: '音楽I', units: ['２', 'ア2', '', ' ①１．５ '] }],
      }),
    );
    expect(unitsOf(result)).toEqual([2, 2, 0, 1.5]);
    const { doc } = ok(result).documents[0];
    expect(Object.values(doc.rows[0].gradeGroups!)).toEqual(['ア', '①']);
  });

  it.each([
    [
      'not a list',
      3,
      '「数学A」（rows の 1 番目）の units: 数の並び（[2, 0, 0] の形）がありません。すべて 0 として読みました。',
      [0, 0],
    ],
    [
      'too short',
      [3],
      '「数学A」（rows の 1 番目）の units: 数が1つしかありません（列は2つ）。足りない所は 0 として読みました。',
      [3, 0],
    ],
    [
      'too long',
      [3, 1, 4],
      '「数学A」（rows の 1 番目）の units: 数が3つあります（列は2つ）。余った分は読んでいません。',
      [3, 1],
    ],
    [
      'not a number',
      ['三', 2],
      '「数学A」（rows の 1 番目）の units: 数でないもの（"三"）があります。0 として読みました。',
      [0, 2],
    ],
    [
      'a mark too long',
      ['あいうえおかきくけ2', 2],
      '数でないもの（"あいうえおかきくけ2"）があります。',
      [0, 2],
    ],
  ])('units %s', (_, units, warning, values) => {
    const result = parse(
      one({
        gradeColumns: [{ grade: 1 }, { grade: 2 }],
        rows: [{ category: '数学', subject: '数学A', units }],
      }),
    );
    expect(ok(result).documents[0].warnings[0]).toContain(warning);
    expect(unitsOf(result)).toEqual(values);
  });

  it.each([
    [
      'not a list',
      'ア',
      '「数学A」（rows の 1 番目）の groups: 群の名前の並び（["", "ア", ""] の形）になっていません。群は読んでいません。',
      undefined,
    ],
    [
      'of another length',
      ['ア'],
      '「数学A」（rows の 1 番目）の groups: 群の名前が1つあります（列は2つ）。units と同じ数だけ並べてください。左から合う所まで読みました。',
      ['ア'],
    ],
  ])('groups %s', (_, groups, warning, names) => {
    const result = ok(
      parse(
        one({
          gradeColumns: [{ grade: 1 }, { grade: 2 }],
          rows: [{ category: '数学', subject: '数学A', units: [2, 2], groups }],
        }),
      ),
    );
    expect(result.documents[0].warnings).toEqual([warning]);
    const found = result.documents[0].doc.rows[0].gradeGroups;
    expect(found && Object.values(found)).toEqual(names);
  });

  it('keeps a group only where the row has units, and reads junior-high hours without marks', () => {
    const high = ok(
      parse(
        one({
          gradeColumns: [{ grade: 1 }, { grade: 2 }],
          rows: [{ category: '数学', subject: 'A', units: [0, 2], groups: ['ア', 'イ'] }],
        }),
      ),
    );
    expect(Object.values(high.documents[0].doc.rows[0].gradeGroups!)).toEqual(['イ']);
    const junior = ok(
      parse(
        one({
          schoolType: 'juniorhigh',
          rows: [
            { category: '国語', subject: '', hours: ['１４０'] },
            { category: '数学', units: ['ア2'] },
          ],
          specialRows: [{ label: 'x', units: [1] }],
        }),
      ),
    );
    const { doc, warnings } = junior.documents[0];
    expect(doc.rows).toEqual([]);
    expect(doc.specialRows).toEqual([]);
    expect(doc.jhRows.map((row) => row.gradeHours[doc.gradeColumns[0].id])).toEqual([140, 0]);
    expect(warnings).toEqual([
      '「数学」（rows の 2 番目）の units: 数でないもの（"ア2"）があります。0 として読みました。',
    ]);
  });
});

describe('reading a table', () => {
  it.each([
    ['a text instead of a table', '"表"', 'JSON が見つかりません。'],
    ['a document that is a number', '{"documents": [3]}', 'JSON のいちばん外側が { } の形になっていません。'],
    ['an unknown school type', one({ schoolType: 'college' }), '学校の種類（schoolType）が読めません。'],
    [
      'no columns',
      one({ gradeColumns: [] }),
      '列の一覧（gradeColumns）がありません。学年・学科・コースの列を1つ以上入れてください。',
    ],
    [
      'a column that is no object',
      one({ gradeColumns: [{ grade: 1 }, 2] }),
      'gradeColumns の 2 番目が、{ "grade": 1, "department": "", "course": "" } の形になっていません。',
    ],
    [
      'a grade of 0',
      one({ gradeColumns: [{ grade: 0 }] }),
      'gradeColumns の 1 番目の学年（grade）が、1 以上の整数になっていません。',
    ],
    [
      'a grade of 1.5',
      one({ gradeColumns: [{ grade: 1.5 }] }),
      'gradeColumns の 1 番目の学年（grade）が、1 以上の整数になっていません。',
    ],
    ['rows that are no list', one({ rows: {} }), '科目の行（rows）が、[ ] で囲んだ一覧になっていません。'],
    ['a row that is no object', one({ rows: ['国語'] }), 'rows の 1 番目が、{ } の形になっていません。'],
    [
      'a special row that is no object',
      one({ specialRows: [1] }),
      'specialRows の 1 番目が、{ } の形になっていません。',
    ],
    ['no rows', one({ rows: [] }), '科目の行（rows）が1つもありません。教科・科目の行を入れてください。'],
  ])('%s fails', (_, text, message) => {
    expect(errors(parse(text))).toEqual([expect.stringContaining(message)]);
  });

  it('fails the whole answer with every table’s message, numbered and named', () => {
    const text = `${one({ name: '普通科' })}${one({ name: '商業科', schoolType: 'x' })}${one({ name: '', rows: [] })}`;
    expect(errors(parse(text))).toEqual([
      expect.stringMatching(/^2 枚目（商業科）: 学校の種類/),
      '3 枚目: 科目の行（rows）が1つもありません。教科・科目の行を入れてください。',
    ]);
  });

  it('names a nameless table and numbers repeated names', () => {
    const result = ok(
      parse(`${one({ name: '' })}${one({ name: undefined })}${one({ name: '表' })}${one({ name: '表' })}`),
    );
    expect(result.documents.map((d) => d.doc.name)).toEqual([
      '教育課程表',
      '教育課程表（2）',
      '表',
      '表（2）',
    ]);
    expect(result.documents[0].warnings).toEqual([UNNAMED_TABLE_WARNING]);
    expect(result.documents[1].warnings).toEqual([
      UNNAMED_TABLE_WARNING,
      '同じ名前の表が2枚あったので、「教育課程表（2）」としました。',
    ]);
    expect(result.documents[3].warnings).toEqual(['同じ名前の表が2枚あったので、「表（2）」としました。']);
  });

  it('keeps only what looks like a table when the answer holds other objects too', () => {
    const result = ok(parse(`{"status": "done"}\n${one()}`));
    expect(result.documents).toHaveLength(1);
  });

  it.each([
    [
      [30, 31],
      {},
      ['列ごとの合計（columnTotals）の数が2つあります（列は1つ）。左から合う所まで読みました。'],
    ],
    [
      '30',
      undefined,
      ['列ごとの合計（columnTotals）が、[30, 30, 30] の形になっていません。検算には使っていません。'],
    ],
    [null, undefined, []],
  ])('columnTotals %j', (columnTotals, _, warnings) => {
    const result = ok(parse(one({ columnTotals })));
    expect(result.documents[0].warnings).toEqual(warnings);
    const { doc } = result.documents[0];
    expect(doc.columnTotals && Object.values(doc.columnTotals)).toEqual(
      Array.isArray(columnTotals) ? [30] : undefined,
    );
  });

  it('keeps class counts from 0 to 30 and ignores the rest', () => {
    const counts = [0, 30, 31, -1, 2.5, '４'];
    const result = ok(
      parse(
        one({
          gradeColumns: counts.map((classCount) => ({ grade: 1, classCount })),
          rows: [{ category: 'a', units: [0, 0, 0, 0, 0, 0] }],
        }),
      ),
    );
    const { doc, classCounts } = result.documents[0];
    expect(doc.gradeColumns.map((column) => classCounts[column.id])).toEqual([
      0,
      30,
      undefined,
      undefined,
      undefined,
      4,
    ]);
  });

  it('reads notes from a list or one text, and a numeric entry year as text', () => {
    const listed = ok(parse(one({ notes: [' a ', '', 3], entryYear: 2026 }))).documents[0];
    expect(listed.notes).toEqual(['a', '3']);
    expect(listed.doc.entryYear).toBe('2026');
    expect(ok(parse(one({ notes: ' 一文だけ ' }))).documents[0].notes).toEqual(['一文だけ']);
  });
});

describe('numbers and sizes beyond any real table', () => {
  const tooLarge = (place: string, shown: string, max: number) =>
    `${place}: 大きすぎる数（${shown}）があります（${max} 以下にしてください）。0 として読みました。`;

  it.each([
    [
      'units of 1,000,000,000',
      { units: [1e9] },
      tooLarge('「国語」（rows の 1 番目）の units', '1000000000', 99),
    ],
    [
      'units written with twenty digits',
      { units: ['99999999999999999999'] },
      tooLarge('「国語」（rows の 1 番目）の units', '"99999999999999999999"', 99),
    ],
    [
      'units with an elective mark',
      { units: ['ア100'] },
      tooLarge('「国語」（rows の 1 番目）の units', '"ア100"', 99),
    ],
    ['negative units', { units: [-1000] }, tooLarge('「国語」（rows の 1 番目）の units', '-1000', 99)],
    [
      'standard units',
      { units: [2], standardUnits: 1e20 },
      tooLarge('「国語」（rows の 1 番目）の standardUnits', '100000000000000000000', 99),
    ],
  ])('reads %s as 0 with a warning', (_, row, warning) => {
    const result = ok(parse(one({ rows: [{ category: '国語', ...row }] })));
    expect(result.documents[0].warnings).toEqual([warning]);
    const [read] = result.documents[0].doc.rows;
    expect(Math.max(...Object.values(read.gradeUnits), read.standardUnits)).toBeLessThanOrEqual(99);
    expect(read.gradeGroups).toBeUndefined();
  });

  it('keeps the largest values a table may hold: 99 units, 3,465 yearly hours', () => {
    expect(unitsOf(parse(one({ rows: [{ category: '国語', units: [99] }] })))).toEqual([99]);
    const junior = ok(
      parse(one({ schoolType: 'juniorhigh', rows: [{ category: '国語', hours: [3465, 3466] }] })),
    ).documents[0];
    expect(Object.values(junior.doc.jhRows[0].gradeHours)).toEqual([3465]);
    expect(junior.warnings).toEqual([
      '「国語」（rows の 1 番目）の hours: 数が2つあります（列は1つ）。余った分は読んでいません。',
    ]);
  });

  it('leaves out a stated total and a class count beyond a table, and says so', () => {
    const read = ok(
      parse(one({ gradeColumns: [{ grade: 1, classCount: 1e9 }], columnTotals: ['１００００００００００'] })),
    ).documents[0];
    expect(read.doc.columnTotals).toEqual({});
    expect(read.classCounts).toEqual({});
    expect(read.warnings).toEqual([
      'gradeColumns の 1 番目のクラスの数（classCount: 1000000000）が、0 から 30 までの整数ではありません。読んでいません。',
      '列ごとの合計（columnTotals）の 1 番目: 大きすぎる数（"１００００００００００"）があります（99 以下にしてください）。検算には使っていません。',
    ]);
  });

  it('shows a long value cut short', () => {
    const warning = ok(parse(one({ rows: [{ category: '国語', units: ['x'.repeat(1000)] }] }))).documents[0]
      .warnings[0];
    expect(warning).toBe(
      `「国語」（rows の 1 番目）の units: 数でないもの（"${'x'.repeat(39)}…）があります。0 として読みました。`,
    );
  });

  const many = (n: number, make: (i: number) => unknown) => Array.from({ length: n }, (_, i) => make(i));
  it.each([
    [
      'a grade of 7',
      one({ gradeColumns: [{ grade: 7 }] }),
      'gradeColumns の 1 番目の学年（grade）が大きすぎます（6 以下にしてください）。',
    ],
    ['31 tables', many(31, () => one()).join('\n'), '表が多すぎます（31 枚。30 枚までにしてください）。'],
    [
      '121 columns over two tables',
      `${one({ gradeColumns: many(60, () => ({ grade: 1 })) })}${one({ gradeColumns: many(61, () => ({ grade: 1 })) })}`,
      '列（gradeColumns）が多すぎます（121 列。すべての表を合わせて 120 列までにしてください）。',
    ],
    [
      '301 rows in one table',
      one({ rows: many(300, () => ({ category: 'a' })), specialRows: [{ label: 'b' }] }),
      '行（rows と specialRows）が多すぎます（301 行。1枚の表は 300 行までにしてください）。',
    ],
    [
      '1,501 rows over six tables',
      many(6, (i) => one({ rows: many(i === 0 ? 251 : 250, () => ({ category: 'a' })) })).join(''),
      '行（rows と specialRows）が多すぎます（1,501 行。すべての表を合わせて 1,500 行までにしてください）。',
    ],
    ['an answer of 2,000,001 characters', one({ notes: 'x'.repeat(2_000_000) }), '貼られた文が長すぎます（'],
    [
      'brackets nested 33 deep',
      `${'['.repeat(32)}{}${']'.repeat(32)}`,
      'JSON のかっこの入れ子が深すぎます（32 重までにしてください）。',
    ],
  ])('refuses %s', (_, text, message) => {
    expect(errors(parse(text))).toEqual([expect.stringContaining(message)]);
  });

  it('reads the first 100 notes and lists 50 warnings and how many more there are', () => {
    const read = ok(
      parse(
        one({
          notes: many(101, (i) => `備考${i}`),
          rows: many(60, () => ({ category: '国語', units: ['三'] })),
        }),
      ),
    ).documents[0];
    expect(read.notes).toHaveLength(100);
    expect(read.warnings).toHaveLength(51);
    expect(read.warnings.at(-1)).toBe('ほかにも、直した所が 11 件あります。');
    expect(read.warnings[50 - 1]).not.toContain('備考');
  });
});
