// A small school for the rules' tests: five classes of grade 1 (1-1 … 1-3 in
// 普通科, 1-4 and 1-5 in 理数科) and two of grade 2, their home rooms and a
// gym, a few subjects, named teachers and placeholder teachers.

import { newProject } from '../../store/defaults';
import type { Assignment, Teacher, TimetableCell } from '../../store/types';
import type { SubjectRulesInput } from './apply';

export function teacher(id: string, name: string, subject?: string, extra: Partial<Teacher> = {}): Teacher {
  return { id, name, subject, subjectIds: [], unavailableSlots: [], maxConsecutiveLessons: 3, ...extra };
}

export function lesson(
  id: string,
  classIds: string[],
  subjectId: string,
  extra: Partial<Assignment> = {},
): Assignment {
  return {
    id,
    classIds,
    subjectId,
    teacherIds: [],
    roomId: '',
    weeklyPeriods: 2,
    fixedSlots: [],
    avoidSameDay: true,
    ...extra,
  };
}

export function school(assignments: Assignment[], extra: Partial<SubjectRulesInput> = {}): SubjectRulesInput {
  const base = newProject();
  const classes = [1, 2, 3, 4, 5].map((n) => ({
    id: `c${n}`,
    grade: 1,
    classNum: n,
    label: `1-${n}`,
    courseProgramId: n <= 3 ? 'general' : 'science',
  }));
  return {
    settings: base.settings,
    classes: [
      ...classes,
      { id: 'd1', grade: 2, classNum: 1, label: '2-1' },
      { id: 'd2', grade: 2, classNum: 2, label: '2-2' },
    ],
    subjects: [
      { id: 'pe', category: '保健体育', name: '体育', shortName: '体育', requiresSpecialRoom: true },
      { id: 'chem', category: '理科', name: '化学', shortName: '化学', requiresSpecialRoom: false },
      { id: 'bio', category: '理科', name: '生物', shortName: '生物', requiresSpecialRoom: false },
      { id: 'jp', category: '国語', name: '国語', shortName: '国語', requiresSpecialRoom: false },
    ],
    teachers: [
      teacher('t1', '青木', '体育'),
      teacher('t2', '石田', '理科'),
      teacher('t3', '上野', '国語'),
      teacher('p1', '理科1', '理科'),
      teacher('p2', '理科2', '理科'),
    ],
    rooms: [
      ...[1, 2, 3, 4, 5].map((n) => ({ id: `r${n}`, name: `1-${n}教室`, type: 'normal' as const })),
      { id: 'gym', name: '体育館', type: 'special' },
    ],
    assignments,
    timetable: [],
    coursePrograms: [
      { id: 'general', name: '普通科（1年）', subjectHours: {} },
      { id: 'science', name: '理数科（1年）', subjectHours: {} },
    ],
    ...extra,
  };
}

export function at(assignmentId: string, day: TimetableCell['slot']['day'], period: number): TimetableCell {
  return { assignmentId, slot: { day, period } };
}
