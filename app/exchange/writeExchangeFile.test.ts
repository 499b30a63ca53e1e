import { describe, expect, it, vi } from 'vitest';
import { assignmentOf, slot, smallSchool } from './fixtures';
import { buildExchangeFile, exchangeFileName, exportExchangeFile, type SaveFile } from './writeExchangeFile';

const now = new Date(2026, 3, 1, 9, 30, 0);

describe('buildExchangeFile', () => {
  it('writes the neutral part of the project in order', () => {
    const school = smallSchool();
    const file = buildExchangeFile(school, now, {});
    expect(Object.keys(file)).toEqual([
      'format',
      'version',
      'name',
      'exportedAt',
      'exportedBy',
      'days',
      'teachers',
      'classes',
      'rooms',
      'subjects',
      'lessons',
      'blocks',
      'extensions',
    ]);
    expect(file).toMatchObject({
      format: 'timetable-exchange',
      version: 1,
      name: '東高校',
      exportedAt: now.toISOString(),
      exportedBy: 'zorvan',
    });
    expect(file.days).toEqual([
      { id: 'mon', label: '月', periods: 6 },
      { id: 'tue', label: '火', periods: 6 },
      { id: 'wed', label: '水', periods: 6 },
      { id: 'thu', label: '木', periods: 6 },
      { id: 'fri', label: '金', periods: 5 },
    ]);
    expect(file.teachers).toEqual([
      { id: 't1', name: '青木 和也' },
      { id: 't2', name: '石田 由紀' },
    ]);
    expect(file.classes[1]).toEqual({ id: 'c2', grade: 1, code: '2', label: '1-2' });
    expect(file.rooms[2]).toEqual({ id: 'r3', name: '体育館' });
    expect(file.subjects[0]).toEqual({ id: 's1', name: '数学I', shortName: '数I', group: '数学' });
  });

  it('links lessons of one group only where they share a slot', () => {
    const file = buildExchangeFile(smallSchool(), now, {});
    expect(file.lessons).toEqual([
      {
        id: 'lesson-1',
        day: 'mon',
        period: 2,
        subjectId: 's1',
        teacherIds: ['t1'],
        classIds: ['c1'],
        roomIds: ['r1'],
        linkId: null,
      },
      {
        id: 'lesson-2',
        day: 'mon',
        period: 3,
        subjectId: 's1',
        teacherIds: ['t1'],
        classIds: ['c1'],
        roomIds: ['r1'],
        linkId: null,
      },
      {
        id: 'lesson-3',
        day: 'tue',
        period: 1,
        subjectId: 's2',
        teacherIds: ['t2'],
        classIds: ['c1'],
        roomIds: ['r3'],
        linkId: '組1@tue-1',
      },
      {
        id: 'lesson-4',
        day: 'tue',
        period: 1,
        subjectId: 's2',
        teacherIds: ['t2', 't1'],
        classIds: ['c2'],
        roomIds: ['r3', 'r2'],
        linkId: '組1@tue-1',
      },
      {
        id: 'lesson-5',
        day: 'wed',
        period: 4,
        subjectId: 's2',
        teacherIds: ['t2'],
        classIds: ['c1'],
        roomIds: ['r3'],
        linkId: null,
      },
      {
        id: 'lesson-6',
        day: 'thu',
        period: 4,
        subjectId: 's2',
        teacherIds: ['t2', 't1'],
        classIds: ['c2'],
        roomIds: ['r3', 'r2'],
        linkId: null,
      },
    ]);
  });

  it('leaves out unused days, out-of-range cells and deleted records, closing the numbering', () => {
    const school = smallSchool();
    school.assignments.push(
      assignmentOf('a4', {
        subjectId: 'gone',
        teacherIds: ['t1', 'gone', 't1'],
        classIds: ['gone', 'c2'],
        roomId: '',
        roomIds: ['gone', 'r2', 'r2'],
      }),
    );
    school.timetable = [
      { assignmentId: 'deleted', slot: slot('mon', 1) },
      { assignmentId: 'a1', slot: slot('sat', 1) },
      { assignmentId: 'a1', slot: slot('fri', 6) },
      { assignmentId: 'a1', slot: slot('mon', 1.5) },
      { assignmentId: 'a1', slot: { day: 'someday' as 'mon', period: 1 } },
      { assignmentId: 'a4', slot: slot('fri', 5) },
      { assignmentId: 'a1', slot: slot('mon', 1) },
    ];
    const file = buildExchangeFile(school, now, {});
    expect(file.days.map((d) => d.id)).not.toContain('sat');
    expect(file.lessons).toEqual([
      {
        id: 'lesson-1',
        day: 'fri',
        period: 5,
        subjectId: null,
        teacherIds: ['t1'],
        classIds: ['c2'],
        roomIds: ['r2'],
        linkId: null,
      },
      {
        id: 'lesson-2',
        day: 'mon',
        period: 1,
        subjectId: 's1',
        teacherIds: ['t1'],
        classIds: ['c1'],
        roomIds: ['r1'],
        linkId: null,
      },
    ]);
  });

  it('writes each in-range blocked period once per teacher', () => {
    const file = buildExchangeFile(smallSchool(), now, {});
    expect(file.blocks).toEqual([{ teacherId: 't1', day: 'mon', period: 1 }]);
  });

  it("writes other applications' extensions back before its own record", () => {
    const school = smallSchool();
    const file = buildExchangeFile(school, now, { other: { x: [1] }, zorvan: { stale: true } });
    expect(Object.keys(file.extensions)).toEqual(['other', 'zorvan']);
    expect(file.extensions.other).toEqual({ x: [1] });
    const own = file.extensions.zorvan as { store: Record<string, unknown> };
    expect(Object.keys(own.store)).toEqual([
      'settings',
      'classes',
      'subjects',
      'teachers',
      'rooms',
      'assignments',
      'timetable',
      'coursePrograms',
    ]);
    expect(own.store.assignments).toEqual(school.assignments);
  });
});

describe('exchangeFileName', () => {
  it.each([
    ['サンプル高校', 'サンプル高校-20260401.timetable.json'],
    ['a/b:c. ', 'a_b_c-20260401.timetable.json'],
    ['...', 'timetable-20260401.timetable.json'],
    ['  ', 'timetable-20260401.timetable.json'],
    ['x\\y*z?"<>|\u0001\u007f', 'x_y_z_______-20260401.timetable.json'],
    [' 東 高校 .. . ', '東 高校-20260401.timetable.json'],
  ])('%j gives %j', (name, want) => {
    expect(exchangeFileName(name, now)).toBe(want);
  });

  it('uses the local date', () => {
    expect(exchangeFileName('x', new Date(2025, 0, 9, 23, 59))).toBe('x-20250109.timetable.json');
  });
});

describe('exportExchangeFile', () => {
  it('saves compact JSON under the suggested name and tells the name on success only', async () => {
    const school = { ...smallSchool(), otherExtensions: { other: 1 } };
    const save = vi.fn<SaveFile>(async () => true);
    expect(await exportExchangeFile(school, now, save)).toBe('東高校-20260401.timetable.json');
    const [name, text, type] = save.mock.calls[0]!;
    expect(name).toBe('東高校-20260401.timetable.json');
    expect(type).toBe('application/json');
    expect(text).toBe(JSON.stringify(buildExchangeFile(school, now, { other: 1 })));
    expect(text).not.toContain('\n');

    save.mockResolvedValueOnce(false);
    expect(await exportExchangeFile(school, now, save)).toBeNull();
  });
});
