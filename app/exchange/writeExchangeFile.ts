// Writing the project as an exchange file.

import { assignmentRooms } from '../store/assignmentRooms';
import { DAY_KEYS, DAY_LABELS, slotKey } from '../store/days';
import { projectRecord } from '../store/persistence';
import type { Extensions, Store, TimeSlot } from '../store/types';
import {
  EXCHANGE_FORMAT,
  EXCHANGE_VERSION,
  OWN_APP_ID,
  type ExchangeBlock,
  type ExchangeFile,
  type ExchangeLesson,
  type ExchangeSubject,
} from './types';
import { byId } from '../store/byId';

export const EXCHANGE_MEDIA_TYPE = 'application/json';

/** Saves a file through the desktop host, or as a download; true when written. */
export type SaveFile = (fileName: string, contents: string, mimeType: string) => Promise<boolean>;

export function buildExchangeFile(state: Store, now: Date, otherExtensions: Extensions): ExchangeFile {
  const periods = state.settings.periodsPerDay;
  const inRange = (slot: TimeSlot): boolean =>
    DAY_KEYS.includes(slot.day) &&
    Number.isInteger(slot.period) &&
    slot.period >= 1 &&
    slot.period <= periods[slot.day];

  const teacherIds = new Set(state.teachers.map((t) => t.id));
  const classIds = new Set(state.classes.map((c) => c.id));
  const roomIds = new Set(state.rooms.map((r) => r.id));
  const subjectIds = new Set(state.subjects.map((s) => s.id));
  const assignments = byId(state.assignments);
  const existing = (ids: readonly string[], known: Set<string>): string[] => [
    ...new Set(ids.filter((id) => known.has(id))),
  ];

  const placed = state.timetable.flatMap((cell) => {
    const assignment = assignments.get(cell.assignmentId);
    return assignment && inRange(cell.slot) ? [{ assignment, slot: cell.slot }] : [];
  });

  const linkCounts = new Map<string, number>();
  const linkKey = (group: string, slot: TimeSlot) => `${group}@${slotKey(slot)}`;
  for (const { assignment, slot } of placed) {
    if (!assignment.linkGroup) continue;
    const key = linkKey(assignment.linkGroup, slot);
    linkCounts.set(key, (linkCounts.get(key) ?? 0) + 1);
  }

  const lessons: ExchangeLesson[] = placed.map(({ assignment, slot }, index) => {
    const link = assignment.linkGroup ? linkKey(assignment.linkGroup, slot) : null;
    return {
      id: `lesson-${index + 1}`,
      day: slot.day,
      period: slot.period,
      subjectId: subjectIds.has(assignment.subjectId) ? assignment.subjectId : null,
      teacherIds: existing(assignment.teacherIds, teacherIds),
      classIds: existing(assignment.classIds, classIds),
      roomIds: existing(assignmentRooms(assignment), roomIds),
      linkId: link !== null && (linkCounts.get(link) ?? 0) > 1 ? link : null,
    };
  });

  const blocks: ExchangeBlock[] = state.teachers.flatMap((teacher) => {
    const seen = new Set<string>();
    return teacher.unavailableSlots.flatMap((slot) => {
      if (!inRange(slot) || seen.has(slotKey(slot))) return [];
      seen.add(slotKey(slot));
      return [{ teacherId: teacher.id, day: slot.day, period: slot.period }];
    });
  });

  const { [OWN_APP_ID]: _own, ...others } = otherExtensions;
  return {
    format: EXCHANGE_FORMAT,
    version: EXCHANGE_VERSION,
    name: state.settings.schoolName,
    exportedAt: now.toISOString(),
    exportedBy: OWN_APP_ID,
    days: DAY_KEYS.filter((day) => periods[day] >= 1).map((day) => ({
      id: day,
      label: DAY_LABELS[day],
      periods: periods[day],
    })),
    teachers: state.teachers.map((t) => ({ id: t.id, name: t.name })),
    classes: state.classes.map((c) => ({
      id: c.id,
      grade: c.grade,
      code: String(c.classNum),
      label: c.label,
    })),
    rooms: state.rooms.map((r) => ({ id: r.id, name: r.name })),
    subjects: state.subjects.map((s) => {
      const subject: ExchangeSubject = { id: s.id, name: s.name };
      if (s.shortName !== undefined) subject.shortName = s.shortName;
      if (s.category !== undefined) subject.group = s.category;
      return subject;
    }),
    lessons,
    blocks,
    extensions: { ...others, [OWN_APP_ID]: { store: projectRecord(state) } },
  };
}

// eslint-disable-next-line no-control-regex -- control characters are exactly what is replaced
const UNSAFE_FILE_NAME_CHARACTERS = /[\\/:*?"<>|\u0000-\u001f\u007f]/g;

/**
 * A name made safe for a file: characters that file systems refuse and
 * control characters become "_", trailing dots and blanks go; `fallback`
 * when nothing is left.
 */
export function safeFileBaseName(name: string, fallback: string): string {
  return (
    name
      .replace(UNSAFE_FILE_NAME_CHARACTERS, '_')
      .trim()
      .replace(/[.\s]+$/u, '')
      .trim() || fallback
  );
}

/** The local date as eight digits (YYYYMMDD), as file names carry it. */
export function fileNameDate(now: Date): string {
  return (
    String(now.getFullYear()).padStart(4, '0') +
    String(now.getMonth() + 1).padStart(2, '0') +
    String(now.getDate()).padStart(2, '0')
  );
}

/** The suggested name: the school name made safe for a file name, the local date, ".timetable.json". */
export function exchangeFileName(schoolName: string, now: Date): string {
  return `${safeFileBaseName(schoolName, 'timetable')}-${fileNameDate(now)}.timetable.json`;
}

/**
 * Exports the project: builds the file at `now`, writes it as compact JSON
 * and saves it. Answers the file name when the save succeeded, else null.
 */
export async function exportExchangeFile(
  state: Store,
  now: Date,
  saveFile: SaveFile,
): Promise<string | null> {
  const file = buildExchangeFile(state, now, state.otherExtensions ?? {});
  const fileName = exchangeFileName(state.settings.schoolName, now);
  const saved = await saveFile(fileName, JSON.stringify(file), EXCHANGE_MEDIA_TYPE);
  return saved ? fileName : null;
}
