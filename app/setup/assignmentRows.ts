// The assignments as the assignments page lists them: per class, grouped by
// subject category with their tags and the total against the course
// program; per teacher, as a read-only table. References to records that no
// longer exist are shown with fallback labels, never as failures.

import { assignmentRooms, isLongRun, patternText, sessionPattern } from '../board/lessons';
import { indexProject, type Project, type ProjectIndex } from '../evaluation/project';
import { assignmentLabel } from '../solve/labels';
import type { Assignment, CourseProgram } from '../store/types';
import { compareJa } from '../text/japaneseOrder';
import { programTotal } from './programHours';
import { linkPartners } from '../school/linkGroups';
import { isPullout } from '../school/pullouts';

export interface LessonRow {
  assignment: Assignment;
  /** The subject's name, or 教科未設定. */
  name: string;
  /** 3コマ · 青木 / 佐藤 · 1-1教室 */
  line: string;
  tags: string[];
}

export interface CategoryRows {
  /** The category, or カテゴリ未設定. */
  category: string;
  rows: LessonRow[];
}

export function subjectNameOf(index: ProjectIndex, subjectId: string): string {
  return index.subjects.get(subjectId)?.name ?? '教科未設定';
}

/** 青木 / 佐藤; "?" for a teacher that is gone; 担当未設定 without teachers. */
export function teachersText(index: ProjectIndex, teacherIds: readonly string[]): string {
  return teacherIds.length
    ? teacherIds.map((id) => index.teachers.get(id)?.name ?? '?').join(' / ')
    : '担当未設定';
}

/** 1-1教室・理科室; 教室なし without rooms; 教室未設定 for a room that is gone. */
export function roomsText(index: ProjectIndex, a: Assignment): string {
  const rooms = assignmentRooms(a);
  return rooms.length ? rooms.map((id) => index.rooms.get(id)?.name ?? '教室未設定').join('・') : '教室なし';
}

const classLabelOrGone = (index: ProjectIndex, id: string) => index.classes.get(id)?.label ?? '?';

/** The tags of a lesson in the class list: pull-out, joint, runs, same day, linked. */
export function lessonTags(index: ProjectIndex, a: Assignment): string[] {
  const tags: string[] = [];
  if (isPullout(a)) {
    const sources = a.pulloutSources.map((s) => classLabelOrGone(index, s.classId));
    tags.push(
      `取り出し（対象: ${sources.length ? sources.join(', ') : 'なし'}。準備の「取り出し」で直します）`,
    );
  }
  if (a.classIds.length > 1)
    tags.push(`合同: ${a.classIds.map((id) => classLabelOrGone(index, id)).join(', ')}`);
  if (isLongRun(a)) tags.push(`回の切り方: ${patternText(sessionPattern(a))}`);
  if (a.allowSameDay === true) tags.push('同じ日に2回あってよい');
  const others = linkPartners(index.project.assignments, a);
  if (others.length) tags.push(`同時に動かす: ${others.map((b) => assignmentLabel(index, b.id)).join('、')}`);
  return tags;
}

function compareCategoryThenName(index: ProjectIndex) {
  const category = (a: Assignment) => index.subjects.get(a.subjectId)?.category ?? '';
  return (a: Assignment, b: Assignment) => {
    const ca = category(a);
    const cb = category(b);
    // Lessons without a category come last.
    if ((ca === '') !== (cb === '')) return ca === '' ? 1 : -1;
    return (
      compareJa(ca, cb) || compareJa(subjectNameOf(index, a.subjectId), subjectNameOf(index, b.subjectId))
    );
  };
}

/** The class's lessons by subject category, then subject name, a group per category. */
export function classLessonGroups(project: Project, classId: string): CategoryRows[] {
  const index = indexProject(project);
  const lessons = project.assignments
    .filter((a) => a.classIds.includes(classId))
    .sort(compareCategoryThenName(index));
  const groups: CategoryRows[] = [];
  for (const a of lessons) {
    const category = index.subjects.get(a.subjectId)?.category || 'カテゴリ未設定';
    const row: LessonRow = {
      assignment: a,
      name: subjectNameOf(index, a.subjectId),
      line: `${a.weeklyPeriods}コマ · ${teachersText(index, a.teacherIds)} · ${roomsText(index, a)}`,
      tags: lessonTags(index, a),
    };
    const last = groups.at(-1);
    if (last && last.category === category) last.rows.push(row);
    else groups.push({ category, rows: [row] });
  }
  return groups;
}

/** 28 / 30コマ: the class's weekly periods against its course program; ready when equal. */
export function classTotal(
  project: Project,
  programs: readonly CourseProgram[],
  classId: string,
): { text: string; ready: boolean } {
  const sum = project.assignments
    .filter((a) => a.classIds.includes(classId))
    .reduce((n, a) => n + (a.weeklyPeriods || 0), 0);
  const schoolClass = project.classes.find((c) => c.id === classId);
  const program = programs.find((p) => p.id === schoolClass?.courseProgramId);
  const total = program ? programTotal(program, project.subjects) : null;
  return { text: `${sum} / ${total ?? '未設定'}コマ`, ready: total !== null && total === sum };
}

export interface TeacherLessonRow {
  assignment: Assignment;
  classes: string;
  subject: string;
  periods: string;
  rooms: string;
}

/** The teacher's lessons by their first class label, then category and subject name. */
export function teacherLessonRows(
  project: Project,
  teacherId: string,
): { rows: TeacherLessonRow[]; total: number } {
  const index = indexProject(project);
  const firstLabel = (a: Assignment) =>
    a.classIds.map((id) => classLabelOrGone(index, id)).sort(compareJa)[0] ?? '';
  const bySubject = compareCategoryThenName(index);
  const lessons = project.assignments
    .filter((a) => a.teacherIds.includes(teacherId))
    .sort((a, b) => compareJa(firstLabel(a), firstLabel(b)) || bySubject(a, b));
  return {
    rows: lessons.map((a) => ({
      assignment: a,
      classes: a.classIds.map((id) => classLabelOrGone(index, id)).join(', '),
      subject: subjectNameOf(index, a.subjectId),
      periods: `${a.weeklyPeriods}コマ`,
      rooms: roomsText(index, a),
    })),
    total: lessons.reduce((n, a) => n + (a.weeklyPeriods || 0), 0),
  };
}
