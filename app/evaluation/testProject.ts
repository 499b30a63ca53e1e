// Tiny projects for the evaluation and solve tests: two classes, three
// subjects, three teachers, two rooms, a five-period Monday to Wednesday.

import { newProject } from '../store/defaults';
import type { Assignment, DayKey, NormalizedStore, TimetableCell } from '../store/types';

export function lesson(id: string, extra: Partial<Assignment> = {}): Assignment {
  return {
    id,
    classIds: ['c1'],
    subjectId: 'math',
    teacherIds: ['t1'],
    roomId: '',
    weeklyPeriods: 1,
    fixedSlots: [],
    avoidSameDay: false,
    ...extra,
  };
}

export function cell(assignmentId: string, day: DayKey, period: number): TimetableCell {
  return { assignmentId, slot: { day, period } };
}

/** Cells of one lesson: cells('a', 'mon', 1, 2) → a at mon 1 and mon 2. */
export function cells(assignmentId: string, day: DayKey, ...periods: number[]): TimetableCell[] {
  return periods.map((p) => cell(assignmentId, day, p));
}

export function tinyProject(extra: Partial<NormalizedStore> = {}): NormalizedStore {
  const base = newProject();
  return {
    ...base,
    settings: {
      ...base.settings,
      schoolName: '小さな高校',
      periodsPerDay: { mon: 5, tue: 5, wed: 5, thu: 0, fri: 0, sat: 0, sun: 0 },
    },
    classes: [
      { id: 'c1', grade: 1, classNum: 1, label: '1-1' },
      { id: 'c2', grade: 1, classNum: 2, label: '1-2' },
    ],
    subjects: [
      { id: 'math', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false },
      { id: 'jp', category: '国語', name: '国語', shortName: '国語', requiresSpecialRoom: false },
      { id: 'pe', category: '保健体育', name: '体育', shortName: '体育', requiresSpecialRoom: true },
    ],
    teachers: [
      {
        id: 't1',
        name: '青木',
        subjectIds: [],
        unavailableSlots: [{ day: 'tue', period: 1 }],
        maxConsecutiveLessons: 3,
      },
      { id: 't2', name: '石田', subjectIds: [], unavailableSlots: [], maxConsecutiveLessons: 3 },
      { id: 't3', name: '上野', subjectIds: [], unavailableSlots: [], maxConsecutiveLessons: 3 },
    ],
    rooms: [
      { id: 'r1', name: '1-1教室', type: 'normal' },
      { id: 'gym', name: '体育館', type: 'special' },
    ],
    ...extra,
  };
}
