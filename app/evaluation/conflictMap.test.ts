import { describe, expect, it } from 'vitest';
import { conflictMap } from './conflictMap';
import { cell, lesson, tinyProject } from './testProject';

describe('conflictMap', () => {
  const cases = [
    {
      name: 'a lesson whose assignment is gone',
      assignments: [],
      timetable: [cell('ghost', 'mon', 1)],
      expected: { 'mon-1:ghost': '授業データ不整合' },
    },
    {
      name: 'a teacher in an unavailable slot',
      assignments: [lesson('a')],
      timetable: [cell('a', 'tue', 1)],
      expected: { 'tue-1:a': '授業不可スロット: 青木' },
    },
    {
      name: 'two lessons of one class',
      assignments: [lesson('a'), lesson('b', { teacherIds: ['t2'] })],
      timetable: [cell('a', 'mon', 2), cell('b', 'mon', 2)],
      expected: { 'mon-2:a': 'クラス重複: 1-1', 'mon-2:b': 'クラス重複: 1-1' },
    },
    {
      name: 'linked lessons of one class, different teachers and rooms: no clash',
      assignments: [
        lesson('a', { linkGroup: '組1', roomId: 'r1' }),
        lesson('b', { linkGroup: '組1', teacherIds: ['t2'], roomId: 'gym' }),
      ],
      timetable: [cell('a', 'mon', 2), cell('b', 'mon', 2)],
      expected: {},
    },
    {
      name: 'linked lessons sharing a teacher still clash on the teacher',
      assignments: [lesson('a', { linkGroup: '組1' }), lesson('b', { linkGroup: '組1', classIds: ['c2'] })],
      timetable: [cell('a', 'mon', 2), cell('b', 'mon', 2)],
      expected: { 'mon-2:a': '教員重複: 青木', 'mon-2:b': '教員重複: 青木' },
    },
    {
      name: 'a linked and an unlinked lesson of one class clash',
      assignments: [
        lesson('a', { linkGroup: '組1' }),
        lesson('b', { linkGroup: '組1', classIds: ['c2'], teacherIds: ['t2'] }),
        lesson('c', { teacherIds: ['t3'] }),
      ],
      timetable: [cell('a', 'mon', 2), cell('b', 'mon', 2), cell('c', 'mon', 2)],
      expected: { 'mon-2:a': 'クラス重複: 1-1', 'mon-2:c': 'クラス重複: 1-1' },
    },
    {
      name: 'rooms, with several rooms and unknown names falling back to ids',
      assignments: [
        lesson('a', { roomId: 'r1', roomIds: ['r1', 'lost'] }),
        lesson('b', { classIds: ['c2'], teacherIds: ['t2'], roomId: 'lost' }),
        lesson('c', { classIds: ['c2'], teacherIds: ['t3'], roomId: 'r1', roomIds: [] }),
      ],
      timetable: [cell('a', 'wed', 5), cell('b', 'wed', 5)],
      expected: { 'wed-5:a': '教室重複: lost', 'wed-5:b': '教室重複: lost' },
    },
    {
      name: 'every reason of one lesson joined, repeats dropped',
      assignments: [
        lesson('a', { classIds: ['c1', 'c2', 'gone'], roomId: 'r1' }),
        lesson('b', { classIds: ['c1', 'c2', 'gone'], roomId: 'r1' }),
      ],
      timetable: [cell('a', 'tue', 1), cell('b', 'tue', 1), cell('a', 'tue', 1)],
      expected: {
        'tue-1:a': '授業不可スロット: 青木 / クラス重複: 1-1, 1-2, gone / 教員重複: 青木 / 教室重複: 1-1教室',
        'tue-1:b': '授業不可スロット: 青木 / クラス重複: 1-1, 1-2, gone / 教員重複: 青木 / 教室重複: 1-1教室',
      },
    },
  ];

  it.each(cases)('$name', ({ assignments, timetable, expected }) => {
    const map = conflictMap(tinyProject({ assignments }), timetable);
    expect(Object.fromEntries(map)).toEqual(expected);
  });

  it('keeps lessons of different slots apart', () => {
    const project = tinyProject({ assignments: [lesson('a'), lesson('b')] });
    expect(conflictMap(project, [cell('a', 'mon', 1), cell('b', 'mon', 2), cell('b', 'tue', 2)]).size).toBe(
      0,
    );
  });
});
