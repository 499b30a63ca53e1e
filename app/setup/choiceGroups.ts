// Classes and teachers as checkbox groups: classes by grade, the teachers of
// a subject before the others; chosen records that no longer exist stay
// listed under their own heading so that they can be cleared.

import type { SchoolClass, Teacher } from '../store/types';
import { sortByJa } from '../text/japaneseOrder';
import { sortedClasses } from '../school/classOrder';

/** The items of a multiple choice as the checkbox list shows them. */
export interface CheckboxItem {
  value: string;
  label: string;
  /** Shown but cannot be changed. */
  disabled?: boolean;
  /** A short text after the label, e.g. why the item is disabled. */
  note?: string;
}

export interface CheckboxGroup {
  /** The group's heading; a list without headings has one group without a label. */
  label?: string;
  items: CheckboxItem[];
}

const GONE = '?（消えた記録）';

function goneGroup(label: string, known: Set<string>, chosen: readonly string[]): CheckboxGroup {
  return { label, items: chosen.filter((id) => !known.has(id)).map((id) => ({ value: id, label: GONE })) };
}

export function classChoiceGroups(
  classes: readonly SchoolClass[],
  chosen: readonly string[],
  /** The shown name; equal names are told apart by the caller. */
  labelOf: (c: SchoolClass) => string = (c) => c.label,
): CheckboxGroup[] {
  const sorted = sortedClasses(classes);
  const grades = [...new Set(sorted.map((c) => c.grade))];
  return [
    ...grades.map((grade) => ({
      label: `${grade}年`,
      items: sorted.filter((c) => c.grade === grade).map((c) => ({ value: c.id, label: labelOf(c) })),
    })),
    goneGroup('消えたクラス', new Set(classes.map((c) => c.id)), chosen),
  ];
}

export function teacherChoiceGroups(
  teachers: readonly Teacher[],
  subjectId: string,
  chosen: readonly string[],
  labelOf: (t: Teacher) => string = (t) => t.name,
): CheckboxGroup[] {
  const item = (t: Teacher) => ({ value: t.id, label: labelOf(t), note: t.subject || undefined });
  const teaches = (t: Teacher) => subjectId !== '' && (t.subjectIds ?? []).includes(subjectId);
  const byName = sortByJa(teachers, (t) => t.name, true);
  const gone = goneGroup('消えた教員', new Set(teachers.map((t) => t.id)), chosen);
  if (!byName.some(teaches)) return [{ items: byName.map(item) }, gone];
  return [
    { label: 'この科目の教員', items: byName.filter(teaches).map(item) },
    { label: 'ほかの教員', items: byName.filter((t) => !teaches(t)).map(item) },
    gone,
  ];
}
