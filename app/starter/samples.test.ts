import { describe, expect, it } from 'vitest';
import { columnTotalChecks } from './columnChecks';
import { deriveFromText } from './deriveFixture';
import { START_SAMPLES } from './samples';

describe('the samples of the start page', () => {
  it.each(START_SAMPLES.map((sample) => [sample.label, sample.text]))(
    '%s reads without warnings and builds a project that fits the week',
    (_label, text) => {
      const { sources, report } = deriveFromText(text);
      expect(sources.flatMap((source) => source.warnings)).toEqual([]);
      for (const source of sources)
        for (const check of columnTotalChecks(source.doc))
          expect(check.matches, `${source.doc.name} ${check.label}`).not.toBe(false);
      expect(report.columns.filter((column) => column.diff > 0).map((column) => column.label)).toEqual([]);
      expect(report.assignmentCount).toBeGreaterThan(0);
    },
  );

  it('takes one grade of each intake from the three-table sample', () => {
    const { merged, report } = deriveFromText(START_SAMPLES[2].text);
    expect(merged.doc.gradeColumns.map((column) => `${column.grade}年 ${column.department}`)).toEqual([
      '1年 機械科',
      '1年 情報科',
      '2年 機械科',
      '2年 情報科',
      '3年 機械科',
      '3年 情報科',
    ]);
    expect(report.classCount).toBe(9);
    expect(report.groupCount).toBeGreaterThan(0);
  });
});
