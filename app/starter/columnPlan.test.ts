import { describe, expect, it } from 'vitest';
import { totalText } from '../school/electiveTotals';
import { columnTotalChecks } from './columnChecks';
import { planCurriculumColumns } from './columnPlan';
import type { StartOptions } from './startOptions';
import { highSchool, juniorHigh } from './testTables';

const options = (overrides: Partial<StartOptions> = {}): StartOptions => ({
  schoolName: '',
  classCounts: {},
  periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6 },
  lhrPerWeek: 1,
  teacherLoad: 16,
  ...overrides,
});

describe('the column plan', () => {
  const doc = highSchool({
    columns: [1, 2],
    rows: [
      ['数学', '数学A', ['ア2', 'イ2']],
      ['外国語', '論理・表現I', ['ア2', 'イ3']],
      ['芸術', '音楽I', ['ウ2', 0]],
      ['国語', '古典探究', [1.5, 0]],
      ['国語', '古典探究', [1, 0]],
      ['公民', '倫理', [0.4, 2], '選択'],
      ['', '', [5, 5]],
    ],
    special: [
      ['総合的な探究の時間', [1, 1]],
      ['特別活動（ホームルーム活動）', [1, 1]],
      ['LHR', [1, 1]],
    ],
  });

  it('counts a group of equal members once, and makes the rest ordinary items', () => {
    const plan = planCurriculumColumns(doc, options({ classCounts: { 'doc-col0': 2 } }));
    const [first, second] = plan.columns;
    expect(first.groups).toEqual([{ name: 'ア', weekly: 2, members: ['数学A', '論理・表現I'] }]);
    // 数学A/論理・表現I once (2), 音楽I alone (2), 古典探究 1.5 + 1 → 3, 倫理 0.4 → 0, 総合 1, LHR 1.
    expect(first.items.map((item) => [item.name, item.weekly, item.group ?? null])).toEqual([
      ['数学A', 2, 'ア'],
      ['論理・表現I', 2, 'ア'],
      ['音楽I', 2, null],
      ['古典探究', 3, null],
      ['総合的な探究の時間', 1, null],
      ['LHR', 1, null],
    ]);
    expect(first).toMatchObject({ label: '1年', classCount: 2, weeklyTotal: 9, diff: -21 });
    expect(second).toMatchObject({ classCount: 1, weeklyTotal: 2 + 3 + 2 + 1 + 1, groups: [] });
    expect(plan.groupIssues).toEqual([
      {
        columnLabel: '2年',
        group: 'イ',
        members: [
          { name: '数学A', weekly: 2 },
          { name: '論理・表現I', weekly: 3 },
        ],
      },
    ]);
    expect(plan.fractional).toEqual([
      { columnLabel: '1年', name: '古典探究', raw: 2.5, exact: 2.5, weekly: 3 },
      { columnLabel: '1年', name: '倫理', raw: 0.4, exact: 0.4, weekly: 0 },
    ]);
    expect(plan.electiveSubjects).toEqual(['倫理']);
    expect(plan).toMatchObject({ capacity: 30, classCount: 3, homeroomSubjectName: 'LHR' });
  });

  it('marks the homeroom teacher’s items and never makes 特別活動 an item', () => {
    const plan = planCurriculumColumns(doc, options({ lhrPerWeek: 0 }));
    const names = plan.columns[0].items.map((item) => item.name);
    expect(names).not.toContain('LHR');
    expect(names.some((name) => name.includes('特別活動'))).toBe(false);
    expect(plan.columns[0].items.find((item) => item.name === '総合的な探究の時間')?.homeroom).toBe(true);
  });

  it('reads junior-high yearly hours as weekly periods of 35 hours, with 学級活動', () => {
    const jh = juniorHigh([
      ['音楽', '', [45, 35, 17]],
      ['道徳', '特別の教科 道徳', [35, 35, 35]],
      ['特別活動', '', [35, 35, 35]],
    ]);
    const plan = planCurriculumColumns(jh, options({ lhrPerWeek: 2 }));
    expect(plan.columns[2].items.map((item) => [item.name, item.weekly, item.homeroom])).toEqual([
      ['特別の教科 道徳', 1, true],
      ['学級活動', 2, true],
    ]);
    expect(plan.fractional.map((item) => [item.columnLabel, item.weekly])).toEqual([
      ['1年', 1],
      ['3年', 0],
    ]);
    expect(plan.columns[0].items[0]).toMatchObject({ name: '音楽', category: '音楽', weekly: 1 });
  });

  it('clamps the options to what it builds', () => {
    const plan = planCurriculumColumns(
      doc,
      options({
        classCounts: { 'doc-col0': 99, 'doc-col1': -3.4 },
        lhrPerWeek: 40,
        periodsPerDay: { mon: 7.6, tue: -2 },
      }),
    );
    expect(plan.columns.map((column) => column.classCount)).toEqual([30, 0]);
    expect(plan.capacity).toBe(8);
    expect(plan.columns[0].items.at(-1)).toMatchObject({ name: 'LHR', weekly: 10 });
  });
});

describe('the check of a table against its stated totals', () => {
  it('counts each group once, a mismatched group as a range, and special rows as written', () => {
    const doc = highSchool({
      columns: [1, 2, 3],
      rows: [
        ['数学', '数学A', ['ア2', 'イ2', 2]],
        ['外国語', '論理・表現I', ['ア2', 'イ3', 0]],
      ],
      special: [['特別活動', [1, 1, 1]]],
      totals: [3, 5, 0],
    });
    expect(
      columnTotalChecks(doc).map(({ label, computed, stated, matches }) => [
        label,
        totalText(computed),
        stated,
        matches,
      ]),
    ).toEqual([
      ['1年', '3', 3, true],
      ['2年', '3〜4', 5, false],
      ['3年', '3', 0, false],
    ]);
    const unstated = { ...doc, columnTotals: undefined };
    expect(columnTotalChecks(unstated)[0]).toMatchObject({ stated: null, matches: null });
  });
});
