// Turning an accepted exchange file into a new project. A file this
// application wrote comes back from its own extension; any other file is
// rebuilt from its lessons, borrowing from our extension when one is there.

import {
  DEFAULT_GRADES,
  DEFAULT_MAX_CONSECUTIVE_LESSONS,
  DEFAULT_SCHOOL_NAME,
  defaultSettings,
} from '../store/defaults';
import { DAY_KEYS, slotKey } from '../store/days';
import { newId } from '../store/ids';
import { normalizeRuleSettings, normalizeStoreWithNotes } from '../store/normalize';
import {
  STORE_LIST_KEYS,
  type Assignment,
  type CourseProgram,
  type Extensions,
  type Room,
  type SchoolClass,
  type Settings,
  type Store,
  type Subject,
  type Teacher,
  type TimetableCell,
} from '../store/types';
import { distinct, hasKey, isNonEmptyString, isObject, type JsonObject } from '../store/values';
import { byId } from '../store/byId';
import { projectRecord } from '../store/persistence';
import type { ExchangeFile, ExchangeLesson, ExchangeValidator } from './types';
import { defaultShortName } from '../school/shortNames';
import { OWN_APP_ID } from './types';
import { referenceWarnings } from './referenceWarnings';
import { MAX_TEXT_UNITS } from './validate';

export interface ImportSummary {
  schoolName: string;
  exportedBy: string;
  exportedAt: string;
  restoredOwnData: boolean;
  classes: number;
  teachers: number;
  rooms: number;
  subjects: number;
  assignments: number;
  placedLessons: number;
}

export interface ImportedProject {
  store: Store;
  otherExtensions: Extensions;
  warnings: string[];
  summary: ImportSummary;
}

export type ImportResult =
  | {
      ok: true;
      payload: { store: Store; otherExtensions: Extensions };
      warnings: string[];
      summary: ImportSummary;
    }
  | { ok: false; errors: string[] };

/**
 * Larger files are refused before they are read: a UTF-16 unit of the text
 * takes at most three bytes of the file, so no larger file fits the text limit.
 */
export const MAX_IMPORT_FILE_BYTES = 3 * MAX_TEXT_UNITS;
export const FILE_TOO_LARGE_MESSAGE = 'ファイルが大きすぎます（10MB を超えています）。';
export const FILE_UNREADABLE_MESSAGE = 'ファイルを開けませんでした。もう一度選び直してください。';
/** The media types and extensions the file chooser offers. */
export const IMPORT_FILE_ACCEPT = '.json,application/json';

const IMPORT_FAILED_MESSAGE =
  'ファイルの中身を取り込めませんでした。ファイルが壊れていないか確かめてください。';

const UNCATEGORIZED = '未分類';
const NO_SUBJECT = '科目なし';

/** Reads a chosen file and imports it; the project itself is not touched. */
export async function importChosenFile(file: Blob, validate: ExchangeValidator): Promise<ImportResult> {
  if (file.size > MAX_IMPORT_FILE_BYTES) return { ok: false, errors: [FILE_TOO_LARGE_MESSAGE] };
  let text: string;
  try {
    text = await file.text();
  } catch {
    return { ok: false, errors: [FILE_UNREADABLE_MESSAGE] };
  }
  return importExchangeText(text, validate);
}

/** Validates the text and, when accepted, maps it into a new project. */
export function importExchangeText(text: string, validate: ExchangeValidator): ImportResult {
  const validation = validate(text);
  if (!validation.ok) return { ok: false, errors: validation.errors };
  try {
    const imported = importExchangeFile(validation.file);
    return {
      ok: true,
      payload: { store: imported.store, otherExtensions: imported.otherExtensions },
      warnings: [...validation.warnings, ...imported.warnings],
      summary: imported.summary,
    };
  } catch (error) {
    console.error('Import of an accepted exchange file failed:', error);
    return { ok: false, errors: [IMPORT_FAILED_MESSAGE] };
  }
}

export function importExchangeFile(file: ExchangeFile): ImportedProject {
  const { [OWN_APP_ID]: ownEntry, ...otherExtensions } = file.extensions;
  const own = ownRecord(ownEntry);
  const restoredOwnData = file.exportedBy === OWN_APP_ID && own !== null;
  const built = restoredOwnData ? { store: own, warnings: [] } : rebuildProject(file, own);
  // Whatever reaches the store is normalised there; what that repairs, and
  // what the project points to without holding it, is told here first.
  const { store, notes } = normalizeStoreWithNotes(built.store);
  const project = projectRecord(store);
  return {
    store: project,
    otherExtensions,
    warnings: [...built.warnings, ...notes, ...referenceWarnings(project)],
    summary: summarize(file, project, restoredOwnData),
  };
}

/** Our own project record inside the file's extension, reduced to its eight keys. */
function ownRecord(entry: unknown): Store | null {
  if (!isObject(entry) || !isObject(entry.store)) return null;
  const store = entry.store;
  if (!isObject(store.settings)) return null;
  if (!STORE_LIST_KEYS.every((key) => Array.isArray(store[key]))) return null;
  return projectRecord(store as unknown as Store);
}

function summarize(file: ExchangeFile, project: Store, restoredOwnData: boolean): ImportSummary {
  return {
    schoolName: project.settings.schoolName,
    exportedBy: file.exportedBy,
    exportedAt: file.exportedAt,
    restoredOwnData,
    classes: project.classes.length,
    teachers: project.teachers.length,
    rooms: project.rooms.length,
    subjects: project.subjects.length,
    assignments: project.assignments.length,
    placedLessons: project.timetable.length,
  };
}

/** The first n characters of a text, counted as code points. */
interface Counts {
  classesWithoutGrade: number;
  lessonsWithoutPlace: number;
  lessonsWithoutSubject: number;
  linkedGroups: number;
  unlinkedPeriods: number;
}

function rebuildProject(file: ExchangeFile, own: Store | null): { store: Store; warnings: string[] } {
  const counts: Counts = {
    classesWithoutGrade: 0,
    lessonsWithoutPlace: 0,
    lessonsWithoutSubject: 0,
    linkedGroups: 0,
    unlinkedPeriods: 0,
  };

  const subjects: Subject[] = file.subjects.map((s) => ({
    id: s.id,
    category: s.group || UNCATEGORIZED,
    name: s.name,
    shortName: s.shortName || defaultShortName(s.name),
    requiresSpecialRoom: false,
  }));
  const classes = buildClasses(file, counts);
  const ownClassMatch = own ? matchOwnClasses(classes, own) : new Map<string, string>();
  const teachers = buildTeachers(file);
  const rooms: Room[] = file.rooms.map((r) => ({ id: r.id, name: r.name, type: 'normal' }));
  const { assignments, timetable } = buildLessons(file, classes, rooms, subjects, counts);

  const settings: Settings = {
    ...defaultSettings(),
    schoolName: file.name.trim() === '' ? DEFAULT_SCHOOL_NAME : file.name,
    grades:
      classes.length > 0 ? classes.reduce((max, c) => Math.max(max, c.grade), -Infinity) : DEFAULT_GRADES,
    periodsPerDay: Object.fromEntries(DAY_KEYS.map((day) => [day, 0])) as Settings['periodsPerDay'],
  };
  for (const day of file.days) settings.periodsPerDay[day.id] = day.periods;

  let coursePrograms: CourseProgram[] = [];
  if (own) {
    const subjectsWithoutShortName = new Set(file.subjects.filter((s) => !s.shortName).map((s) => s.id));
    const borrowed = borrowFromOwn(own, {
      subjects,
      rooms,
      teachers,
      subjectsWithoutShortName,
      ownClassMatch,
    });
    if (borrowed.subjectGroups) settings.subjectGroups = borrowed.subjectGroups;
    if (borrowed.adjacencyRules) settings.adjacencyRules = borrowed.adjacencyRules;
    coursePrograms = borrowed.coursePrograms;
  }

  return {
    store: { settings, classes, subjects, teachers, rooms, assignments, timetable, coursePrograms },
    warnings: importWarnings(counts),
  };
}

function importWarnings(counts: Counts): string[] {
  const warnings: string[] = [];
  if (counts.classesWithoutGrade > 0) {
    warnings.push(`学年の無いクラス ${counts.classesWithoutGrade} 件を読み飛ばしました。`);
  }
  if (counts.lessonsWithoutPlace > 0) {
    warnings.push(`クラスも教室も無い授業 ${counts.lessonsWithoutPlace} 件を読み飛ばしました。`);
  }
  if (counts.lessonsWithoutSubject > 0) {
    warnings.push(
      `科目の無い授業 ${counts.lessonsWithoutSubject} 件は、「科目なし」という科目にして読み込みました。`,
    );
  }
  if (counts.linkedGroups > 0) {
    warnings.push(`同時展開の授業を、同時に動かす組 ${counts.linkedGroups} 組として読み込みました。`);
  }
  if (counts.unlinkedPeriods > 0) {
    warnings.push(
      `同時展開の授業 ${counts.unlinkedPeriods} 件は、一緒のコマと別々のコマが混じっているので、組にせず別々の授業として読み込みました。重なりは衝突として表示されます。`,
    );
  }
  return warnings;
}

/** Classes with a grade, numbered within their grade: valid codes first, then the smallest free numbers. */
function buildClasses(file: ExchangeFile, counts: Counts): SchoolClass[] {
  const kept = file.classes.filter((c) => c.grade !== null);
  counts.classesWithoutGrade = file.classes.length - kept.length;

  const taken = new Map<number, Set<number>>();
  const takenIn = (grade: number): Set<number> => {
    let set = taken.get(grade);
    if (!set) taken.set(grade, (set = new Set()));
    return set;
  };
  const numbers: (number | null)[] = kept.map((c) => {
    const code = c.code.trim();
    if (!/^[0-9]+$/.test(code)) return null;
    const value = Number(code);
    const used = takenIn(c.grade!);
    if (value < 1 || used.has(value)) return null;
    used.add(value);
    return value;
  });
  return kept.map((c, i) => {
    let classNum = numbers[i];
    if (classNum == null) {
      const used = takenIn(c.grade!);
      classNum = 1;
      while (used.has(classNum)) classNum += 1;
      used.add(classNum);
    }
    return { id: c.id, grade: c.grade!, classNum, label: c.label };
  });
}

/**
 * Matches the new classes with our own record's classes: by id, then by grade
 * and number, then by label. A matched class takes our label and course
 * program. Answers own class id → new class id.
 */
function matchOwnClasses(classes: SchoolClass[], own: Store): Map<string, string> {
  const ownClasses = (own.classes as unknown[]).filter(isObject);
  const programIds = new Set((own.coursePrograms as unknown[]).filter(isObject).map((p) => p.id));
  const used = new Set<JsonObject>();
  const matched = new Set<SchoolClass>();
  const ownToNew = new Map<string, string>();
  const rules: ((c: SchoolClass, o: JsonObject) => boolean)[] = [
    (c, o) => o.id === c.id,
    (c, o) => o.grade === c.grade && o.classNum === c.classNum,
    (c, o) => o.label === c.label, // unmatched classes still carry the file's label
  ];
  for (const rule of rules) {
    for (const c of classes) {
      if (matched.has(c)) continue;
      const match = ownClasses.find((o) => !used.has(o) && rule(c, o));
      if (!match) continue;
      used.add(match);
      matched.add(c);
      if (typeof match.label === 'string') c.label = match.label;
      if (typeof match.courseProgramId === 'string' && programIds.has(match.courseProgramId)) {
        c.courseProgramId = match.courseProgramId;
      }
      if (typeof match.id === 'string') ownToNew.set(match.id, c.id);
    }
  }
  return ownToNew;
}

function buildTeachers(file: ExchangeFile): Teacher[] {
  const teachers: Teacher[] = file.teachers.map((t) => ({
    id: t.id,
    name: t.name,
    subjectIds: [],
    unavailableSlots: [],
    maxConsecutiveLessons: DEFAULT_MAX_CONSECUTIVE_LESSONS,
  }));
  const teacherById = byId(teachers);
  for (const block of file.blocks) {
    const teacher = teacherById.get(block.teacherId);
    if (!teacher) continue;
    const slot = { day: block.day, period: block.period };
    if (!teacher.unavailableSlots.some((s) => slotKey(s) === slotKey(slot))) {
      teacher.unavailableSlots.push(slot);
    }
  }
  return teachers;
}

/**
 * One assignment per distinct subject, teachers, classes and rooms; every
 * lesson becomes a timetable cell; lessons linked in one slot become linked groups.
 */
function buildLessons(
  file: ExchangeFile,
  classes: SchoolClass[],
  rooms: Room[],
  subjects: Subject[],
  counts: Counts,
): { assignments: Assignment[]; timetable: TimetableCell[] } {
  const classById = byId(classes);
  const roomByName = new Map<string, Room>();
  for (const room of [...rooms].reverse()) roomByName.set(room.name, room);
  /** The room named after the class, made when there is none. */
  const homeRoomId = (c: SchoolClass): string => {
    const name = `${c.label}教室`;
    let room = roomByName.get(name);
    if (!room) {
      room = { id: newId('room'), name, type: 'normal' };
      rooms.push(room);
      roomByName.set(name, room);
    }
    return room.id;
  };
  let noSubjectId: string | null = null;
  const subjectFor = (lesson: ExchangeLesson): string => {
    if (lesson.subjectId !== null) return lesson.subjectId;
    counts.lessonsWithoutSubject += 1;
    if (noSubjectId === null) {
      noSubjectId = newId('subject');
      subjects.push({
        id: noSubjectId,
        category: UNCATEGORIZED,
        name: NO_SUBJECT,
        shortName: NO_SUBJECT,
        requiresSpecialRoom: false,
      });
    }
    return noSubjectId;
  };

  const assignments: Assignment[] = [];
  const byCombination = new Map<string, Assignment>();
  const timetable: TimetableCell[] = [];
  const linkSets = new Map<string, Set<Assignment>>();

  for (const lesson of file.lessons) {
    const classIds = distinct(lesson.classIds).filter((id) => classById.has(id));
    const teacherIds = distinct(lesson.teacherIds);
    let roomIds = distinct(lesson.roomIds);
    if (roomIds.length === 0 && classIds.length > 0) roomIds = [homeRoomId(classById.get(classIds[0]!)!)];
    if (roomIds.length === 0) {
      counts.lessonsWithoutPlace += 1;
      continue;
    }
    const subjectId = subjectFor(lesson);
    const key = JSON.stringify([
      subjectId,
      [...teacherIds].sort(),
      [...classIds].sort(),
      [...roomIds].sort(),
    ]);
    let assignment = byCombination.get(key);
    if (!assignment) {
      assignment = {
        id: newId('assignment'),
        classIds,
        subjectId,
        teacherIds,
        roomId: roomIds[0]!,
        ...(roomIds.length > 1 ? { roomIds } : {}),
        weeklyPeriods: 0,
        fixedSlots: [],
        avoidSameDay: false,
      };
      byCombination.set(key, assignment);
      assignments.push(assignment);
    }
    assignment.weeklyPeriods += 1;
    const slot = { day: lesson.day, period: lesson.period };
    timetable.push({ assignmentId: assignment.id, slot });
    if (lesson.linkId !== null) {
      const linkKey = `${lesson.linkId}|${slotKey(slot)}`;
      let set = linkSets.get(linkKey);
      if (!set) linkSets.set(linkKey, (set = new Set()));
      set.add(assignment);
    }
  }

  formLinkGroups(assignments, timetable, linkSets, counts);
  return { assignments, timetable };
}

/** Joins assignments that share a link; a joined group whose members sit in the same slots becomes 組N. */
function formLinkGroups(
  assignments: Assignment[],
  timetable: TimetableCell[],
  linkSets: Map<string, Set<Assignment>>,
  counts: Counts,
): void {
  const parent = new Map<Assignment, Assignment>(assignments.map((a) => [a, a]));
  const root = (a: Assignment): Assignment => {
    let r = a;
    while (parent.get(r) !== r) r = parent.get(r)!;
    parent.set(a, r);
    return r;
  };
  for (const members of linkSets.values()) {
    const [first, ...rest] = members;
    for (const other of rest) parent.set(root(other), root(first!));
  }

  const groups = new Map<Assignment, Assignment[]>();
  for (const a of assignments) {
    const r = root(a);
    const group = groups.get(r);
    if (group) group.push(a);
    else groups.set(r, [a]);
  }

  const slotsOf = new Map<string, Set<string>>();
  for (const cell of timetable) {
    let set = slotsOf.get(cell.assignmentId);
    if (!set) slotsOf.set(cell.assignmentId, (set = new Set()));
    set.add(slotKey(cell.slot));
  }
  const sameSlots = (a: Set<string>, b: Set<string>): boolean =>
    a.size === b.size && [...a].every((key) => b.has(key));

  for (const members of groups.values()) {
    if (members.length < 2) continue;
    const first = slotsOf.get(members[0]!.id)!;
    if (members.every((m) => sameSlots(slotsOf.get(m.id)!, first))) {
      counts.linkedGroups += 1;
      for (const m of members) m.linkGroup = `組${counts.linkedGroups}`;
    } else {
      counts.unlinkedPeriods += members.reduce((sum, m) => sum + m.weeklyPeriods, 0);
    }
  }
}

interface NewRecords {
  subjects: Subject[];
  rooms: Room[];
  teachers: Teacher[];
  /** Subjects for which the file gave no short name. */
  subjectsWithoutShortName: Set<string>;
  /** Own class id → new class id, for the classes that were matched. */
  ownClassMatch: Map<string, string>;
}

interface Borrowed {
  subjectGroups?: Settings['subjectGroups'];
  adjacencyRules?: Settings['adjacencyRules'];
  coursePrograms: CourseProgram[];
}

/** Takes over from our own record what the neutral part cannot carry. */
function borrowFromOwn(own: Store, records: NewRecords): Borrowed {
  const ownRooms = (own.rooms as unknown[]).filter(isObject);
  const ownSubjects = (own.subjects as unknown[]).filter(isObject);
  const ownTeachers = (own.teachers as unknown[]).filter(isObject);
  const lookUp = <T extends { id: string; name: string }>(list: T[], id: unknown, name: unknown) =>
    list.find((x) => x.id === id) ?? list.find((x) => x.name === name);
  const ownLookUp = (list: JsonObject[], id: string, name: string) =>
    list.find((x) => x.id === id) ?? list.find((x) => x.name === name);

  const resolveRoom = (ownId: unknown): string | undefined => {
    if (typeof ownId !== 'string') return undefined;
    const ownRoom = ownRooms.find((r) => r.id === ownId);
    return lookUp(records.rooms, ownId, ownRoom ? ownRoom.name : undefined)?.id;
  };
  const resolveSubject = (ownId: unknown): string | undefined => {
    if (typeof ownId !== 'string') return undefined;
    const ownSubject = ownSubjects.find((s) => s.id === ownId);
    return lookUp(records.subjects, ownId, ownSubject ? ownSubject.name : undefined)?.id;
  };
  const resolveSubjects = (ids: unknown): string[] =>
    distinct((Array.isArray(ids) ? ids : []).map(resolveSubject).filter((id) => id !== undefined));

  for (const room of records.rooms) {
    const type = ownLookUp(ownRooms, room.id, room.name)?.type;
    if (type === 'normal' || type === 'special') room.type = type;
  }

  for (const subject of records.subjects) {
    const match = ownLookUp(ownSubjects, subject.id, subject.name);
    if (!match) continue;
    if (isNonEmptyString(match.category)) subject.category = match.category;
    if (records.subjectsWithoutShortName.has(subject.id) && isNonEmptyString(match.shortName)) {
      subject.shortName = match.shortName;
    }
    subject.requiresSpecialRoom = match.requiresSpecialRoom === true;
    const defaultRoomId = resolveRoom(match.defaultRoomId);
    if (defaultRoomId !== undefined) subject.defaultRoomId = defaultRoomId;
  }

  const borrowed: Borrowed = { coursePrograms: [] };
  const ownSettings = own.settings as unknown as JsonObject;
  if (hasKey(ownSettings, 'subjectGroups') || hasKey(ownSettings, 'adjacencyRules')) {
    const rules = normalizeRuleSettings(ownSettings) as unknown as Settings;
    borrowed.subjectGroups = (rules.subjectGroups ?? []).map((g) => ({
      ...g,
      subjectIds: resolveSubjects(g.subjectIds),
    }));
    borrowed.adjacencyRules = rules.adjacencyRules ?? [];
  }

  for (const program of (own.coursePrograms as unknown[]).filter(isObject)) {
    const hours = new Map<string, number>();
    for (const [ownSubjectId, value] of Object.entries(
      isObject(program.subjectHours) ? program.subjectHours : {},
    )) {
      const id = resolveSubject(ownSubjectId);
      if (id !== undefined && !hours.has(id)) hours.set(id, value as number);
    }
    borrowed.coursePrograms.push({
      id: program.id as string,
      name: program.name as string,
      subjectHours: Object.fromEntries(hours),
    });
  }

  records.teachers.forEach((teacher, index) => {
    const match = ownTeachers.find((t) => t.name === teacher.name);
    if (match)
      records.teachers[index] = borrowTeacher(teacher, match, resolveSubjects, records.ownClassMatch);
  });

  return borrowed;
}

function borrowTeacher(
  teacher: Teacher,
  own: JsonObject,
  resolveSubjects: (ids: unknown) => string[],
  ownClassMatch: Map<string, string>,
): Teacher {
  const present = (value: unknown): boolean => value !== undefined && value !== null;
  const homeroomClassId =
    typeof own.homeroomClassId === 'string' ? ownClassMatch.get(own.homeroomClassId) : undefined;
  return {
    id: teacher.id,
    name: teacher.name,
    ...(present(own.subject) ? { subject: own.subject as string } : {}),
    subjectIds: resolveSubjects(own.subjectIds),
    unavailableSlots: teacher.unavailableSlots,
    maxConsecutiveLessons: present(own.maxConsecutiveLessons)
      ? (own.maxConsecutiveLessons as number)
      : DEFAULT_MAX_CONSECUTIVE_LESSONS,
    ...(homeroomClassId !== undefined ? { homeroomClassId } : {}),
    ...(present(own.committee) ? { committee: own.committee as string } : {}),
    ...(present(own.yearsOfService) ? { yearsOfService: own.yearsOfService as number } : {}),
  };
}
