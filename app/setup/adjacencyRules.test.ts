import { describe, expect, it } from 'vitest';
import { effectiveAdjacencyRules, MAX_ADJACENCY_RULES } from '../evaluation/adjacency';
import type { Subject, SubjectAdjacencyRule } from '../store/types';
import {
  addAdjacencyRule,
  adjacencySuggestions,
  describeChoice,
  formDuplicates,
  groupContents,
  groupResolvedCount,
  removeGroup,
  sameAdjacencyRule,
  savedGroup,
} from './adjacencyRules';

const subject = (id: string, name: string, category: string): Subject => ({
  id,
  name,
  category,
  shortName: name,
  requiresSpecialRoom: false,
});

const subjects = [
  subject('pe', '体育', '保健体育'),
  subject('health', '保健', '保健体育'),
  subject('lab', '工業実習', '工業'),
  subject('draw', '製図', '工業'),
  subject('music', '音楽I', '芸術'),
  subject('inq', '総合的な探究の時間', '総合'),
  subject('hr', 'ＬＨＲ', '特別活動'),
];

const desc = (name: string, subjectIds: string[], categories: string[] = []) => ({
  name,
  subjectIds,
  categories,
});
const rule = (first: string, second: string, ordered: boolean, kind: 'avoid' | 'prefer' = 'avoid') => ({
  kind,
  firstGroupId: first,
  secondGroupId: second,
  ordered,
});

describe('adjacency rules', () => {
  it.each([
    [rule('a', 'b', false), rule('b', 'a', false), true],
    [rule('a', 'b', true), rule('b', 'a', true), false],
    [rule('a', 'b', true), rule('a', 'b', true), true],
    [rule('a', 'b', false), rule('a', 'b', true), false],
    [rule('a', 'b', false), rule('a', 'b', false, 'prefer'), false],
  ])('%o and %o are the same: %s', (a, b, same) => {
    expect(sameAdjacencyRule(a, b)).toBe(same);
  });

  it('adds the same rule once, reusing groups with the same name and contents', () => {
    const practice = desc('実習', ['lab', 'draw']);
    const pe = desc('体育', ['pe']);
    const first = addAdjacencyRule({ groups: [], rules: [] }, subjects, practice, pe, 'avoid', false);
    expect(first.added).not.toBeNull();
    expect(first.text).toBe('［実習］と［体育］を続けない（どちらの順でも）');
    expect(first.groups.map((g) => g.name)).toEqual(['実習', '体育']);
    const again = addAdjacencyRule(
      first,
      subjects,
      desc('体育', ['pe']),
      desc('実習', ['draw', 'lab']),
      'avoid',
      false,
    );
    expect([again.added, again.refused, again.groups.length]).toEqual([null, 'duplicate', 2]);
    // Swapped and ordered is another rule.
    const ordered = addAdjacencyRule(first, subjects, pe, practice, 'avoid', true);
    expect([ordered.rules.length, ordered.groups.length]).toEqual([2, 2]);
  });

  it('makes one group for a whole category chosen twice, and stops at the limit', () => {
    const category = describeChoice('category:工業', [])!;
    const result = addAdjacencyRule({ groups: [], rules: [] }, subjects, category, category, 'prefer', false);
    expect(result.groups).toEqual([
      { id: result.groups[0].id, name: '工業', subjectIds: [], categories: ['工業'] },
    ]);
    const full = Array.from({ length: MAX_ADJACENCY_RULES }, (_, i) => ({
      id: `r${i}`,
      ...rule(`g${i}`, 'x', true),
    }));
    const refused = addAdjacencyRule(
      { groups: [], rules: full },
      subjects,
      category,
      desc('体育', ['pe']),
      'avoid',
      true,
    );
    expect([refused.refused, refused.rules.length, refused.groups.length]).toEqual(['limit', 64, 0]);
  });

  it('tells a duplicate in the form only between existing groups', () => {
    const rules: SubjectAdjacencyRule[] = [{ id: 'r', ...rule('a', 'b', false) }];
    expect(formDuplicates(rules, 'group:b', 'group:a', 'avoid', false)).toBe(true);
    expect(formDuplicates(rules, 'group:b', 'group:a', 'avoid', true)).toBe(false);
    expect(formDuplicates(rules, 'category:工業', 'group:a', 'avoid', false)).toBe(false);
  });

  it('removes a group with every rule that uses it', () => {
    const lists = {
      groups: [
        { id: 'a', name: 'A', subjectIds: [] },
        { id: 'b', name: 'B', subjectIds: [] },
        { id: 'c', name: 'C', subjectIds: [] },
      ],
      rules: [
        { id: '1', ...rule('a', 'b', true) },
        { id: '2', ...rule('c', 'a', true) },
        { id: '3', ...rule('b', 'c', true) },
      ],
    };
    const result = removeGroup(lists, 'a');
    expect(result.rules.map((r) => r.id)).toEqual(['3']);
    expect(result.removedRules).toBe(2);
    expect(result.groups.map((g) => g.id)).toEqual(['b', 'c']);
  });

  it('stores a group in subject and category order and describes its contents', () => {
    const group = savedGroup('g', desc(' 実技 ', ['music', 'pe', 'draw'], ['芸術', '工業']), subjects);
    expect(group).toEqual({
      id: 'g',
      name: '実技',
      subjectIds: ['pe', 'draw', 'music'],
      categories: ['工業', '芸術'],
    });
    expect(groupContents(group, subjects)).toBe('教科「工業」まるごと、教科「芸術」まるごと、体育');
    expect(groupResolvedCount(group, subjects)).toBe(4);
    expect(groupContents({ id: 'e', name: '', subjectIds: [] }, subjects)).toBe('科目がありません');
  });
});

describe('adjacency suggestions', () => {
  it('offers the three examples from names, reading full-width letters as HR', () => {
    const found = adjacencySuggestions(subjects, []);
    expect(found.map((s) => [s.key, s.text, s.contents])).toEqual([
      [
        'practice-pe',
        '［実習］と［体育］を続けない（どちらの順でも）',
        '［実習］= 工業実習、製図 ／ ［体育］= 体育',
      ],
      [
        'inquiry-hr',
        '［探究］と［HR］は続けたい（どちらの順でも）',
        '［探究］= 総合的な探究の時間 ／ ［HR］= ＬＨＲ',
      ],
      ['pe-art', '［体育］と［芸術］を続けない（どちらの順でも）', '［体育］= 体育 ／ ［芸術］= 音楽I'],
    ]);
  });

  it('leaves out an example whose rule is there, in either order, and one side without subjects', () => {
    const settings = {
      subjectGroups: [
        { id: 'art', name: '芸術', subjectIds: ['music'] },
        { id: 'pe', name: '体育', subjectIds: ['pe'] },
      ],
      adjacencyRules: [{ id: 'r', ...rule('art', 'pe', true) }],
    };
    const effective = effectiveAdjacencyRules({ settings: { ...settingsBase(), ...settings }, subjects });
    const keys = adjacencySuggestions(subjects, effective).map((s) => s.key);
    expect(keys).toEqual(['practice-pe', 'inquiry-hr']);
    expect(adjacencySuggestions([subject('pe', '体育', '保健体育')], []).map((s) => s.key)).toEqual([]);
  });
});

function settingsBase() {
  return {
    schoolName: '',
    grades: 1,
    periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6, sat: 0, sun: 0 },
    generationOptions: { balanceWeeklyLoad: true },
  };
}
