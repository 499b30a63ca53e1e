// Lessons naming records that are gone: found with what is missing, left out
// of a build, and repaired by removing them or taking the missing names off.
import { describe, expect, it } from 'vitest';
import { storeReducer } from '../store/reducer';
import { sampleProject } from '../store/sampleProject';
import type { Assignment, GenerateForStore, StoreState } from '../store/types';
import { brokenLessons, buildableRecord, repairBrokenLessons } from './missingRecords';
import { cell, lesson, tinyProject } from './testProject';

const project = (assignments: Assignment[]) =>
  tinyProject({ assignments, timetable: assignments.map((a, i) => cell(a.id, 'mon', i + 1)) });

describe('lessons that name a missing record', () => {
  it.each<[string, Partial<Assignment>, string[], string]>([
    ['all records there', { roomId: 'r1' }, [], ''],
    ['no room at all is not a missing room', { roomId: '', roomIds: [] }, [], ''],
    ['a lesson without classes names nothing missing', { classIds: [] }, [], ''],
    [
      'a class of a joint lesson',
      { classIds: ['c1', 'gone'] },
      ['class:gone'],
      '授業「1-1・消した学級 数学I」は、消した学級（gone）を指しています。直すまで、時間割には置きません。',
    ],
    [
      'the subject',
      { subjectId: 'gone' },
      ['subject:gone'],
      '授業「1-1 消した教科」は、消した教科（gone）を指しています。直すまで、時間割には置きません。',
    ],
    [
      'a teacher and a room',
      { teacherIds: ['t1', 'x'], roomId: 'r1', roomIds: ['r1', 'y'] },
      ['teacher:x', 'room:y'],
      '授業「1-1 数学I」は、消した教員（x）、消した教室（y）を指しています。直すまで、時間割には置きません。',
    ],
  ])('%s', (_, extra, missing, message) => {
    const found = brokenLessons(project([lesson('a', extra), lesson('ok')]));
    expect(found.flatMap((b) => b.missing.map((m) => `${m.kind}:${m.id}`))).toEqual(missing);
    expect(found.map((b) => b.message).join('')).toBe(message);
  });
});

describe('a build leaves broken lessons out', () => {
  it('the sample school has none', () => {
    expect(brokenLessons(sampleProject())).toEqual([]);
  });

  it('drops them and their placed periods, and hands back the record itself when none is broken', () => {
    const broken = project([lesson('a', { classIds: ['gone'] }), lesson('ok')]);
    const built = buildableRecord(broken);
    expect(built.assignments.map((a) => a.id)).toEqual(['ok']);
    expect(built.timetable.map((c) => c.assignmentId)).toEqual(['ok']);
    const sound = project([lesson('ok')]);
    expect(buildableRecord(sound)).toBe(sound);
  });

  it('the generator run in the page is not given them', () => {
    let given: string[] = [];
    const generate: GenerateForStore = (store) => {
      given = store.assignments.map((a) => a.id);
      return { timetable: [], warnings: [] };
    };
    const state: StoreState = {
      ...project([lesson('a', { subjectId: 'gone' }), lesson('ok')]),
      generationWarnings: [],
      hydrated: true,
      saveError: null,
    };
    storeReducer(state, { type: 'generateTimetable' }, generate);
    expect(given).toEqual(['ok']);
  });
});

describe('repairing broken lessons', () => {
  it.each<[string, Partial<Assignment>, Partial<Assignment> | null]>([
    ['a missing subject takes the lesson out', { subjectId: 'gone' }, null],
    ['every class missing takes the lesson out', { classIds: ['gone', 'gone2'] }, null],
    ['one missing class of two is taken off', { classIds: ['gone', 'c2'] }, { classIds: ['c2'] }],
    ['a missing teacher is taken off, the lesson stays', { teacherIds: ['x'] }, { teacherIds: [] }],
    ['a missing room is taken off the rooms', { roomId: 'y', roomIds: ['y', 'r1'] }, { roomId: 'r1' }],
  ])('%s', (_, extra, expected) => {
    const before = project([lesson('a', extra), lesson('ok')]);
    const repair = repairBrokenLessons(before);
    const repaired = repair.assignments.find((a) => a.id === 'a');
    if (expected === null) {
      expect(repaired).toBeUndefined();
      expect(repair.timetable.map((c) => c.assignmentId)).toEqual(['ok']);
      expect(repair.removed).toBe(1);
    } else {
      expect(repaired).toMatchObject(expected);
      expect(repair.timetable).toBe(before.timetable);
      expect(repair.repaired).toBe(1);
    }
    expect(brokenLessons({ ...before, ...repair })).toEqual([]);
  });
});
