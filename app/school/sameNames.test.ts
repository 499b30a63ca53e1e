import { describe, expect, it } from 'vitest';
import { distinctLabels, projectLabels, sameNameWarning, type NamedRecord } from './sameNames';

const rec = (id: string, name: string, ...details: (string | undefined)[]): NamedRecord => ({
  id,
  name,
  details,
});

describe('distinctLabels', () => {
  it.each<[string, NamedRecord[], string[]]>([
    ['unique names stay as they are', [rec('a', '1-1', '普通科'), rec('b', '1-2', '普通科')], ['1-1', '1-2']],
    [
      'the first detail that differs within the group',
      [rec('a', '1-1', '普通科', '1年'), rec('b', '1-1', '商業科', '1年'), rec('c', '2-1', '普通科')],
      ['1-1（普通科）', '1-1（商業科）', '2-1'],
    ],
    [
      'a detail shared by two of three is passed over',
      [
        rec('a', '山田', '数学', '1-1担任'),
        rec('b', '山田', '数学', '2-1担任'),
        rec('c', '山田', '国語', '3-1担任'),
      ],
      ['山田（1-1担任）', '山田（2-1担任）', '山田（3-1担任）'],
    ],
    [
      'an empty detail tells nothing: the order is used',
      [rec('a', '山田', '数学'), rec('b', '山田', ''), rec('c', '山田 ')],
      ['山田（1つ目）', '山田（2つ目）', '山田 （3つ目）'],
    ],
    [
      'only the equal names are touched',
      [rec('a', '体育館'), rec('b', '体育館'), rec('c', '理科室')],
      ['体育館（1つ目）', '体育館（2つ目）', '理科室'],
    ],
  ])('%s', (_, records, expected) => {
    const labels = distinctLabels(records);
    expect(records.map((r) => labels.get(r.id))).toEqual(expected);
  });

  it('tells a project’s classes by program, then grade, and rooms by kind', () => {
    const labels = projectLabels({
      classes: [
        { id: 'a', grade: 1, classNum: 1, label: '1-1', courseProgramId: 'p1' },
        { id: 'b', grade: 1, classNum: 1, label: '1-1', courseProgramId: 'p2' },
        { id: 'c', grade: 1, classNum: 1, label: 'A組' },
        { id: 'd', grade: 2, classNum: 1, label: 'A組' },
      ],
      teachers: [],
      rooms: [
        { id: 'r1', name: '第1教室', type: 'normal' },
        { id: 'r2', name: '第1教室', type: 'special' },
      ],
      subjects: [],
      coursePrograms: [
        { id: 'p1', name: '普通科' },
        { id: 'p2', name: '商業科' },
      ],
    });
    expect([...labels.classes.values()]).toEqual([
      '1-1（普通科）',
      '1-1（商業科）',
      'A組（1年）',
      'A組（2年）',
    ]);
    expect([...labels.rooms.values()]).toEqual(['第1教室（通常教室）', '第1教室（特別教室）']);
  });
});

describe('sameNameWarning', () => {
  const teachers = [
    { id: 't1', name: '山田' },
    { id: 't2', name: '佐藤' },
  ];
  it.each<[string, string, string | null, boolean]>([
    ['a new record with a taken name', ' 山田', null, true],
    ['the record itself keeps its name', '山田', 't1', false],
    ['another record renamed to a taken name', '山田', 't2', true],
    ['a free name', '鈴木', null, false],
    ['an empty name', '  ', null, false],
  ])('%s', (_, name, ownId, warned) => {
    const text = sameNameWarning('教員', name, teachers, ownId);
    expect(text !== null).toBe(warned);
    if (warned) expect(text).toContain('同じ名前の教員が、ほかに 1 つあります。このまま保存できます。');
  });
});
