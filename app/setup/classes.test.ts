import { describe, expect, it } from 'vitest';
import type { CourseProgram, SchoolClass, Subject } from '../store/types';
import { classHoursText, labelOnLeave, newClasses, withCourseProgram } from './classes';

const cls = (grade: number, classNum: number): SchoolClass => ({
  id: `c${grade}${classNum}`,
  grade,
  classNum,
  label: `${grade}-${classNum}`,
});

describe('adding classes', () => {
  const ids = () => {
    let n = 0;
    return () => `new${++n}`;
  };

  it.each<[string, SchoolClass[], number, number, string[]]>([
    ['into an empty grade', [], 2, 3, ['2-1', '2-2', '2-3']],
    ['after 1-1 and 1-2', [cls(1, 1), cls(1, 2)], 1, 3, ['1-3', '1-4', '1-5']],
    ['into the gaps first', [cls(1, 2), cls(1, 4)], 1, 3, ['1-1', '1-3', '1-5']],
    ['counting only the same grade', [cls(2, 1), cls(2, 2)], 1, 2, ['1-1', '1-2']],
  ])('%s', (_name, existing, grade, count, labels) => {
    const added = newClasses(existing, grade, count, undefined, ids());
    expect(added.map((c) => c.label)).toEqual(labels);
    expect(added.map((c) => c.classNum)).toEqual(labels.map((l) => Number(l.split('-')[1])));
    expect(added.every((c) => c.grade === grade && !('courseProgramId' in c))).toBe(true);
  });

  it('gives the new classes the chosen program and fresh ids', () => {
    const added = newClasses([], 1, 2, 'p1', ids());
    expect(added.map((c) => [c.id, c.courseProgramId])).toEqual([
      ['new1', 'p1'],
      ['new2', 'p1'],
    ]);
  });
});

describe('a class name and its hours', () => {
  it.each([
    ['  1年A組 ', '1年A組'],
    ['', '2-3'],
    ['   ', '2-3'],
  ])('leaving the field with %j keeps %j', (text, label) => {
    expect(labelOnLeave(cls(2, 3), text)).toBe(label);
  });

  it('counts only the subjects that exist, and says when no program is set or it is gone', () => {
    const subjects = [{ id: 's1' }, { id: 's2' }] as Subject[];
    const program: CourseProgram = { id: 'p1', name: '1年', subjectHours: { s1: 3, s2: 2, gone: 4 } };
    const withProgram = { ...cls(1, 1), courseProgramId: 'p1' };
    expect(classHoursText(withProgram, [program], subjects)).toBe('5コマ / 課程表で管理');
    expect(classHoursText(cls(1, 1), [program], subjects)).toBe('課程未設定');
    expect(classHoursText({ ...withProgram, courseProgramId: 'p9' }, [program], subjects)).toBe('課程未設定');
  });

  it('sets and removes a class program without leaving an empty key', () => {
    const [set] = withCourseProgram([cls(1, 1)], 'c11', 'p1');
    expect(set.courseProgramId).toBe('p1');
    expect(withCourseProgram([set], 'c11', '')[0]).toEqual(cls(1, 1));
  });
});
