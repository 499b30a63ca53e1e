// Whether a project holds anything yet: the start page, the top bar and the
// file actions ask this before loading the progress checks.

import type { Store } from '../store/types';

export type ChecklistProject = Pick<
  Store,
  'settings' | 'classes' | 'subjects' | 'teachers' | 'rooms' | 'assignments' | 'timetable' | 'coursePrograms'
>;

/** Any class, teacher, room, subject, assignment, timetable entry or course program. */
export function hasProjectData(project: ChecklistProject): boolean {
  return (
    project.classes.length > 0 ||
    project.teachers.length > 0 ||
    project.rooms.length > 0 ||
    project.subjects.length > 0 ||
    project.assignments.length > 0 ||
    project.timetable.length > 0 ||
    project.coursePrograms.length > 0
  );
}
