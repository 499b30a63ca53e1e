// Each teacher's week: per slot the subject and the classes taught there.

import { indexProject, type Project } from '../evaluation/project';
import type { TimetableCell } from '../store/types';
import { classLabels, subjectShortName, UNKNOWN } from './names';
import { lessonsBySlot } from './placedLessons';

export interface TeacherCell {
  /** The first lesson's subject short name. */
  subject: string;
  /** The class labels of all lessons at the slot, each lesson's sorted, in lesson order. */
  classLabels: string[];
}

export interface TeacherScheduleRow {
  teacherId: string;
  name: string;
  cells: Map<string, TeacherCell>;
  /** Slots taught. */
  totalPeriods: number;
  /** Weekly periods of the teacher's assignments. */
  requiredPeriods: number;
  /** Short names of the teacher's subjects joined by "・"; "—" when none. */
  subjects: string;
  committee: string;
  homeroom: string;
  yearsOfService: string;
}

export function teacherSchedules(
  project: Project,
  timetable: readonly TimetableCell[],
): TeacherScheduleRow[] {
  const index = indexProject(project);
  const bySlot = lessonsBySlot(index, timetable);
  return project.teachers.map((teacher) => {
    const cells = new Map<string, TeacherCell>();
    for (const [key, assignments] of bySlot) {
      const lessons = assignments.filter((a) => a.teacherIds.includes(teacher.id));
      if (lessons.length === 0) continue;
      cells.set(key, {
        subject: subjectShortName(index, lessons[0]!.subjectId),
        classLabels: lessons.flatMap((a) => classLabels(index, a.classIds)),
      });
    }
    const requiredPeriods = project.assignments
      .filter((a) => a.teacherIds.includes(teacher.id))
      .reduce((sum, a) => sum + (Number(a.weeklyPeriods) || 0), 0);
    const subjectIds = Array.isArray(teacher.subjectIds) ? teacher.subjectIds : [];
    return {
      teacherId: teacher.id,
      name: teacher.name,
      cells,
      totalPeriods: cells.size,
      requiredPeriods,
      subjects: subjectIds.length > 0 ? subjectIds.map((id) => subjectShortName(index, id)).join('・') : '—',
      committee: teacher.committee ?? '',
      homeroom: teacher.homeroomClassId ? (index.classes.get(teacher.homeroomClassId)?.label ?? UNKNOWN) : '',
      yearsOfService:
        typeof teacher.yearsOfService === 'number' && Number.isFinite(teacher.yearsOfService)
          ? String(teacher.yearsOfService)
          : '',
    };
  });
}

/** The "残" column: required minus placed, empty when they match. */
export function remainingText(row: Pick<TeacherScheduleRow, 'requiredPeriods' | 'totalPeriods'>): string {
  const rest = row.requiredPeriods - row.totalPeriods;
  return rest === 0 ? '' : String(rest);
}
