import { describe, expect, it } from 'vitest';
import { highSchool } from './testTables';
import { defaultGradeChoice, gradesForBaseYear, parseIntakeYear, yearText } from './intakeYears';

describe('intake years', () => {
  it.each([
    ['2026年度入学生', 2026],
    ['令和8年度入学生', 2026],
    ['令和元年度', 2019],
    ['R8', 2026],
    ['Ｒ ８年度', 2026],
    ['r8', 2026],
    ['Ｈ３１', 2019],
    ['平成30年度', 2018],
    ['昭和63年', 1988],
    ['令和0年度 2025年度', 2025],
    ['２０２４年度', 2024],
    ['12026年', null],
    ['第3期生', null],
    ['', null],
  ])('%s reads as %s', (text, year) => {
    expect(parseIntakeYear(text)).toBe(year);
  });

  it('shows a year with its era from 2019', () => {
    expect(yearText(2026)).toBe('令和8年度（2026年度）');
    expect(yearText(2019)).toBe('令和1年度（2019年度）');
    expect(yearText(2018)).toBe('2018年度');
  });
});

describe('the grades each table gives', () => {
  const table = (year: string) => ({ entryYear: year, doc: highSchool({ columns: [1, 2, 3], rows: [] }) });
  const three = [table('2026年度'), table('令和7年度'), table('2024')];

  it('takes this year’s first-graders from the newest of several intakes', () => {
    expect(defaultGradeChoice(three)).toEqual({ baseYear: 2026, grades: [[1], [2], [3]] });
  });

  it('moves every table up a grade for a later base year, and drops the oldest', () => {
    expect(gradesForBaseYear(three, 2027)).toEqual([[2], [3], []]);
  });

  it('uses every grade of a table without a year, and of all tables without a base year', () => {
    const sources = [table('2026年度'), { entryYear: '', doc: highSchool({ columns: [1, 3], rows: [] }) }];
    expect(defaultGradeChoice(sources)).toEqual({
      baseYear: null,
      grades: [
        [1, 2, 3],
        [1, 3],
      ],
    });
    expect(gradesForBaseYear(sources, 2026)).toEqual([[1], [1, 3]]);
  });

  it('falls back to the year written in the document', () => {
    const fromDoc = { entryYear: '', doc: { ...highSchool({ columns: [1, 2], rows: [] }), entryYear: 'R7' } };
    expect(defaultGradeChoice([table('2026'), fromDoc]).grades).toEqual([[1], [2]]);
  });
});
