// Lookups over a project record shared by the evaluations: records by id and
// the labels that their messages use.

import type { Assignment, Room, SchoolClass, Store, Subject, Teacher } from '../store/types';
import { byId } from '../store/byId';

/** The parts of a project record the evaluations read; the timetable comes separately. */
export type Project = Pick<Store, 'settings' | 'classes' | 'subjects' | 'teachers' | 'rooms' | 'assignments'>;

export interface ProjectIndex {
  project: Project;
  classes: Map<string, SchoolClass>;
  subjects: Map<string, Subject>;
  teachers: Map<string, Teacher>;
  rooms: Map<string, Room>;
  assignments: Map<string, Assignment>;
}

export function indexProject(project: Project): ProjectIndex {
  return {
    project,
    classes: byId(project.classes),
    subjects: byId(project.subjects),
    teachers: byId(project.teachers),
    rooms: byId(project.rooms),
    assignments: byId(project.assignments),
  };
}

/** A class's label; an unknown class shows its id. */
export function classLabel(index: ProjectIndex, classId: string): string {
  return index.classes.get(classId)?.label ?? classId;
}

export function teacherName(index: ProjectIndex, teacherId: string): string {
  return index.teachers.get(teacherId)?.name ?? teacherId;
}

export function roomName(index: ProjectIndex, roomId: string): string {
  return index.rooms.get(roomId)?.name ?? roomId;
}

/** Names of the subjects that exist, in the given order, repeats dropped. */
export function subjectNames(index: ProjectIndex, subjectIds: Iterable<string>): string[] {
  const names: string[] = [];
  for (const id of new Set(subjectIds)) {
    const subject = index.subjects.get(id);
    if (subject) names.push(subject.name);
  }
  return names;
}

/** 1-1・1-2 数学I: the class labels (or クラスなし) and the subject's name (or 授業). */
export function lessonLabel(index: ProjectIndex, assignment: Assignment): string {
  const classes = assignment.classIds.length
    ? assignment.classIds.map((id) => classLabel(index, id)).join('・')
    : 'クラスなし';
  return `${classes} ${index.subjects.get(assignment.subjectId)?.name ?? '授業'}`;
}
