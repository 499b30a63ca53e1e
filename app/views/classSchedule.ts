// Each class's week: per slot the lessons the class takes there.

import { indexProject, type Project } from '../evaluation/project';
import { assignmentRooms } from '../store/assignmentRooms';
import type { TimetableCell } from '../store/types';
import { lessonsBySlot } from './placedLessons';
import { mergeNames, roomNames, subjectShortName, teacherNames } from './names';

export interface ClassLesson {
  assignmentId: string;
  subject: string;
  teachers: string[];
  room: string;
}

export interface ClassCell {
  subject: string;
  teachers: string[];
  room: string;
  /** Tooltip of a cell of several lessons; empty for one lesson. */
  detail: string;
  lessons: ClassLesson[];
}

export interface ClassScheduleRow {
  classId: string;
  label: string;
  /** slot key → cell; slots without lessons have none. */
  cells: Map<string, ClassCell>;
}

export function classSchedules(project: Project, timetable: readonly TimetableCell[]): ClassScheduleRow[] {
  const index = indexProject(project);
  const bySlot = lessonsBySlot(index, timetable);
  return project.classes.map((schoolClass) => {
    const cells = new Map<string, ClassCell>();
    for (const [key, assignments] of bySlot) {
      const lessons = assignments
        .filter((a) => a.classIds.includes(schoolClass.id))
        .map((a): ClassLesson => ({
          assignmentId: a.id,
          subject: subjectShortName(index, a.subjectId),
          teachers: teacherNames(index, a.teacherIds),
          room: roomNames(index, assignmentRooms(a)).join('・'),
        }));
      if (lessons.length > 0) cells.set(key, classCell(lessons));
    }
    return { classId: schoolClass.id, label: schoolClass.label, cells };
  });
}

function classCell(lessons: ClassLesson[]): ClassCell {
  if (lessons.length === 1) {
    const [lesson] = lessons as [ClassLesson];
    return { subject: lesson.subject, teachers: lesson.teachers, room: lesson.room, detail: '', lessons };
  }
  const each = lessons.map((lesson) => {
    const parts = [lesson.teachers.join('・'), lesson.room].filter((part) => part !== '');
    return parts.length > 0 ? `${lesson.subject}（${parts.join('、')}）` : lesson.subject;
  });
  return {
    subject: mergeNames(lessons.map((lesson) => lesson.subject)),
    teachers: [mergeNames(lessons.flatMap((lesson) => lesson.teachers))],
    room: mergeNames(lessons.map((lesson) => lesson.room)),
    detail: `このコマの授業（${lessons.length}つ）: ${each.join('、')}`,
    lessons,
  };
}
