// Quick assignment: for each subject of a class's course program, the
// teachers of the class's own lesson of that subject, and the lesson stored
// when they change.

import { newId } from '../store/ids';
import type { Assignment, CourseProgram, Room, SchoolClass, Subject } from '../store/types';
import { homeRoomOf } from './homeRooms';

export interface QuickProject {
  classes: readonly SchoolClass[];
  subjects: readonly Subject[];
  rooms: readonly Room[];
  assignments: readonly Assignment[];
  coursePrograms: readonly CourseProgram[];
}

export interface QuickRow {
  subjectId: string;
  /** 数学 / 数学I, or 不明 for a subject that is gone. */
  subjectText: string;
  /** 3コマ */
  hoursText: string;
  teacherIds: string[];
}

export type QuickTable =
  | { kind: 'no-program'; message: string }
  | { kind: 'no-subjects'; message: string }
  | { kind: 'rows'; rows: QuickRow[] };

/** The class's own lesson of a subject: the first with exactly this one class. */
export function quickLesson(
  assignments: readonly Assignment[],
  classId: string,
  subjectId: string,
): Assignment | undefined {
  return assignments.find(
    (a) => a.subjectId === subjectId && a.classIds.length === 1 && a.classIds[0] === classId,
  );
}

export function quickTable(project: QuickProject, classId: string): QuickTable {
  const schoolClass = project.classes.find((c) => c.id === classId);
  const program = project.coursePrograms.find((p) => p.id === schoolClass?.courseProgramId);
  if (!program) return { kind: 'no-program', message: 'このクラスにはカリキュラムが設定されていません。' };
  const entries = Object.entries(program.subjectHours ?? {});
  if (entries.length === 0)
    return { kind: 'no-subjects', message: 'カリキュラムに科目が設定されていません。' };
  return {
    kind: 'rows',
    rows: entries.map(([subjectId, hours]) => {
      const subject = project.subjects.find((s) => s.id === subjectId);
      return {
        subjectId,
        subjectText: subject ? `${subject.category} / ${subject.name}` : '不明',
        hoursText: `${hours}コマ`,
        teacherIds: [...(quickLesson(project.assignments, classId, subjectId)?.teacherIds ?? [])],
      };
    }),
  };
}

function programHours(program: CourseProgram | undefined, subjectId: string): number {
  const hours = program?.subjectHours?.[subjectId];
  return typeof hours === 'number' && Number.isInteger(hours) && hours >= 1 ? hours : 1;
}

/**
 * The assignments after the teachers of a subject were chosen for a class:
 * its own lesson of that subject gets them and the program's hours; without
 * one, a new lesson is made in the class's home room (none when the class
 * has no home room), so that quick assignment never crowds a whole school
 * into one room.
 */
export function quickAssign(
  project: QuickProject,
  classId: string,
  subjectId: string,
  teacherIds: readonly string[],
  makeId: () => string = () => newId('assignment'),
): Assignment[] {
  const schoolClass = project.classes.find((c) => c.id === classId);
  const program = project.coursePrograms.find((p) => p.id === schoolClass?.courseProgramId);
  const fields = {
    classIds: [classId],
    subjectId,
    teacherIds: [...new Set(teacherIds)],
    weeklyPeriods: programHours(program, subjectId),
  };
  const existing = quickLesson(project.assignments, classId, subjectId);
  if (existing) {
    const kept = { fixedSlots: existing.fixedSlots ?? [], avoidSameDay: existing.avoidSameDay ?? true };
    return project.assignments.map((a) => (a === existing ? { ...a, ...fields, ...kept } : a));
  }
  const home = schoolClass ? homeRoomOf(schoolClass, project.rooms, project.assignments) : undefined;
  return [
    ...project.assignments,
    { id: makeId(), ...fields, roomId: home?.id ?? '', fixedSlots: [], avoidSameDay: true },
  ];
}
