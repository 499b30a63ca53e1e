import { describe, expect, it } from 'vitest';
import type { Teacher } from '../store/types';
import {
  choosePlaceholderTeacher,
  isPlaceholderTeacher,
  newPlaceholderTeacher,
  placeholderLoadCap,
  placeholderName,
} from './placeholderTeachers';

function teacher(id: string, name: string, subject?: string): Teacher {
  return { id, name, subject, subjectIds: [], unavailableSlots: [], maxConsecutiveLessons: 3 };
}

describe('placeholder teachers', () => {
  it.each([
    ['数学2', '数学', true],
    ['数学12', '数学', true],
    ['担任1', '担任', true],
    ['数学', '数学', false],
    ['数学A', '数学', false],
    ['山田', '数学', false],
    ['国語1', '数学', false],
    ['1', '', false],
    ['数学１', '数学', false],
  ])('%s with the label %s is a placeholder: %s', (name, subject, expected) => {
    expect(isPlaceholderTeacher({ name, subject })).toBe(expected);
  });

  it('is never a teacher without a subject label', () => {
    expect(isPlaceholderTeacher({ name: '2', subject: undefined })).toBe(false);
  });

  it('takes the smallest number no teacher uses, whatever the other teachers teach', () => {
    const teachers = [
      teacher('a', '国語1', '国語'),
      teacher('b', '国語3', '国語'),
      teacher('c', '国語2', '英語'),
    ];
    expect(placeholderName('国語', teachers)).toBe('国語4');
    expect(placeholderName('数学', teachers)).toBe('数学1');
    const made = newPlaceholderTeacher('国語', ['subject-1'], teachers.slice(0, 2));
    expect(made).toMatchObject({
      name: '国語2',
      subject: '国語',
      subjectIds: ['subject-1'],
      unavailableSlots: [],
      maxConsecutiveLessons: 3,
    });
    expect(made.id).toMatch(/^teacher-/);
  });

  describe('choosing one for a lesson', () => {
    const staff = [
      teacher('k1', '国語1', '国語'),
      teacher('k2', '国語2', '国語'),
      teacher('m1', '数学1', '数学'),
      teacher('named', '山田', '国語'),
    ];
    const loads = new Map([
      ['k1', 10],
      ['k2', 6],
      ['m1', 2],
      ['named', 0],
    ]);

    it('takes the least loaded placeholder of the category, never a named teacher', () => {
      expect(
        choosePlaceholderTeacher(staff, { category: '国語', loads, weeklyPeriods: 2, allowNew: false }),
      ).toMatchObject({ id: 'k2' });
    });

    it('passes over excluded teachers, and takes any category when asked', () => {
      const excluded = new Set(['k2']);
      expect(
        choosePlaceholderTeacher(staff, {
          category: '国語',
          excluded,
          loads,
          weeklyPeriods: 2,
          allowNew: false,
        }),
      ).toMatchObject({ id: 'k1' });
      expect(
        choosePlaceholderTeacher(staff, {
          category: '国語',
          anyCategory: true,
          excluded,
          loads,
          weeklyPeriods: 2,
          allowNew: false,
        }),
      ).toMatchObject({ id: 'm1' });
    });

    it('asks for a new one when none is left or the load cap would be passed, only where allowed', () => {
      const all = new Set(['k1', 'k2']);
      expect(
        choosePlaceholderTeacher(staff, {
          category: '国語',
          excluded: all,
          loads,
          weeklyPeriods: 2,
          allowNew: false,
        }),
      ).toBeNull();
      expect(
        choosePlaceholderTeacher(staff, {
          category: '国語',
          excluded: all,
          loads,
          weeklyPeriods: 2,
          allowNew: true,
        }),
      ).toBe('new');
      const cap = placeholderLoadCap(loads, 30);
      expect(cap).toBe(10);
      expect(
        choosePlaceholderTeacher(staff, {
          category: '国語',
          loads,
          weeklyPeriods: 4,
          allowNew: true,
          loadCap: cap,
        })?.valueOf(),
      ).toMatchObject({ id: 'k2' });
      expect(
        choosePlaceholderTeacher(staff, {
          category: '国語',
          loads,
          weeklyPeriods: 5,
          allowNew: true,
          loadCap: cap,
        }),
      ).toBe('new');
    });

    it('caps at the week when nobody had a load', () => {
      expect(placeholderLoadCap(new Map(), 30)).toBe(30);
    });
  });
});
