import { expect, it } from 'vitest';
import { sortedClasses } from './classOrder';

it('lists classes by grade, then class number', () => {
  const classes = [
    { id: 'b', grade: 2, classNum: 1 },
    { id: 'c', grade: 1, classNum: 10 },
    { id: 'a', grade: 1, classNum: 2 },
  ];
  expect(sortedClasses(classes).map((c) => c.id)).toEqual(['a', 'c', 'b']);
});
