import { describe, expect, it } from 'vitest';
import { inOneLinkGroup, linkGroupMembers, linkGroupOf, linkPartners } from './linkGroups';

const lesson = (id: string, linkGroup?: string) => ({ id, linkGroup });
const list = [lesson('a', '組1'), lesson('b'), lesson('c', '組1'), lesson('d', ''), lesson('e', '組2')];
const ids = (lessons: readonly { id: string }[]) => lessons.map((l) => l.id);

describe('link groups', () => {
  it('reads an empty group name as none', () => {
    expect([...list, undefined].map(linkGroupOf)).toEqual([
      '組1',
      undefined,
      '組1',
      undefined,
      '組2',
      undefined,
    ]);
  });

  it('finds a lesson’s members in list order, itself included, and its partners without it', () => {
    expect(ids(linkGroupMembers(list, list[2]))).toEqual(['a', 'c']);
    expect(ids(linkPartners(list, list[2]))).toEqual(['a']);
    expect(ids(linkGroupMembers(list, list[3]))).toEqual(['d']);
    expect(ids(linkPartners(list, list[1]))).toEqual([]);
  });

  it.each([
    [['a', 'c'], true],
    [['a', 'e'], false],
    [['d', 'd'], false],
    [['a', 'b'], false],
  ])('lessons %j are in one group: %j', (chosen, one) => {
    expect(inOneLinkGroup(chosen.map((id) => list.find((l) => l.id === id)!))).toBe(one);
  });
});
