import { describe, expect, it } from 'vitest';
import { MIXED_SCHOOL_TYPES_ERROR, mergeCurriculumTables } from './mergeTables';
import { highSchool, juniorHigh } from './testTables';

const NOW = '2026-04-01T00:00:00.000Z';

function source(doc: ReturnType<typeof highSchool>, classCounts: Record<string, number> = {}) {
  return { doc, classCounts };
}

describe('merging tables', () => {
  const machines = highSchool({
    id: 'a',
    name: '機械科の表',
    type: 'highschool_vocational',
    columns: [
      [1, '機械科'],
      [2, '機械科'],
    ],
    rows: [
      ['国語', '現代の国語', [2, 0]],
      ['数学', '数学A', [0, 'ア2'], ''],
      ['工業', '機械実習', [0, 3]],
    ],
    special: [['総合的な探究の時間', [1, 1]]],
    totals: [3, 8],
  });
  const electrics = highSchool({
    id: 'b',
    name: '電気科の表',
    columns: [
      [1, '電気科'],
      [1, ' 機械科 '],
    ],
    rows: [
      ['国語', '現代の国語', [2, 4], ''],
      ['数学', '数学A', ['イ2', 0], '選択'],
      ['数学', '数学B', [0, 0]],
    ],
    special: [['総合的な探究の時間 ', [1, 1]]],
  });

  it('keeps a column two tables bring from the first, and records the overlap', () => {
    const chosen = new Map([
      ['a', [1, 2]],
      ['b', [1]],
    ]);
    const merged = mergeCurriculumTables(
      [source(machines, { 'a-col0': 2 }), source(electrics, { 'b-col0': 1 })],
      chosen,
      NOW,
    );
    expect(merged.overlaps).toEqual([{ label: '1年 機械科', used: '機械科の表', dropped: ['電気科の表'] }]);
    // By grade, then in the order taken.
    expect(merged.doc.gradeColumns.map((c) => `${c.grade}${c.department}`)).toEqual([
      '1機械科',
      '1電気科',
      '2機械科',
    ]);
    expect(merged.error).toBeNull();
    expect(merged.doc).toMatchObject({
      name: '機械科の表 ほか1枚',
      schoolType: 'highschool_vocational',
      gradeCount: 2,
      createdAt: NOW,
    });
  });

  it('adds up rows of one name over the kept columns, with their group names, and leaves out empty rows', () => {
    const chosen = new Map([
      ['a', [1, 2]],
      ['b', [1]],
    ]);
    const { doc, classCounts } = mergeCurriculumTables(
      [source(machines, { 'a-col0': 2 }), source(electrics, { 'b-col0': 1 })],
      chosen,
      NOW,
    );
    const [m1, e1, m2] = doc.gradeColumns.map((column) => column.id);
    const row = (name: string) => doc.rows.find((r) => r.subject === name)!;
    expect(doc.rows.map((r) => r.subject)).toEqual(['現代の国語', '数学A', '機械実習']);
    // The column of 電気科's table that 機械科's took is not added; a column without units holds no value.
    expect(row('現代の国語').gradeUnits).toEqual({ [m1]: 2, [e1]: 2 });
    expect(row('数学A').gradeUnits).toEqual({ [e1]: 2, [m2]: 2 });
    expect(row('数学A').gradeGroups).toEqual({ [e1]: 'イ', [m2]: 'ア' });
    expect(row('数学A').completionMethod).toBe('選択');
    expect(row('現代の国語').gradeGroups).toBeUndefined();
    expect(doc.specialRows).toHaveLength(1);
    expect(doc.specialRows[0]).toMatchObject({
      label: '総合的な探究の時間',
      gradeUnits: { [m1]: 1, [e1]: 1, [m2]: 1 },
    });
    expect(classCounts).toEqual({ [m1]: 2, [e1]: 1 });
    expect(doc.columnTotals).toEqual({ [m1]: 3, [m2]: 8 });
    expect(new Set(doc.rows.map((r) => r.id)).size).toBe(3);
    expect(doc.rows.map((r) => r.id)).not.toContain('row0');
  });

  it('uses only the high-school tables when a junior-high table is among them', () => {
    const jh = juniorHigh([['国語', '', [140, 140, 105]]], [1, 2, 3], 'j');
    const merged = mergeCurriculumTables(
      [source(jh), source(electrics)],
      new Map([
        ['j', [1, 2, 3]],
        ['b', [1]],
      ]),
      NOW,
    );
    expect(merged.error).toBe(MIXED_SCHOOL_TYPES_ERROR);
    expect(merged.doc.schoolType).toBe('highschool_general');
    expect(merged.doc.name).toBe('電気科の表');
    expect(merged.doc.jhRows).toEqual([]);
  });

  it('merges junior-high tables as junior high, and has no columns when no grade is chosen', () => {
    const jh = juniorHigh([['国語', '', [140, 140, 105]]], [1, 2, 3], 'j');
    const merged = mergeCurriculumTables([source(jh)], new Map([['j', [3]]]), NOW);
    expect(merged.doc.schoolType).toBe('juniorhigh');
    expect(merged.doc.jhRows.map((r) => Object.values(r.gradeHours))).toEqual([[105]]);
    expect(mergeCurriculumTables([source(jh)], new Map(), NOW).doc.gradeColumns).toEqual([]);
  });
});
