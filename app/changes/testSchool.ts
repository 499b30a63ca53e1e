// A small school for the tests: two classes, Monday to Wednesday with five
// periods, a joint lesson of both classes and two linked lessons of 1-1.
//
//        1-1                         1-2
//  mon   1 数I 青木  2 国語 石田      1 英 上野  2 数I 青木  3 国語 石田
//        3 英 上野   4 数I 青木       4 英 上野  5 LHR 木村
//  tue   1 体育 江藤 (1-1・1-2 合同, 体育館)
//        2 選A 太田 + 選B 加藤 (組1)  2 国語 石田
//        3 数I 青木  4 国語 石田      3 英 上野  4 数I 青木
//        5 英 上野
//  wed   1 英 上野   2 国語 石田

import { lesson, cells, tinyProject } from '../evaluation/testProject';
import type { NormalizedStore, TimetableCell } from '../store/types';
import { emptyChangesDocument } from './normalize';
import type { Absence, Change, ChangesDocument } from './types';

export const MON = '2025-04-07';
export const TUE = '2025-04-08';
export const WED = '2025-04-09';

export function testSchool(): NormalizedStore {
  const base = tinyProject();
  return {
    ...base,
    settings: { ...base.settings, periodsPerDay: { mon: 5, tue: 5, wed: 5, thu: 0, fri: 0, sat: 0, sun: 0 } },
    subjects: [
      { id: 'math', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false },
      { id: 'mathA', category: '数学', name: '数学A', shortName: '数A', requiresSpecialRoom: false },
      { id: 'jp', category: '国語', name: '国語', shortName: '国語', requiresSpecialRoom: false },
      { id: 'en', category: '外国語', name: '英語', shortName: '英', requiresSpecialRoom: false },
      { id: 'pe', category: '保健体育', name: '体育', shortName: '体育', requiresSpecialRoom: true },
      { id: 'elA', category: '選択', name: '選択A', shortName: '選A', requiresSpecialRoom: false },
      { id: 'elB', category: '選択', name: '選択B', shortName: '選B', requiresSpecialRoom: false },
      { id: 'lhr', category: '特別活動', name: 'LHR', shortName: 'LHR', requiresSpecialRoom: false },
    ],
    teachers: [
      { id: 't1', name: '青木', subjectIds: ['math'], unavailableSlots: [], maxConsecutiveLessons: 3 },
      { id: 't2', name: '石田', subjectIds: ['jp'], unavailableSlots: [], maxConsecutiveLessons: 3 },
      { id: 't3', name: '上野', subjectIds: ['en'], unavailableSlots: [], maxConsecutiveLessons: 3 },
      { id: 't4', name: '江藤', subjectIds: ['math', 'pe'], unavailableSlots: [], maxConsecutiveLessons: 3 },
      { id: 't5', name: '太田', subjectIds: ['mathA'], unavailableSlots: [], maxConsecutiveLessons: 3 },
      {
        id: 't6',
        name: '加藤',
        subjectIds: [],
        unavailableSlots: [{ day: 'mon', period: 1 }],
        maxConsecutiveLessons: 3,
      },
      { id: 't7', name: '木村', subjectIds: ['math'], unavailableSlots: [], maxConsecutiveLessons: 3 },
    ],
    assignments: [
      lesson('m1', { classIds: ['c1'], subjectId: 'math', teacherIds: ['t1'], weeklyPeriods: 3 }),
      lesson('j1', { classIds: ['c1'], subjectId: 'jp', teacherIds: ['t2'], weeklyPeriods: 3 }),
      lesson('e1', { classIds: ['c1'], subjectId: 'en', teacherIds: ['t3'], weeklyPeriods: 3 }),
      lesson('m2', { classIds: ['c2'], subjectId: 'math', teacherIds: ['t1'], weeklyPeriods: 2 }),
      lesson('j2', { classIds: ['c2'], subjectId: 'jp', teacherIds: ['t2'], weeklyPeriods: 2 }),
      lesson('e2', { classIds: ['c2'], subjectId: 'en', teacherIds: ['t3'], weeklyPeriods: 3 }),
      lesson('pe', { classIds: ['c1', 'c2'], subjectId: 'pe', teacherIds: ['t4'], roomId: 'gym' }),
      lesson('elA', { classIds: ['c1'], subjectId: 'elA', teacherIds: ['t5'], linkGroup: '組1' }),
      lesson('elB', { classIds: ['c1'], subjectId: 'elB', teacherIds: ['t6'], linkGroup: '組1' }),
      lesson('h2', { classIds: ['c2'], subjectId: 'lhr', teacherIds: ['t7'] }),
    ],
    timetable: testTimetable(),
  };
}

export function testTimetable(): TimetableCell[] {
  return [
    ...cells('m1', 'mon', 1, 4),
    ...cells('j1', 'mon', 2),
    ...cells('e1', 'mon', 3),
    ...cells('e2', 'mon', 1, 4),
    ...cells('m2', 'mon', 2),
    ...cells('j2', 'mon', 3),
    ...cells('h2', 'mon', 5),
    ...cells('pe', 'tue', 1),
    ...cells('elA', 'tue', 2),
    ...cells('elB', 'tue', 2),
    ...cells('j2', 'tue', 2),
    ...cells('m1', 'tue', 3),
    ...cells('j1', 'tue', 4),
    ...cells('e1', 'tue', 5),
    ...cells('e2', 'tue', 3),
    ...cells('m2', 'tue', 4),
    ...cells('e1', 'wed', 1),
    ...cells('j1', 'wed', 2),
  ];
}

export function absence(teacherId: string, date: string, periods: number[] = []): Absence {
  return { id: `absence-${teacherId}-${date}`, teacherId, date, periods, reason: '出張', note: '' };
}

let changeCount = 0;

/** A change of 1-1's 数I unless told otherwise, with a fresh id. */
export function change(fields: Partial<Change> & Pick<Change, 'date' | 'period' | 'kind'>): Change {
  changeCount += 1;
  return {
    id: `change-${changeCount}`,
    assignmentId: 'm1',
    teacherIds: [],
    roomIds: [],
    toDate: null,
    toPeriod: null,
    note: '',
    ...fields,
  };
}

export function documentWith(extra: Partial<ChangesDocument> = {}): ChangesDocument {
  return { ...emptyChangesDocument(), ...extra };
}
