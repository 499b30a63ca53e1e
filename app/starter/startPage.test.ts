import { describe, expect, it } from 'vitest';
import { columnTotalChecks } from './columnChecks';
import type { ColumnPlan } from './columnPlan';
import { fixtureText, parsedTables } from './deriveFixture';
import {
  columnStateText,
  createConfirmation,
  FIELD_BOUNDS,
  fitLine,
  gradeUseText,
  readField,
  sourcesKey,
  sourceSummary,
} from './startPage';
import { readStartSummary, START_SUMMARY_KEY, writeStartSummary } from './startSummaryStorage';

describe('the start page’s fields', () => {
  it.each([
    ['3', FIELD_BOUNDS.classes, 3],
    ['３', FIELD_BOUNDS.classes, 3],
    ['2.5', FIELD_BOUNDS.classes, 3],
    ['31', FIELD_BOUNDS.classes, 30],
    ['-1', FIELD_BOUNDS.classes, 0],
    ['abc', FIELD_BOUNDS.teacherLoad, 1],
    ['', FIELD_BOUNDS.periods, 0],
    ['12', FIELD_BOUNDS.periods, 10],
    ['60', FIELD_BOUNDS.teacherLoad, 60],
    ['7', FIELD_BOUNDS.homeroom, 7],
  ])('%s within %o reads as %s', (text, bounds, value) => {
    expect(readField(text, bounds)).toBe(value);
  });

  it('keeps the bounds of what a table and the derivation accept', () => {
    // A table may state 30 classes for a column; the derivation builds up to 10 homeroom periods and loads of 1–60.
    expect(FIELD_BOUNDS).toMatchObject({
      classes: { min: 0, max: 30 },
      homeroom: { min: 0, max: 10 },
      teacherLoad: { min: 1, max: 60 },
    });
  });
});

describe('the pasted tables', () => {
  it('count as the same over a new paste of the same text, whose ids are new', () => {
    const text = fixtureText('vocational.json');
    const [first, second] = [parsedTables(text), parsedTables(text)];
    expect(first[0].doc.id).not.toBe(second[0].doc.id);
    expect(sourcesKey(first)).toBe(sourcesKey(second));
    const renamed = parsedTables(text.replace('2026年度 電気科', '2026年度 電子科'));
    expect(sourcesKey(renamed)).not.toBe(sourcesKey(first));
  });

  it('are summarised with their column checks, a mismatch named', () => {
    const [read] = parsedTables(fixtureText('vocational.json'));
    // the third year's elective group differs (29〜30); a stated 32 is beyond it
    const third = read.doc.gradeColumns[2].id;
    const machines = {
      ...read,
      doc: { ...read.doc, columnTotals: { ...read.doc.columnTotals, [third]: 32 } },
    };
    const summary = sourceSummary(machines, columnTotalChecks(machines.doc));
    expect(summary).toMatchObject({
      name: '2026年度 機械科 教育課程表',
      kind: '高等学校（専門学科）・2026年度',
      subjects: '30 件（ほかに、総合・特別活動などの行が 2 件）。うち、選択の群に入っている科目が 4 件',
      totalsHeading: '列（学年・学科・コース）と、単位数の合計（選択の群は1回だけ数える）',
      state: { text: '3 列のうち 1 列が、表に書いてある合計と合いません。', bad: true },
      allMatch: false,
    });
    expect(summary.columns[2]).toEqual({
      label: '3年 機械科',
      value: '表の合計 32／読み取った合計 29〜30',
      bad: true,
    });
  });
});

describe('the texts of the choices', () => {
  it.each([
    [[], 'この表は使いません。'],
    [[2, 1], '1年・2年の列を使います。'],
  ])('grades %o: %s', (grades, text) => expect(gradeUseText(grades)).toBe(text));

  const column = (diff: number, classCount = 1) =>
    ({ weeklyTotal: 30 + diff, diff, classCount }) as ColumnPlan;

  it('tells each column against the week, and counts only columns with classes', () => {
    expect(columnStateText(column(2), 30)).toEqual({
      kind: 'over',
      strong: '枠を超えています。',
      text: '週 32 コマ（枠は 30 コマ）。2 コマは置けません。',
    });
    expect(columnStateText(column(-3), 30).text).toBe(
      '週 27 コマ。枠（30 コマ）より 3 コマ少ないので、3 コマは空きコマになります。',
    );
    expect(columnStateText(column(0), 30).text).toBe('週 30 コマ。枠にちょうど収まります。');
    expect(fitLine([column(0), column(5, 0)])).toBe('どの列も、週の枠にちょうど収まります。');
    expect(fitLine([column(1), column(-1), column(-2)])).toBe(
      '枠を超える列が 1、空きコマのできる列が 2 あります。',
    );
  });

  it('asks before replacing a project with data, in the danger style', () => {
    const counts = { classCount: 6, subjectCount: 40, teacherCount: 19 };
    expect(createConfirmation({ ...counts, hasData: false, sameNamedDocuments: 0 })).toEqual({
      title: '準備データを作りますか？',
      body: ['学級 6、科目 40、仮の教員 19 人を作り、続けて時間割を自動で組みます。'],
      confirmLabel: '作って、時間割を組む',
      danger: false,
    });
    const replacing = createConfirmation({ ...counts, hasData: true, sameNamedDocuments: 2 });
    expect(replacing).toMatchObject({
      title: 'いまのデータを置き換えて、準備データを作りますか？',
      confirmLabel: '置き換えて作る',
      danger: true,
    });
    expect(replacing.body).toHaveLength(4);
    expect(replacing.body[3]).toBe('同じ名前の教育課程表の書類（2 件）は、いま読んだものに置き換えます。');
  });
});

describe('the stored start summary', () => {
  function memory(initial?: string) {
    const values = new Map<string, string>(initial === undefined ? [] : [[START_SUMMARY_KEY, initial]]);
    return {
      values,
      getItem: (key: string) => values.get(key) ?? null,
      setItem: (key: string, value: string) => void values.set(key, value),
      removeItem: (key: string) => void values.delete(key),
    };
  }

  it('reads back what was written, keeping only texts', () => {
    const storage = memory();
    writeStartSummary(storage, ['学級 6、…を作りました。', '端数: …']);
    expect(readStartSummary(storage)).toEqual(['学級 6、…を作りました。', '端数: …']);
    expect(readStartSummary(memory('["a", 3, null, "b"]'))).toEqual(['a', 'b']);
  });

  it.each([['{"a":1}'], ['not json'], ['"text"']])('gives nothing for %s', (stored) => {
    expect(readStartSummary(memory(stored))).toEqual([]);
  });

  it('ignores a storage that refuses', () => {
    const refusing = {
      getItem: () => {
        throw new Error('blocked');
      },
      setItem: () => {
        throw new Error('blocked');
      },
      removeItem: () => {},
    };
    expect(readStartSummary(refusing)).toEqual([]);
    expect(() => writeStartSummary(refusing, ['x'])).not.toThrow();
    expect(readStartSummary(null)).toEqual([]);
  });
});
