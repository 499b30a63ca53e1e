import { describe, expect, it } from 'vitest';
import type { CourseProgram, Subject } from '../store/types';
import {
  paletteChoices,
  paletteSubjects,
  programTable,
  programTotal,
  programWarning,
  withoutSubject,
  withSubjectAdded,
} from './programHours';
import { clampPaletteWidth, readPaletteWidth, resizedPaletteWidth } from './paletteWidth';

const subject = (id: string, category: string, name = id): Subject => ({
  id,
  category,
  name,
  shortName: name,
  requiresSpecialRoom: false,
});
// Categories first appear in the order 国語, 数学, 英語.
const subjects = [subject('s1', '国語'), subject('s2', '数学'), subject('s3', '国語'), subject('s4', '英語')];
const program: CourseProgram = { id: 'p1', name: '1年普通科', subjectHours: { s4: 3, s3: 2, s2: 4, s1: 2 } };

describe('a program and the week', () => {
  it.each([
    [30, 30, null],
    [
      31,
      30,
      'この課程の合計は 31 時間ですが、週あたりの授業数は 30 コマです。課程表の合計が週の授業数を上回っています。',
    ],
    [
      29,
      30,
      '週あたりの授業数は 30 コマですが、この課程の合計は 29 時間です。課程表の合計が不足しています。',
    ],
  ])('total %i against a week of %i', (total, week, warning) => {
    expect(programWarning(total, week)).toBe(warning);
  });

  it('groups the table by category in project order, each with its subtotal', () => {
    expect(
      programTable(program, subjects).map((g) => [g.category, g.items.map((r) => r.subject.id), g.subtotal]),
    ).toEqual([
      ['国語', ['s1', 's3'], 4],
      ['数学', ['s2'], 4],
      ['英語', ['s4'], 3],
    ]);
  });

  it('counts only subjects that exist and hours above 0', () => {
    expect(programTotal({ ...program, subjectHours: { s1: 2, gone: 5, s2: 0 } }, subjects)).toBe(2);
  });
});

describe('changing a program', () => {
  it('takes a dragged-out subject out entirely, and gives it 1 hour when it comes back', () => {
    const out = withoutSubject(program, 's2');
    expect(Object.keys(out.subjectHours)).not.toContain('s2');
    expect(paletteSubjects(out, subjects).map((s) => s.id)).toEqual(['s2']);
    expect(withSubjectAdded(out, 's2').subjectHours.s2).toBe(1);
    // Adding a subject already in keeps its higher hours.
    expect(withSubjectAdded(program, 's2').subjectHours.s2).toBe(4);
  });

  it('lists the palette choices in category order', () => {
    expect(paletteChoices(paletteSubjects(null, subjects)).map((c) => c.text)).toEqual([
      '国語 / s1',
      '国語 / s3',
      '数学 / s2',
      '英語 / s4',
    ]);
  });
});

describe('the palette width', () => {
  it.each([
    [null, 200],
    ['300', 300],
    ['9999', 420],
    ['10', 176],
    ['wide', 200],
  ])('stored %j opens at %i', (stored, width) => {
    expect(readPaletteWidth({ getItem: () => stored, setItem: () => undefined })).toBe(width);
  });

  it('widens as the pointer moves left, within its bounds', () => {
    expect(resizedPaletteWidth(200, 1000, 950)).toBe(250);
    expect(resizedPaletteWidth(200, 1000, 1100)).toBe(176);
    expect(clampPaletteWidth(Number.NaN)).toBe(200);
  });

  it('opens at the initial width when storage cannot be read', () => {
    const blocked = {
      getItem: () => {
        throw new Error('blocked');
      },
      setItem: () => undefined,
    };
    expect(readPaletteWidth(blocked)).toBe(200);
  });
});
