// Teachers set by a rule: a placeholder teacher chosen (or made) for a
// lesson, and the number of teachers per lesson.

import {
  choosePlaceholderTeacher,
  isPlaceholderTeacher,
  newPlaceholderTeacher,
} from '../placeholderTeachers';
import type { Assignment, Teacher } from '../../store/types';
import { replaceAssignment, teacherLoads, type Draft } from './types';
import { linkGroupMembers } from '../../school/linkGroups';

export interface PlaceholderRequest {
  category: string;
  subjectId: string;
  excluded: ReadonlySet<string>;
  weeklyPeriods: number;
  allowNew: boolean;
  anyCategory?: boolean;
}

/** The id of the placeholder teacher that takes the lesson (made when needed and allowed), or null. */
export function takePlaceholder(draft: Draft, request: PlaceholderRequest): string | null {
  const choice = choosePlaceholderTeacher(draft.teachers, {
    category: request.category,
    anyCategory: request.anyCategory,
    excluded: request.excluded,
    loads: teacherLoads(draft.assignments),
    weeklyPeriods: request.weeklyPeriods,
    allowNew: request.allowNew,
    loadCap: draft.loadCap,
  });
  if (choice === null) return null;
  if (choice !== 'new') return choice.id;
  const made = newPlaceholderTeacher(request.category, [request.subjectId], draft.teachers);
  draft.teachers.push(made);
  draft.created.add(made.id);
  return made.id;
}

export function teacherById(draft: Draft, id: string): Teacher | undefined {
  return draft.teachers.find((t) => t.id === id);
}

export function isPlaceholderId(draft: Draft, id: string): boolean {
  const teacher = teacherById(draft, id);
  return teacher !== undefined && isPlaceholderTeacher(teacher);
}

function subjectOf(draft: Draft, subjectId: string) {
  return draft.project.subjects.find((s) => s.id === subjectId);
}

/** The category whose placeholders serve a subject: its category, else its name. */
export function subjectCategory(draft: Draft, subjectId: string): string {
  const subject = subjectOf(draft, subjectId);
  return subject?.category || subject?.name || '';
}

export function subjectName(draft: Draft, subjectId: string): string {
  return subjectOf(draft, subjectId)?.name ?? '科目';
}

/** Teachers of every lesson sharing the link group of `a` (itself included). */
function linkGroupTeachers(draft: Draft, a: Assignment): Set<string> {
  return new Set([...a.teacherIds, ...linkGroupMembers(draft.assignments, a).flatMap((m) => m.teacherIds)]);
}

/**
 * Gives every member `n` distinct teachers (n within 1…4): placeholders are
 * taken off from the end, or added one by one; teachers entered by hand are
 * never taken off.
 */
export function setTeacherCount(
  draft: Draft,
  memberIds: readonly string[],
  count: number,
  allowNew: boolean,
): void {
  const n = Math.min(4, Math.max(1, Math.floor(count)));
  let shortfall = 0;
  let above = 0;
  let firstName: string | undefined;
  for (const id of memberIds) {
    const a = draft.assignments.find((x) => x.id === id);
    if (!a) continue;
    firstName ??= subjectName(draft, a.subjectId);
    const teachers = [...new Set(a.teacherIds)];
    if (teachers.length === n) continue;
    if (teachers.length > n) {
      for (let i = teachers.length - 1; i >= 0 && teachers.length > n; i--) {
        if (isPlaceholderId(draft, teachers[i])) teachers.splice(i, 1);
      }
      if (teachers.length > n) above += 1;
    } else {
      const category = subjectCategory(draft, a.subjectId);
      const anyCategory =
        !allowNew && !draft.teachers.some((t) => isPlaceholderTeacher(t) && t.subject === category);
      while (teachers.length < n) {
        const excluded = linkGroupTeachers(draft, { ...a, teacherIds: teachers });
        const taken = takePlaceholder(draft, {
          category,
          subjectId: a.subjectId,
          excluded,
          weeklyPeriods: a.weeklyPeriods,
          allowNew,
          anyCategory,
        });
        if (taken === null) {
          shortfall += n - teachers.length;
          break;
        }
        teachers.push(taken);
        // The lesson's new teacher counts in the loads of the next choice.
        replaceAssignment(draft, { ...a, teacherIds: [...teachers] });
      }
    }
    replaceAssignment(draft, { ...a, teacherIds: teachers });
  }
  if (shortfall > 0)
    draft.notes.push(
      `「${firstName}」ほか: 足せる仮の教員が、延べ ${shortfall} 人ぶん足りません。「足りなければ仮の教員を増やす」を入れると、仮の教員を作って足します。`,
    );
  if (above > 0)
    draft.notes.push(
      `「${firstName}」ほか: 手で入れた教員は外さないので、${above} 件の授業は ${n} 人より多いままです。`,
    );
}
