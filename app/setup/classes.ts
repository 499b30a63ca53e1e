// Classes as the classes page adds, names and lists them.

import { newId } from '../store/ids';
import type { CourseProgram, SchoolClass, Subject } from '../store/types';
import { programTotal } from './programHours';

export const CLASS_COUNT_BOUNDS = { min: 1, max: 12 };
export const DEFAULT_NEW_CLASS_COUNT = 3;

export function defaultClassLabel(grade: number, classNum: number): string {
  return `${grade}-${classNum}`;
}

/**
 * `count` new classes of a grade. The n-th new class takes the lowest class
 * number from n up that no class of the grade has, counting the numbers
 * already taken in this step: with 1-1 and 1-2, three new classes are 1-3,
 * 1-4 and 1-5.
 */
export function newClasses(
  existing: readonly SchoolClass[],
  grade: number,
  count: number,
  courseProgramId: string | undefined,
  makeId: () => string = () => newId('class'),
): SchoolClass[] {
  const used = new Set(existing.filter((c) => c.grade === grade).map((c) => c.classNum));
  const added: SchoolClass[] = [];
  for (let position = 1; position <= count; position += 1) {
    let classNum = position;
    while (used.has(classNum)) classNum += 1;
    used.add(classNum);
    const created: SchoolClass = { id: makeId(), grade, classNum, label: defaultClassLabel(grade, classNum) };
    if (courseProgramId) created.courseProgramId = courseProgramId;
    added.push(created);
  }
  return added;
}

/** The label kept when the name field is left: trimmed, or grade-number when empty. */
export function labelOnLeave(schoolClass: SchoolClass, text: string): string {
  return text.trim() || defaultClassLabel(schoolClass.grade, schoolClass.classNum);
}

/** The hours line of a class: its program's total, or that it has none. */
export function classHoursText(
  schoolClass: SchoolClass,
  programs: readonly CourseProgram[],
  subjects: readonly Subject[],
): string {
  const program = programs.find((p) => p.id === schoolClass.courseProgramId);
  return program ? `${programTotal(program, subjects)}コマ / 課程表で管理` : '課程未設定';
}

export function withLabel(classes: readonly SchoolClass[], id: string, label: string): SchoolClass[] {
  return classes.map((c) => (c.id === id ? { ...c, label } : c));
}

/** The classes with one class's program set, or removed for "". */
export function withCourseProgram(
  classes: readonly SchoolClass[],
  id: string,
  programId: string,
): SchoolClass[] {
  return classes.map((c) => {
    if (c.id !== id) return c;
    const { courseProgramId: _old, ...rest } = c;
    return programId ? { ...rest, courseProgramId: programId } : rest;
  });
}
