import { describe, expect, it } from 'vitest';
import type { PeriodsPerDay, Teacher } from '../store/types';
import {
  emptyTeacherForm,
  limitChoices,
  pastedTeachers,
  pastedTeachersCaption,
  teacherFormFrom,
  teacherFromForm,
  teachersFromPaste,
  teacherSubjectLine,
} from './teachers';

const registered: Teacher = {
  id: 't1',
  name: '山田 太郎',
  subject: '数学',
  subjectIds: [],
  unavailableSlots: [],
  maxConsecutiveLessons: 3,
  homeroomClassId: 'c1',
  committee: '教務部長',
  yearsOfService: 5,
};

describe('pasting a list of teachers', () => {
  const text = '山田 太郎\t数学\r\n佐藤 花子,英語\r\n\r\n  鈴木 一郎  \n佐藤 花子\n,国語\n';

  it('reads names and subjects, skips lines without a name, and marks registered names', () => {
    const rows = pastedTeachers(text, [registered]);
    expect(rows.map((r) => [r.name, r.subject, r.isNew])).toEqual([
      ['山田 太郎', '数学', false],
      ['佐藤 花子', '英語', true],
      ['鈴木 一郎', '', true],
      ['佐藤 花子', '', true],
    ]);
    expect(pastedTeachersCaption(rows)).toBe('プレビュー (4件、うち新規 3件)');
  });

  it('adds one teacher per new line, repeated names included', () => {
    let n = 0;
    const added = teachersFromPaste(pastedTeachers(text, [registered]), () => `t${++n}`);
    expect(added).toEqual([
      {
        id: 't1',
        name: '佐藤 花子',
        subject: '英語',
        subjectIds: [],
        unavailableSlots: [],
        maxConsecutiveLessons: 3,
      },
      { id: 't2', name: '鈴木 一郎', subjectIds: [], unavailableSlots: [], maxConsecutiveLessons: 3 },
      { id: 't3', name: '佐藤 花子', subjectIds: [], unavailableSlots: [], maxConsecutiveLessons: 3 },
    ]);
  });
});

describe('the teacher form', () => {
  it('removes optional fields that were cleared, and keeps what the form does not show', () => {
    const form = {
      ...teacherFormFrom(registered),
      subject: ' ',
      homeroomClassId: '',
      committee: '',
      years: '',
    };
    const { teacher } = teacherFromForm(form, { ...registered, extra: 1 } as Teacher);
    expect(teacher).toEqual({
      id: 't1',
      name: '山田 太郎',
      subjectIds: [],
      unavailableSlots: [],
      maxConsecutiveLessons: 3,
      extra: 1,
    });
  });

  it.each([
    ['７', 7, undefined],
    ['0', undefined, '年次は 1 以上の整数で入れてください。'],
    ['2.5', undefined, '年次は 1 以上の整数で入れてください。'],
  ])('years %j', (years, stored, error) => {
    const reading = teacherFromForm({ ...emptyTeacherForm(), name: '乙', years }, { id: 't2' });
    expect(reading.teacher?.yearsOfService).toBe(stored);
    expect(reading.error).toBe(error);
  });

  it('needs a name', () => {
    expect(teacherFromForm({ ...emptyTeacherForm(), name: '  ' }, { id: 't2' }).error).toBe(
      '氏名を入れてください。',
    );
  });

  it('offers run limits from 3 to the longest day, and the teacher’s own value', () => {
    const week: PeriodsPerDay = { mon: 6, tue: 6, wed: 5, thu: 6, fri: 6, sat: 0, sun: 0 };
    expect(limitChoices(week)).toEqual([3, 4, 5, 6]);
    expect(limitChoices({ ...week, mon: 2, tue: 2, wed: 2, thu: 2, fri: 2 })).toEqual([3]);
    expect(limitChoices(week, 8)).toEqual([3, 4, 5, 6, 8]);
  });

  it('says what a teacher teaches: the text, else the linked short names, else none', () => {
    const subjects = [{ id: 's1', shortName: '数I' }] as never[];
    expect(teacherSubjectLine(registered, subjects)).toBe('数学');
    expect(
      teacherSubjectLine({ ...registered, subject: undefined, subjectIds: ['s1', 'gone'] }, subjects),
    ).toBe('数I, 不明');
    expect(teacherSubjectLine({ ...registered, subject: undefined }, subjects)).toBe('担当教科なし');
  });
});
