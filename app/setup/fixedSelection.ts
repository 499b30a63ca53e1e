// Selecting lessons on the fixed-lessons page: the filters and their choices,
// the listed lessons, and a selection that always holds whole link groups.

import { assignmentRooms, isLongRun, patternText, sessionPattern } from '../board/lessons';
import { indexProject, type Project, type ProjectIndex } from '../evaluation/project';
import type { Assignment, SchoolClass, Subject, Teacher } from '../store/types';
import { compareJaNumeric } from '../text/japaneseOrder';
import { linkGroupOf } from '../school/linkGroups';
import { sortedClasses } from '../school/classOrder';

export interface FixedFilters {
  category: string;
  subjectId: string;
  /** A grade as text; '' = all. */
  grade: string;
  classId: string;
  teacherId: string;
}

export const NO_FILTERS: FixedFilters = {
  category: '',
  subjectId: '',
  grade: '',
  classId: '',
  teacherId: '',
};

export function hasFilter(filters: FixedFilters): boolean {
  return Object.values(filters).some((v) => v !== '');
}

export interface FilterChoices {
  categories: string[];
  subjects: Subject[];
  grades: number[];
  classes: SchoolClass[];
  teachers: Teacher[];
}

/** What each filter offers: only what lessons use, subjects within the chosen category. */
export function filterChoices(project: Project, filters: FixedFilters): FilterChoices {
  const used = new Set(project.assignments.map((a) => a.subjectId));
  const taught = project.subjects.filter((s) => used.has(s.id));
  const teaching = new Set(project.assignments.flatMap((a) => a.teacherIds));
  return {
    categories: [...new Set(taught.map((s) => s.category))],
    subjects: taught.filter((s) => !filters.category || s.category === filters.category),
    grades: [...new Set(project.classes.map((c) => c.grade))].sort((a, b) => a - b),
    classes: sortedClasses(project.classes),
    teachers: project.teachers
      .filter((t) => teaching.has(t.id))
      .sort((a, b) => compareJaNumeric(a.name, b.name)),
  };
}

/** The filters after the category changed: a subject outside it is cleared. */
export function withCategory(project: Project, filters: FixedFilters, category: string): FixedFilters {
  const subject = project.subjects.find((s) => s.id === filters.subjectId);
  const keep = !category || subject?.category === category;
  return { ...filters, category, subjectId: keep ? filters.subjectId : '' };
}

/** The lessons shown: by their first class, then subject order, then id; filtered by every set filter. */
export function listedLessons(project: Project, filters: FixedFilters): Assignment[] {
  const index = indexProject(project);
  const classRank = new Map(sortedClasses(project.classes).map((c, i) => [c.id, i]));
  const subjectRank = new Map(project.subjects.map((s, i) => [s.id, i]));
  const rank = (map: Map<string, number>, id: string | undefined) =>
    id === undefined ? Infinity : (map.get(id) ?? map.size);
  const grade = filters.grade === '' ? null : Number(filters.grade);
  return project.assignments
    .filter((a) => {
      const subject = index.subjects.get(a.subjectId);
      if (filters.category && subject?.category !== filters.category) return false;
      if (filters.subjectId && a.subjectId !== filters.subjectId) return false;
      if (grade !== null && !a.classIds.some((id) => index.classes.get(id)?.grade === grade)) return false;
      if (filters.classId && !a.classIds.includes(filters.classId)) return false;
      if (filters.teacherId && !a.teacherIds.includes(filters.teacherId)) return false;
      return true;
    })
    .sort(
      (a, b) =>
        rank(classRank, a.classIds[0]) - rank(classRank, b.classIds[0]) ||
        rank(subjectRank, a.subjectId) - rank(subjectRank, b.subjectId) ||
        (a.id < b.id ? -1 : a.id > b.id ? 1 : 0),
    );
}

/** 青木・石田 ／ 1-1教室 ／ 2コマ続き 1回 ＋ 1コマ 1回 ／ 同時に動かす授業（組ごと選ばれます） */
export function lessonMeta(index: ProjectIndex, a: Assignment): string {
  const teachers = a.teacherIds.map((id) => index.teachers.get(id)?.name ?? '?');
  const rooms = assignmentRooms(a).map((id) => index.rooms.get(id)?.name ?? '?');
  return [
    teachers.length ? teachers.join('・') : '担当なし',
    rooms.length ? rooms.join('・') : '教室なし',
    ...(isLongRun(a) ? [patternText(sessionPattern(a))] : []),
    ...(linkGroupOf(a) !== undefined ? ['同時に動かす授業（組ごと選ばれます）'] : []),
  ].join(' ／ ');
}

/** The ids with every lesson of their link groups. */
export function withLinkGroups(assignments: readonly Assignment[], ids: Iterable<string>): Set<string> {
  const chosen = new Set(ids);
  const groups = new Set(assignments.filter((a) => chosen.has(a.id)).map(linkGroupOf));
  for (const a of assignments) {
    const group = linkGroupOf(a);
    if (group !== undefined && groups.has(group)) chosen.add(a.id);
  }
  return chosen;
}

/** The selection with a lesson ticked or cleared, together with its link group. */
export function toggledSelection(
  assignments: readonly Assignment[],
  selected: ReadonlySet<string>,
  id: string,
  on: boolean,
): Set<string> {
  const group = withLinkGroups(assignments, [id]);
  const next = new Set(selected);
  for (const member of group) {
    if (on) next.add(member);
    else next.delete(member);
  }
  return next;
}
