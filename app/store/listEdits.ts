// Edits of a master list, and whether the built timetable survives them. The
// lessons of a timetable were placed around some fields of the records (a
// teacher's unavailable periods and run limit, a program's hours) and around
// which records exist; names, labels and notes are only shown. An edit that
// touches nothing but those shown fields keeps the timetable, so renaming a
// class does not cost the week.

import type { CourseProgram, SchoolClass, Subject, Teacher } from './types';

export type MasterListEdit =
  | { list: 'classes'; items: SchoolClass[] }
  | { list: 'teachers'; items: Teacher[] }
  | { list: 'subjects'; items: Subject[] }
  | { list: 'coursePrograms'; items: CourseProgram[] };

export type MasterListKey = MasterListEdit['list'];

/** The fields of each list that no placement depends on. */
const SHOWN_FIELDS: Readonly<Record<MasterListKey, readonly string[]>> = {
  classes: ['label', 'courseProgramId'],
  teachers: ['name', 'subject', 'subjectIds', 'homeroomClassId', 'committee', 'yearsOfService'],
  subjects: ['category', 'name', 'shortName', 'requiresSpecialRoom', 'defaultRoomId'],
  coursePrograms: ['name'],
};

/**
 * True when the edit keeps the timetable: the same records (by id) are there,
 * and they differ at most in fields that are only shown.
 */
export function keepsTimetable(
  list: MasterListKey,
  before: readonly { id: string }[],
  after: readonly { id: string }[],
): boolean {
  if (before.length !== after.length) return false;
  const shown = new Set(SHOWN_FIELDS[list]);
  const placementPart = (record: object) =>
    JSON.stringify(
      Object.entries(record)
        .filter(([key, value]) => !shown.has(key) && value !== undefined)
        .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)),
    );
  const earlier = new Map(before.map((record) => [record.id, placementPart(record)]));
  if (earlier.size !== before.length) return false;
  const seen = new Set<string>();
  for (const record of after) {
    if (seen.has(record.id) || earlier.get(record.id) !== placementPart(record)) return false;
    seen.add(record.id);
  }
  return true;
}

/** The programs without the hours of subjects that the edit removed. */
export function programsWithoutRemovedSubjects(
  programs: CourseProgram[],
  before: readonly Subject[],
  after: readonly Subject[],
): CourseProgram[] {
  const remaining = new Set(after.map((s) => s.id));
  const removed = before.map((s) => s.id).filter((id) => !remaining.has(id));
  if (removed.length === 0) return programs;
  return programs.map((program) => {
    if (!removed.some((id) => Object.hasOwn(program.subjectHours ?? {}, id))) return program;
    const subjectHours = { ...program.subjectHours };
    for (const id of removed) delete subjectHours[id];
    return { ...program, subjectHours };
  });
}
