import { describe, expect, it } from 'vitest';
import { groupColumns, importPreview, newDepartmentName, nextGrade, readUnitsText } from './pageModel';
import { parseCurriculumJson } from './parseCurriculumJson';
import type { GradeColumn } from './types';

const column = (id: string, grade: number, department = '', course = ''): GradeColumn => ({
  id,
  grade,
  department,
  course,
});

describe('number fields', () => {
  it.each([
    ['3.7', 3],
    ['abc', 0],
    ['', 0],
    ['３', 3],
    [' 12単位', 12],
    ['-2', 0],
  ])('%j stores %d', (text, value) => {
    expect(readUnitsText(text)).toBe(value);
  });
});

describe('the column editor', () => {
  const columns = [
    column('a', 2, '普通科', '文系'),
    column('b', 1),
    column('c', 2, '新しい学科1'),
    column('d', 2, '普通科', '理系'),
  ];

  it('groups columns by grade, then department in the table’s order', () => {
    expect(
      groupColumns(columns).map((g) => [
        g.grade,
        g.departments.map((d) => [d.department, d.columns.map((c) => c.id)]),
      ]),
    ).toEqual([
      [1, [['', ['b']]]],
      [
        2,
        [
          ['普通科', ['a', 'd']],
          ['新しい学科1', ['c']],
        ],
      ],
    ]);
  });

  it('names a new department with the smallest unused number of its grade, and adds the next grade', () => {
    expect(newDepartmentName(columns, 2)).toBe('新しい学科2');
    expect(newDepartmentName(columns, 1)).toBe('新しい学科1');
    expect(nextGrade(columns)).toBe(3);
    expect(nextGrade([])).toBe(1);
  });
});

describe('the import preview', () => {
  it('names the further documents and prefixes their warnings', () => {
    const table = (name: string, extra: object = {}) =>
      JSON.stringify({
        name,
        schoolType: 'highschool_general',
        gradeColumns: [{ grade: 1 }],
        rows: [{ category: '国語', units: [2] }],
        specialRows: [{ label: 'HR', units: [1] }],
        ...extra,
      });
    const result = parseCurriculumJson(
      `${table('A', { notes: ['メモ'] })}${table('B', { columnTotals: 3 })}${table('C')}`,
    );
    if (!result.ok) throw new Error('parse failed');
    expect(importPreview(result.documents, result.warnings)).toEqual({
      name: 'A（ほかに 2 枚: B、C。すべて読み込みます）',
      schoolType: '高等学校（普通科）',
      columns: '1',
      rows: '1 / 特別行 1',
      warnings: [
        '「B」: 列ごとの合計（columnTotals）が、[30, 30, 30] の形になっていません。検算には使っていません。',
      ],
      notes: ['メモ'],
    });
  });
});
