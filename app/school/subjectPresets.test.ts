import { describe, expect, it } from 'vitest';
import { presetShortName, SUBJECT_PRESETS } from './subjectPresets';

describe('subject presets', () => {
  it('holds 48 subjects in 11 categories, names unique, numerals as ASCII I', () => {
    const names = SUBJECT_PRESETS.flatMap((c) => c.subjects.map((s) => s.name));
    expect(SUBJECT_PRESETS).toHaveLength(11);
    expect(names).toHaveLength(48);
    expect(new Set(names).size).toBe(names.length);
    expect(names.join('')).not.toMatch(/[ⅠⅡⅢ]/);
  });

  it.each([
    ['数学III', '数III'],
    ['  日本史探究 ', '日本史探'],
    ['総合的な探究の時間', '総合探究'],
    ['課題研究特論', '課題研究'],
  ])('short name of %j is %j', (name, short) => {
    expect(presetShortName(name)).toBe(short);
  });
});
