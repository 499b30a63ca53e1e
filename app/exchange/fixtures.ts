// A small school used by the exchange tests.

import { newProject } from '../store/defaults';
import type { Assignment, NormalizedStore, TimeSlot } from '../store/types';

export const slot = (day: TimeSlot['day'], period: number): TimeSlot => ({ day, period });

export function assignmentOf(id: string, extra: Partial<Assignment> = {}): Assignment {
  return {
    id,
    classIds: ['c1'],
    subjectId: 's1',
    teacherIds: ['t1'],
    roomId: 'r1',
    weeklyPeriods: 1,
    fixedSlots: [],
    avoidSameDay: false,
    ...extra,
  };
}

export function smallSchool(): NormalizedStore {
  const project = newProject();
  return {
    ...project,
    settings: {
      ...project.settings,
      schoolName: '東高校',
      periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 5, sat: 0, sun: 0 },
      subjectGroups: [{ id: 'g1', name: '理数', subjectIds: ['s1'], categories: ['理科'] }],
      adjacencyRules: [
        { id: 'adj1', kind: 'avoid', firstGroupId: 'g1', secondGroupId: 'g1', ordered: false },
      ],
    },
    classes: [
      { id: 'c1', grade: 1, classNum: 1, label: '1-1', courseProgramId: 'p1' },
      { id: 'c2', grade: 1, classNum: 2, label: '1-2', courseProgramId: 'p1' },
    ],
    subjects: [
      { id: 's1', category: '数学', name: '数学I', shortName: '数I', requiresSpecialRoom: false },
      {
        id: 's2',
        category: '保健体育',
        name: '体育',
        shortName: '体育',
        requiresSpecialRoom: true,
        defaultRoomId: 'r3',
      },
    ],
    teachers: [
      {
        id: 't1',
        name: '青木 和也',
        subject: '数学',
        subjectIds: ['s1'],
        unavailableSlots: [slot('mon', 1), slot('mon', 1), slot('sat', 1), slot('fri', 6)],
        maxConsecutiveLessons: 2,
        homeroomClassId: 'c1',
        committee: '教務',
        yearsOfService: 12,
      },
      { id: 't2', name: '石田 由紀', subjectIds: ['s2'], unavailableSlots: [], maxConsecutiveLessons: 3 },
    ],
    rooms: [
      { id: 'r1', name: '1-1教室', type: 'normal' },
      { id: 'r2', name: '1-2教室', type: 'normal' },
      { id: 'r3', name: '体育館', type: 'special' },
    ],
    assignments: [
      assignmentOf('a1', {
        weeklyPeriods: 3,
        fixedSlots: [slot('mon', 2)],
        avoidSameDay: true,
        sessionLengths: [2, 1],
      }),
      assignmentOf('a2', {
        classIds: ['c1'],
        subjectId: 's2',
        teacherIds: ['t2'],
        roomId: 'r3',
        weeklyPeriods: 2,
        linkGroup: '組1',
      }),
      assignmentOf('a3', {
        classIds: ['c2'],
        subjectId: 's2',
        teacherIds: ['t2', 't1'],
        roomId: 'r3',
        roomIds: ['r3', 'r2'],
        weeklyPeriods: 2,
        linkGroup: '組1',
      }),
    ],
    timetable: [
      { assignmentId: 'a1', slot: slot('mon', 2) },
      { assignmentId: 'a1', slot: slot('mon', 3) },
      { assignmentId: 'a2', slot: slot('tue', 1) },
      { assignmentId: 'a3', slot: slot('tue', 1) },
      { assignmentId: 'a2', slot: slot('wed', 4) },
      { assignmentId: 'a3', slot: slot('thu', 4) },
    ],
    coursePrograms: [{ id: 'p1', name: '普通科（1年）', subjectHours: { s1: 3, s2: 2 } }],
  };
}
