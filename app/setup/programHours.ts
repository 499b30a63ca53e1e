// Course programs and their weekly hours, as the curriculum page edits them:
// totals and the warning against the week, the program's table grouped by
// category, the palette of subjects not yet in it, and the changes that
// adding, dropping and typing hours make.

import { newId } from '../store/ids';
import type { CourseProgram, Subject } from '../store/types';
import { byCategory, categoriesInOrder, type CategoryGroup } from '../school/categories';

export const HOURS_BOUNDS = { min: 1, max: 10 };

/** The hours of a subject in a program: a positive number, else 0 (not in the program). */
export function hoursOf(program: CourseProgram, subjectId: string): number {
  const value = program.subjectHours?.[subjectId];
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : 0;
}

/** The sum of the program's hours, counting only subjects that exist. */
export function programTotal(program: CourseProgram, subjects: readonly Subject[]): number {
  return subjects.reduce((sum, subject) => sum + hoursOf(program, subject.id), 0);
}

/** The warning when the program's total differs from the periods of the week. */
export function programWarning(total: number, weekPeriods: number): string | null {
  if (total === weekPeriods) return null;
  if (weekPeriods > total)
    return `週あたりの授業数は ${weekPeriods} コマですが、この課程の合計は ${total} 時間です。課程表の合計が不足しています。`;
  return `この課程の合計は ${total} 時間ですが、週あたりの授業数は ${weekPeriods} コマです。課程表の合計が週の授業数を上回っています。`;
}

export interface ProgramRow {
  subject: Subject;
  hours: number;
}

export interface ProgramGroup extends CategoryGroup<ProgramRow> {
  subtotal: number;
}

/** The program's subjects in project order, grouped by category, each group with its subtotal. */
export function programTable(program: CourseProgram, subjects: readonly Subject[]): ProgramGroup[] {
  const rows = subjects
    .filter((subject) => hoursOf(program, subject.id) > 0)
    .map((subject) => ({ subject, hours: hoursOf(program, subject.id) }));
  const order = categoriesInOrder(subjects);
  return byCategory(rows, (row) => row.subject.category)
    .sort((a, b) => order.indexOf(a.category) - order.indexOf(b.category))
    .map((group) => ({ ...group, subtotal: group.items.reduce((sum, row) => sum + row.hours, 0) }));
}

/** The subjects not in the program (all of them without a program), in project order. */
export function paletteSubjects(program: CourseProgram | null, subjects: readonly Subject[]): Subject[] {
  return program ? subjects.filter((subject) => hoursOf(program, subject.id) === 0) : [...subjects];
}

/** The palette's choices in category order: category / name. */
export function paletteChoices(palette: readonly Subject[]): { id: string; text: string }[] {
  return byCategory(palette, (s) => s.category).flatMap((group) =>
    group.items.map((s) => ({ id: s.id, text: `${s.category} / ${s.name}` })),
  );
}

/** The program with the subject added at 1 hour, or kept at its hours when it is already in. */
export function withSubjectAdded(program: CourseProgram, subjectId: string): CourseProgram {
  const hours = Math.max(1, hoursOf(program, subjectId));
  return { ...program, subjectHours: { ...program.subjectHours, [subjectId]: hours } };
}

/** The program with new hours for a subject (the hours field has read them within the bounds). */
export function withHours(program: CourseProgram, subjectId: string, hours: number): CourseProgram {
  return { ...program, subjectHours: { ...program.subjectHours, [subjectId]: hours } };
}

/** The program without the subject: its entry leaves (hours are never 0). */
export function withoutSubject(program: CourseProgram, subjectId: string): CourseProgram {
  const { [subjectId]: _removed, ...subjectHours } = program.subjectHours ?? {};
  return { ...program, subjectHours };
}

export function newProgram(name: string, makeId: () => string = () => newId('cp')): CourseProgram {
  return { id: makeId(), name: name.trim(), subjectHours: {} };
}

/** Replaces one program in the list. */
export function withProgram(programs: readonly CourseProgram[], changed: CourseProgram): CourseProgram[] {
  return programs.map((p) => (p.id === changed.id ? changed : p));
}

/** A subject being dragged, and where it came from. */
export interface CurriculumDrag {
  subjectId: string;
  source: 'palette' | 'table';
}
