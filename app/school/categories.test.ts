import { expect, it } from 'vitest';
import { byCategory, categoriesInOrder } from './categories';

it('groups by category in order of first appearance, keeping list order within a group', () => {
  const subjects = [
    { name: '数学I', category: '数学' },
    { name: '体育', category: '保健体育' },
    { name: '数学A', category: '数学' },
    { name: '保健', category: '保健体育' },
  ];
  expect(
    byCategory(subjects, (s) => s.category).map((g) => [g.category, g.items.map((s) => s.name)]),
  ).toEqual([
    ['数学', ['数学I', '数学A']],
    ['保健体育', ['体育', '保健']],
  ]);
  expect(categoriesInOrder(subjects)).toEqual(['数学', '保健体育']);
});
