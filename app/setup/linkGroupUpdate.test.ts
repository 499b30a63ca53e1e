import { describe, expect, it } from 'vitest';
import { normalizeAssignments } from '../store/normalize';
import type { Assignment } from '../store/types';
import { newLinkGroupName, updateLinkGroup } from './linkGroupUpdate';

/** Assignments a, b, … with the given groups ('' for none). */
function lessons(groups: Record<string, string>): Assignment[] {
  return Object.entries(groups).map(([id, group]) => ({
    id,
    classIds: [],
    subjectId: '',
    teacherIds: [],
    roomId: '',
    weeklyPeriods: 2,
    fixedSlots: [],
    avoidSameDay: true,
    ...(group ? { linkGroup: group } : {}),
  }));
}

/** The groups as stored: a group of one is dropped. */
const groupsAfter = (list: Assignment[]) =>
  Object.fromEntries(normalizeAssignments(list).map((a) => [a.id, a.linkGroup ?? '']));

describe('updateLinkGroup', () => {
  it.each<[string, Record<string, string>, string, string[], Record<string, string>]>([
    [
      'two lessons without groups form a new one',
      { a: '', b: '', c: '組1', d: '組1' },
      'a',
      ['b'],
      { a: '組2', b: '組2', c: '組1', d: '組1' },
    ],
    ['unchecking the only partner dissolves the pair', { a: '組1', b: '組1' }, 'a', [], { a: '', b: '' }],
    [
      'linking across groups moves the whole other group in',
      { a: '組1', x: '組1', b: '組2', c: '組2' },
      'a',
      ['x', 'b'],
      { a: '組1', x: '組1', b: '組1', c: '組1' },
    ],
    [
      'a member not chosen any more leaves the group',
      { a: '組1', b: '組1', c: '組1' },
      'a',
      ['b'],
      { a: '組1', b: '組1', c: '' },
    ],
    [
      'a lesson without a group joins its partner’s group',
      { a: '', b: '組3', c: '組3' },
      'a',
      ['b', 'c'],
      { a: '組3', b: '組3', c: '組3' },
    ],
    [
      'the edited lesson among its partners is ignored',
      { a: '', b: '' },
      'a',
      ['a', 'b'],
      { a: '組1', b: '組1' },
    ],
    [
      'leaving a group of three keeps the other two',
      { a: '組1', b: '組1', c: '組1' },
      'a',
      [],
      { a: '', b: '組1', c: '組1' },
    ],
  ])('%s', (_name, before, edited, partners, after) => {
    expect(groupsAfter(updateLinkGroup(lessons(before), edited, partners))).toEqual(after);
  });

  it('names a new group with the smallest free number', () => {
    expect(newLinkGroupName(lessons({ a: '組1', b: '組3', c: '選択A' }))).toBe('組2');
    expect(newLinkGroupName([])).toBe('組1');
  });
});
