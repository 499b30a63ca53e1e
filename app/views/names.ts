// Names as the timetable views show them.

import type { ProjectIndex } from '../evaluation/project';

export const UNKNOWN = '?';

/** Names sort by code point, the same on every machine. */
export function byName(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

/**
 * Several lessons' names in one cell: empty ones and repeats dropped; one
 * name stands alone, more read as the first + " ほか" + the rest's count.
 */
export function mergeNames(names: readonly string[]): string {
  const kept = [...new Set(names.filter((name) => name !== ''))];
  return kept.length <= 1 ? kept.join('／') : `${kept[0]} ほか${kept.length - 1}`;
}

export function subjectShortName(index: ProjectIndex, subjectId: string): string {
  return index.subjects.get(subjectId)?.shortName ?? UNKNOWN;
}

export function subjectName(index: ProjectIndex, subjectId: string): string {
  return index.subjects.get(subjectId)?.name ?? UNKNOWN;
}

export function teacherNames(index: ProjectIndex, ids: readonly string[]): string[] {
  return [...new Set(ids)].map((id) => index.teachers.get(id)?.name ?? UNKNOWN).sort(byName);
}

export function classLabels(index: ProjectIndex, ids: readonly string[]): string[] {
  return [...new Set(ids)].map((id) => index.classes.get(id)?.label ?? UNKNOWN).sort(byName);
}

export function roomNames(index: ProjectIndex, ids: readonly string[]): string[] {
  return ids.map((id) => index.rooms.get(id)?.name ?? UNKNOWN);
}
