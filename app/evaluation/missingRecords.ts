// Lessons that name a class, teacher, subject or room the project no longer
// has (an old store, an imported file, or a record deleted on its own). They
// are set-up problems: listed with what is missing, left out of every build
// until repaired, and one repair takes them out or takes the missing names off.

import { withRooms } from '../board/lessons';
import { assignmentRooms } from '../store/assignmentRooms';
import type { Assignment, Store, TimetableCell } from '../store/types';

export type RecordKind = 'class' | 'teacher' | 'subject' | 'room';

/** How each kind of record is called in messages (消した学級). */
export const RECORD_NOUNS: Readonly<Record<RecordKind, string>> = {
  class: '学級',
  teacher: '教員',
  subject: '教科',
  room: '教室',
};

export interface MissingReference {
  kind: RecordKind;
  id: string;
}

export interface BrokenLesson {
  assignmentId: string;
  /** The lesson's classes and subject, a missing one read as 消した学級 / 消した教科. */
  label: string;
  missing: MissingReference[];
  message: string;
}

type Records = Pick<Store, 'classes' | 'subjects' | 'teachers' | 'rooms'>;

interface Known {
  class: Map<string, string>;
  teacher: Map<string, string>;
  subject: Map<string, string>;
  room: Map<string, string>;
}

function knownRecords(records: Records): Known {
  return {
    class: new Map(records.classes.map((c) => [c.id, c.label])),
    teacher: new Map(records.teachers.map((t) => [t.id, t.name])),
    subject: new Map(records.subjects.map((s) => [s.id, s.name])),
    room: new Map(records.rooms.map((r) => [r.id, r.name])),
  };
}

function missingOf(known: Known, a: Assignment): MissingReference[] {
  const missing: MissingReference[] = [];
  const note = (kind: RecordKind, ids: readonly string[]) => {
    for (const id of new Set(ids)) if (id !== '' && !known[kind].has(id)) missing.push({ kind, id });
  };
  note('class', a.classIds);
  note('subject', [a.subjectId]);
  note('teacher', a.teacherIds);
  note('room', assignmentRooms(a));
  return missing;
}

function brokenLabel(known: Known, a: Assignment): string {
  const classes = a.classIds.length
    ? a.classIds.map((id) => known.class.get(id) ?? `消した${RECORD_NOUNS.class}`).join('・')
    : 'クラスなし';
  return `${classes} ${known.subject.get(a.subjectId) ?? `消した${RECORD_NOUNS.subject}`}`;
}

/** 消した学級（class-9）: a missing record is named by its id, the only name left of it. */
export function missingText(reference: MissingReference): string {
  return `消した${RECORD_NOUNS[reference.kind]}（${reference.id}）`;
}

/** Every lesson that names a record the project does not have, in stored order. */
export function brokenLessons(project: Records & Pick<Store, 'assignments'>): BrokenLesson[] {
  const known = knownRecords(project);
  const broken: BrokenLesson[] = [];
  for (const a of project.assignments) {
    const missing = missingOf(known, a);
    if (missing.length === 0) continue;
    const label = brokenLabel(known, a);
    broken.push({
      assignmentId: a.id,
      label,
      missing,
      message: `授業「${label}」は、${missing.map(missingText).join('、')}を指しています。直すまで、時間割には置きません。`,
    });
  }
  return broken;
}

/**
 * The record without its broken lessons and their placed periods, for a
 * build: nothing is placed for a record that is gone. The record itself when
 * no lesson is broken.
 */
export function buildableRecord<T extends Store>(store: T): T {
  const broken = new Set(brokenLessons(store).map((b) => b.assignmentId));
  if (broken.size === 0) return store;
  return {
    ...store,
    assignments: store.assignments.filter((a) => !broken.has(a.id)),
    timetable: store.timetable.filter((c) => !broken.has(c.assignmentId)),
  };
}

export interface LessonRepair {
  assignments: Assignment[];
  timetable: TimetableCell[];
  /** Lessons taken out: their subject is gone, or every class they had. */
  removed: number;
  /** Lessons kept with the missing classes, teachers and rooms taken off. */
  repaired: number;
}

/**
 * Repairs every broken lesson: one whose subject or every class is gone goes
 * with its placed periods; the others lose the missing classes, teachers and
 * rooms and keep their periods.
 */
export function repairBrokenLessons(
  project: Records & Pick<Store, 'assignments' | 'timetable'>,
): LessonRepair {
  const known = knownRecords(project);
  const gone = new Set<string>();
  let repaired = 0;
  const assignments: Assignment[] = [];
  for (const a of project.assignments) {
    const missing = missingOf(known, a);
    if (missing.length === 0) {
      assignments.push(a);
      continue;
    }
    const classIds = a.classIds.filter((id) => known.class.has(id));
    if (!known.subject.has(a.subjectId) || (a.classIds.length > 0 && classIds.length === 0)) {
      gone.add(a.id);
      continue;
    }
    repaired++;
    const rooms = assignmentRooms(a);
    const knownRooms = rooms.filter((id) => known.room.has(id));
    const kept = knownRooms.length === rooms.length ? a : withRooms(a, knownRooms);
    assignments.push({ ...kept, classIds, teacherIds: a.teacherIds.filter((id) => known.teacher.has(id)) });
  }
  return {
    assignments,
    timetable: gone.size ? project.timetable.filter((c) => !gone.has(c.assignmentId)) : project.timetable,
    removed: gone.size,
    repaired,
  };
}
