// Placeholder teachers (仮の教員): teachers that stand for "someone who
// teaches 数学" until the school enters its staff. One is recognised by its
// name alone — its subject label followed by a number (数学2 with the subject
// 数学) — so a teacher the school renamed is never treated as one again.

import { DEFAULT_MAX_CONSECUTIVE_LESSONS } from '../store/defaults';
import { newId } from '../store/ids';
import type { Teacher } from '../store/types';

/** True when the name is the teacher's subject label followed by one or more digits. */
export function isPlaceholderTeacher(teacher: Pick<Teacher, 'name' | 'subject'>): boolean {
  const label = teacher.subject;
  if (typeof label !== 'string' || label === '' || !teacher.name.startsWith(label)) return false;
  return /^[0-9]+$/.test(teacher.name.slice(label.length));
}

/** The label followed by the smallest positive integer that no teacher's name uses yet. */
export function placeholderName(label: string, teachers: readonly Pick<Teacher, 'name'>[]): string {
  const taken = new Set(teachers.map((teacher) => teacher.name));
  let n = 1;
  while (taken.has(`${label}${n}`)) n += 1;
  return `${label}${n}`;
}

/**
 * A new placeholder teacher of the label (a category such as 数学, or 担任),
 * named after the teachers there are already, teaching the given subjects.
 */
export function newPlaceholderTeacher(
  label: string,
  subjectIds: readonly string[],
  teachers: readonly Pick<Teacher, 'name'>[],
): Teacher {
  return {
    id: newId('teacher'),
    name: placeholderName(label, teachers),
    subject: label,
    subjectIds: [...subjectIds],
    unavailableSlots: [],
    maxConsecutiveLessons: DEFAULT_MAX_CONSECUTIVE_LESSONS,
  };
}

/** Weekly periods per teacher id. */
export type TeacherLoads = ReadonlyMap<string, number>;

/** The load no chosen placeholder may pass: the largest load before the change, else the week. */
export function placeholderLoadCap(loadsBefore: TeacherLoads, weekCapacity: number): number {
  let largest = 0;
  for (const load of loadsBefore.values()) largest = Math.max(largest, load);
  return largest > 0 ? largest : weekCapacity;
}

export interface PlaceholderChoice {
  /** The category whose placeholders are considered. */
  category: string;
  /** Consider the placeholders of every category instead. */
  anyCategory?: boolean;
  /** Teachers that may not be chosen (already in the lesson or its link group). */
  excluded?: ReadonlySet<string>;
  loads: TeacherLoads;
  /** The weekly periods of the lesson that needs a teacher. */
  weeklyPeriods: number;
  /** Whether a new placeholder may be made; with it, `loadCap` bounds the chosen one's load. */
  allowNew: boolean;
  loadCap?: number;
}

/**
 * Which placeholder teacher takes a lesson: the least loaded one of the
 * category (the first on ties) that is not excluded; "new" when a new one
 * should be made instead (none fits, or the chosen one would pass the load
 * cap, and making one is allowed); null when nobody can be found.
 */
export function choosePlaceholderTeacher(
  teachers: readonly Teacher[],
  choice: PlaceholderChoice,
): Teacher | 'new' | null {
  let best: Teacher | null = null;
  let bestLoad = 0;
  for (const teacher of teachers) {
    if (!isPlaceholderTeacher(teacher) || choice.excluded?.has(teacher.id)) continue;
    if (!choice.anyCategory && teacher.subject !== choice.category) continue;
    const load = choice.loads.get(teacher.id) ?? 0;
    if (best === null || load < bestLoad) {
      best = teacher;
      bestLoad = load;
    }
  }
  if (!choice.allowNew) return best;
  if (best === null) return 'new';
  const cap = choice.loadCap ?? Infinity;
  return bestLoad + choice.weeklyPeriods > cap ? 'new' : best;
}
