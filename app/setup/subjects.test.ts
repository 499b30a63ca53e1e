import { describe, expect, it } from 'vitest';
import type { Room, Subject } from '../store/types';
import {
  applyPastedSubjects,
  missingSubjectFields,
  pastedSubjects,
  pastedSubjectsCaption,
  presetCategoryStates,
  presetSubjectsToAdd,
  quickFormSubject,
  subjectFromForm,
  subjectLine,
} from './subjects';

const existing: Subject[] = [
  { id: 's1', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false },
  { id: 's2', category: '数学', name: '数学A', shortName: '数A', requiresSpecialRoom: false },
];
const fixedId = () => 'new';

describe('preset subjects', () => {
  it('offers the missing subjects of a category with their short names, and none once all are in', () => {
    const math = presetCategoryStates(existing).find((s) => s.category === '数学')!;
    expect(math.missing.map((p) => p.name)).toEqual(['数学II', '数学III', '数学B', '数学C']);
    const added = presetSubjectsToAdd(math, fixedId);
    expect(added[1]).toEqual({
      id: 'new',
      category: '数学',
      name: '数学III',
      shortName: '数III',
      requiresSpecialRoom: false,
    });
    const allIn = presetCategoryStates([...existing, ...added]).find((s) => s.category === '数学')!;
    expect(allIn.missing).toEqual([]);
  });
});

describe('subjects pasted from a spreadsheet', () => {
  it.each<[string, string, [string, string, string, boolean][]]>([
    [
      'hours in the last column',
      '国語\t現代の国語\t現代語\t2\r\n',
      [['国語', '現代の国語', '現代語', false]],
    ],
    ['a single column', '国語\r\n', [['教科', '国語', '国語', false]]],
    ['category and name', '国語\t総合的な探究の時間\n', [['国語', '総合的な探究の時間', '総合的な', false]]],
    [
      'three columns',
      '外国語\t英語コミュニケーションI\t英コI\n',
      [['外国語', '英語コミュニケーションI', '英コI', false]],
    ],
    ['an empty category and short name', '\t論理国語\t\n', [['教科', '論理国語', '論理国語', false]]],
    ['a row without a name is left out', '国語\t\t現国\n理科\t物理\n', [['理科', '物理', '物理', false]]],
    ['a category copied with empty cells after it', '国語\t\t\r\n', [['教科', '国語', '国語', false]]],
    ['a wrapped cell', '"総合的な\n探究の時間"\t\t\n', [['教科', '総合的な探究の時間', '総合的な', false]]],
    [
      'a name already in the project',
      '数学\t数学I\t数I\n数学\t数学I\t数I\n',
      [
        ['数学', '数学I', '数I', true],
        ['数学', '数学I', '数I', true],
      ],
    ],
  ])('%s', (_name, text, rows) => {
    expect(pastedSubjects(text, existing).map((r) => [r.category, r.name, r.shortName, r.duplicate])).toEqual(
      rows,
    );
  });

  it.each([
    ['国語\t現代の国語\t現代語\t2', 2],
    ['国語\t現代の国語\t\t３', 3],
    ['現代の国語\t4', 4],
    ['国語\t現代の国語\t0', 0],
    ['国語\t現代の国語\t12', 10],
    ['国語\t現代の国語\t現代語', 0],
  ])('reads the weekly hours of %j as %i', (text, hours) => {
    const [row] = pastedSubjects(text, existing);
    expect([row.name, row.hours]).toEqual(['現代の国語', hours]);
  });

  it('adds the new rows and puts every row with hours into the chosen program', () => {
    const rows = pastedSubjects('数学\t数学I\t\t3\n理科\t物理\t\t2\n理科\t地学\n', existing);
    const program = { id: 'p1', name: '1年', subjectHours: { s2: 2 } };
    const result = applyPastedSubjects(rows, existing, program, fixedId);
    expect(result.subjects.map((s) => s.name)).toEqual(['数学I', '数学A', '物理', '地学']);
    expect(result.program?.subjectHours).toEqual({ s2: 2, s1: 3, new: 2 });
    expect([result.added, result.withHours]).toEqual([2, 2]);
    expect(applyPastedSubjects(rows, existing, null, fixedId).program).toBeNull();
  });

  it('counts added and skipped rows in the caption', () => {
    const rows = pastedSubjects('数学\t数学I\n理科\t物理\n理科\t物理\n', existing);
    expect(pastedSubjectsCaption(rows)).toBe('プレビュー（2件追加 / 1件スキップ（重複））');
    expect(pastedSubjectsCaption(rows.slice(1))).toBe('プレビュー（2件追加）');
  });
});

describe('one subject at a time', () => {
  const form = { category: '数学', newCategory: false, customCategory: '', name: ' 数学B ', shortName: '' };

  it.each<[string, typeof form, string[], string | null]>([
    ['the chosen category', form, ['数学', '国語'], '数学'],
    [
      'the first category when the chosen one is gone',
      { ...form, category: '理科' },
      ['国語', '数学'],
      '国語',
    ],
    [
      'a typed new category',
      { ...form, newCategory: true, customCategory: ' 総合実践 ' },
      ['数学'],
      '総合実践',
    ],
    ['no new category typed yet', { ...form, newCategory: true }, ['数学'], null],
    ['a project without categories and none typed', form, [], null],
    ['a project without categories, one typed', { ...form, customCategory: '家庭' }, [], '家庭'],
    ['no name', { ...form, name: '  ' }, ['数学'], null],
  ])('%s', (_name, typed, categories, category) => {
    const made = quickFormSubject(typed, categories, fixedId);
    expect(made?.category ?? null).toBe(category);
    if (made) expect([made.name, made.shortName]).toEqual(['数学B', '数学B']);
  });

  it('saves nothing while a text is empty, and names the default room or that it is gone', () => {
    expect(
      missingSubjectFields({
        category: '国語',
        name: '現代の国語',
        shortName: ' ',
        requiresSpecialRoom: false,
        defaultRoomId: '',
      }),
    ).toEqual(['短縮名']);
    const rooms: Room[] = [{ id: 'r1', name: '理科室', type: 'special' }];
    const chemistry = subjectFromForm(
      { category: '理科', name: '化学', shortName: '化学', requiresSpecialRoom: true, defaultRoomId: 'r1' },
      { id: 's9' },
    );
    expect(subjectLine(chemistry, rooms)).toBe('理科 · 化学 · 特別教室 · 理科室');
    expect(subjectLine(chemistry, [])).toBe('理科 · 化学 · 特別教室 · 不明');
    const noRoom = subjectFromForm(
      { ...chemistry, requiresSpecialRoom: false, defaultRoomId: '' },
      chemistry,
    );
    expect('defaultRoomId' in noRoom).toBe(false);
  });
});
