// Removing a class, teacher or subject as a command. When lessons name the
// record it asks first, with how much it touches, and offers two answers:
// the record together with what only it gave meaning to (a class's or
// subject's lessons and their placed periods; a teacher taken off its
// lessons), or the record alone, its lessons kept as they are (they then show
// as set-up problems). Either keeps the rest of the built timetable and can be
// undone in one step.

import { RECORD_NOUNS } from '../evaluation/missingRecords';
import { hoursOf } from '../setup/programHours';
import { distinctFixedSlots } from '../school/fixedSlots';
import { isPullout } from '../school/pullouts';
import { programsWithoutRemovedSubjects } from '../store/listEdits';
import type { RecordLists } from '../store/reducer';
import type { Assignment, Settings, Store, Teacher } from '../store/types';
import type { EditCommand } from './command';

export type RemovedKind = 'class' | 'teacher' | 'subject';

/** The project's lists a removal reads. */
export type RemovalSource = Pick<
  Store,
  'classes' | 'teachers' | 'subjects' | 'assignments' | 'timetable' | 'coursePrograms'
> & { settings: Pick<Settings, 'subjectGroups'> };

/** What a record's removal touches. */
export interface RecordReach {
  /** Lessons that name the record. */
  lessons: number;
  /** Of those, joint lessons that keep another class (a class's removal only takes it off them). */
  shared: number;
  /** Placed periods of the lessons that name the record. */
  periods: number;
  /** Fixed slots of those lessons. */
  fixedSlots: number;
  /** Pull-outs that are such lessons or take pupils from the record (class) or during it (subject). */
  pullouts: number;
  /** Subject groups that list the record (a subject). */
  rules: number;
}

function namesRecord(a: Assignment, kind: RemovedKind, id: string): boolean {
  if (kind === 'class') return a.classIds.includes(id);
  if (kind === 'teacher') return a.teacherIds.includes(id);
  return a.subjectId === id;
}

function sourcesName(a: Assignment, kind: RemovedKind, id: string): boolean {
  if (!isPullout(a) || kind === 'teacher') return false;
  return a.pulloutSources.some((s) => (kind === 'class' ? s.classId === id : s.subjectIds.includes(id)));
}

/** Lessons that lose the record but stay: a teacher's, and joint lessons that keep another class. */
function keepsLesson(a: Assignment, kind: RemovedKind, id: string): boolean {
  if (kind === 'teacher') return true;
  return kind === 'class' && a.classIds.some((c) => c !== id);
}

export function recordReach(source: RemovalSource, kind: RemovedKind, id: string): RecordReach {
  const naming = source.assignments.filter((a) => namesRecord(a, kind, id));
  const ids = new Set(naming.map((a) => a.id));
  return {
    lessons: naming.length,
    shared: kind === 'class' ? naming.filter((a) => keepsLesson(a, kind, id)).length : 0,
    periods: source.timetable.filter((c) => ids.has(c.assignmentId)).length,
    fixedSlots: naming.reduce((sum, a) => sum + distinctFixedSlots(a).length, 0),
    pullouts: source.assignments.filter((a) => isPullout(a) && (ids.has(a.id) || sourcesName(a, kind, id)))
      .length,
    rules:
      kind === 'subject'
        ? (source.settings.subjectGroups ?? []).filter((g) => g.subjectIds.includes(id)).length
        : 0,
  };
}

/**
 * The lists without the record and without what refers to it outside the
 * lessons: a homeroom of the class, a teacher's link to the subject, the
 * subject's hours in the programs and its place in subject groups.
 */
export function removeRecordAlone(source: RemovalSource, kind: RemovedKind, id: string): RecordLists {
  const lists = storedLists(source);
  if (kind === 'class') {
    return {
      ...lists,
      classes: source.classes.filter((c) => c.id !== id),
      teachers: mapChanged(source.teachers, (t) => (t.homeroomClassId === id ? withoutHomeroom(t) : t)),
    };
  }
  if (kind === 'teacher') return { ...lists, teachers: source.teachers.filter((t) => t.id !== id) };
  const subjects = source.subjects.filter((s) => s.id !== id);
  const groups = source.settings.subjectGroups;
  return {
    ...lists,
    subjects,
    teachers: mapChanged(source.teachers, (t) =>
      t.subjectIds.includes(id) ? { ...t, subjectIds: t.subjectIds.filter((s) => s !== id) } : t,
    ),
    coursePrograms: programsWithoutRemovedSubjects(source.coursePrograms, source.subjects, subjects),
    ...(groups?.some((g) => g.subjectIds.includes(id))
      ? {
          subjectGroups: groups.map((g) =>
            g.subjectIds.includes(id) ? { ...g, subjectIds: g.subjectIds.filter((s) => s !== id) } : g,
          ),
        }
      : {}),
  };
}

/**
 * The lists without the record and what only it gave meaning to: a class's
 * lessons (a joint lesson only loses the class), a subject's lessons, and
 * their placed periods; a teacher is taken off its lessons, which stay. Pull-
 * outs stop taking pupils from the class or during the subject. The rest of
 * the timetable stays.
 */
export function removeRecordWithLessons(source: RemovalSource, kind: RemovedKind, id: string): RecordLists {
  const lists = removeRecordAlone(source, kind, id);
  const gone = new Set<string>();
  const assignments: Assignment[] = [];
  for (const a of source.assignments) {
    if (namesRecord(a, kind, id) && !keepsLesson(a, kind, id)) {
      gone.add(a.id);
      continue;
    }
    let next = a;
    if (kind === 'class' && a.classIds.includes(id))
      next = { ...next, classIds: a.classIds.filter((c) => c !== id) };
    if (kind === 'teacher' && a.teacherIds.includes(id))
      next = { ...next, teacherIds: a.teacherIds.filter((t) => t !== id) };
    if (sourcesName(a, kind, id)) next = { ...next, pulloutSources: sourcesWithout(a, kind, id) };
    assignments.push(next);
  }
  return {
    ...lists,
    assignments,
    timetable: gone.size ? source.timetable.filter((c) => !gone.has(c.assignmentId)) : source.timetable,
  };
}

function sourcesWithout(a: Assignment, kind: RemovedKind, id: string) {
  const sources = a.pulloutSources ?? [];
  return kind === 'class'
    ? sources.filter((s) => s.classId !== id)
    : sources.map((s) => ({ ...s, subjectIds: s.subjectIds.filter((x) => x !== id) }));
}

function withoutHomeroom(teacher: Teacher): Teacher {
  const next = { ...teacher };
  delete next.homeroomClassId;
  return next;
}

/** The list mapped; the list itself when no entry changed. */
function mapChanged<T>(list: T[], change: (item: T) => T): T[] {
  const next = list.map(change);
  return next.some((item, i) => item !== list[i]) ? next : list;
}

/** The lists as they were, for the undo. */
function listsBefore(source: RemovalSource, after: RecordLists): RecordLists {
  return {
    ...storedLists(source),
    ...(after.subjectGroups ? { subjectGroups: source.settings.subjectGroups ?? [] } : {}),
  };
}

/** The lists a removal replaces, as the store holds them. */
function storedLists(source: RemovalSource): RecordLists {
  return {
    classes: source.classes,
    teachers: source.teachers,
    subjects: source.subjects,
    assignments: source.assignments,
    timetable: source.timetable,
    coursePrograms: source.coursePrograms,
  };
}

/** 学級「2-3」 */
const recordName = (kind: RemovedKind, name: string) => `${RECORD_NOUNS[kind]}「${name}」`;

/** The answers' button texts. */
export const REMOVAL_LABELS: Readonly<Record<RemovedKind, { confirm: string; alternate: string }>> = {
  class: { confirm: '授業ごと消す', alternate: '学級だけ消す' },
  teacher: { confirm: '授業から外して消す', alternate: '教員だけ消す' },
  subject: { confirm: '授業ごと消す', alternate: '教科だけ消す' },
};

function reachLine(kind: RemovedKind, reach: RecordReach): string {
  const parts = [
    reach.periods > 0 ? `時間割に置いたコマ ${reach.periods}` : '',
    reach.fixedSlots > 0 ? `固定 ${reach.fixedSlots} コマ` : '',
    reach.pullouts > 0 ? `取り出し ${reach.pullouts} 件` : '',
    reach.rules > 0 ? `続きの決まりの科目のまとまり ${reach.rules} 件` : '',
  ].filter(Boolean);
  return (
    `この${RECORD_NOUNS[kind]}を指している授業が ${reach.lessons} 件あります` +
    (parts.length ? `（${parts.join('・')}）。` : '。')
  );
}

function confirmLine(
  kind: RemovedKind,
  reach: RecordReach,
  removedPeriods: number,
  keptPeriods: number,
): string {
  const label = `「${REMOVAL_LABELS[kind].confirm}」`;
  if (kind === 'teacher')
    return `${label}: ${reach.lessons} 件の授業から、この教員を外します。授業と時間割のコマは残ります（ほかに担当のいない授業は「担当未設定」になります）。`;
  const gone = reach.lessons - reach.shared;
  return (
    `${label}: この${RECORD_NOUNS[kind]}の授業 ${gone} 件` +
    (removedPeriods > 0 ? `と、時間割に置いたそのコマ ${removedPeriods}` : '') +
    'を消します' +
    (reach.shared > 0 ? `（合同の授業 ${reach.shared} 件からは、この学級だけを外します）` : '') +
    '。' +
    (keptPeriods > 0 ? 'ほかのコマは、そのまま残ります。' : '')
  );
}

/**
 * Removes the record named `name`. Without lessons that name it, it is
 * removed at once; otherwise the question offers both answers.
 */
export function recordRemovalCommand(
  source: RemovalSource,
  kind: RemovedKind,
  record: { id: string; name: string },
): EditCommand {
  const reach = recordReach(source, kind, record.id);
  const named = recordName(kind, record.name);
  // The toasts name a class as 学級「1-1」, a teacher or subject by its name alone.
  const told = kind === 'class' ? named : `「${record.name}」`;
  const alone = removeRecordAlone(source, kind, record.id);
  const withLessons = removeRecordWithLessons(source, kind, record.id);
  const undo = (after: RecordLists) => ({
    change: { type: 'applyRecordRemoval' as const, payload: listsBefore(source, after) },
    message: `${named}を消す前に戻しました。`,
  });
  const basis = storedLists(source);
  const programs =
    kind === 'subject' ? source.coursePrograms.filter((p) => hoursOf(p, record.id) > 0).length : 0;
  const programLine = programs > 0 ? `${programs} つの課程からも外しました。` : '';
  if (reach.lessons === 0) {
    return {
      question: null,
      basis,
      change: { type: 'applyRecordRemoval', payload: alone },
      message: `${told}を消しました。${programLine}`,
      undo: undo(alone),
    };
  }
  const removedPeriods = source.timetable.length - withLessons.timetable.length;
  const labels = REMOVAL_LABELS[kind];
  return {
    question: {
      title: `${named}を消しますか？`,
      body: [
        reachLine(kind, reach),
        confirmLine(kind, reach, removedPeriods, withLessons.timetable.length),
        `「${labels.alternate}」: 授業はそのまま残ります。残った授業は、消した${RECORD_NOUNS[kind]}を指したままなので、準備の問題として「授業割り当て」と「時間割を組む」に出て、直すまで時間割には置きません。`,
        '消した直後なら「元に戻す」で戻せます。',
      ],
      confirmLabel: labels.confirm,
      danger: true,
      alternateLabel: labels.alternate,
    },
    basis,
    change: { type: 'applyRecordRemoval', payload: withLessons },
    message:
      `${told}を消しました。` +
      (kind === 'teacher'
        ? `${reach.lessons} 件の授業から外しました。`
        : `授業 ${reach.lessons - reach.shared} 件` +
          (removedPeriods > 0 ? `と、時間割のコマ ${removedPeriods}` : '') +
          'を消しました。' +
          (reach.shared > 0 ? `合同の授業 ${reach.shared} 件からは、この学級を外しました。` : '')) +
      programLine,
    undo: undo(withLessons),
    alternate: {
      change: { type: 'applyRecordRemoval', payload: alone },
      message: `${told}だけを消しました。授業 ${reach.lessons} 件は残っています（準備の問題に出ます）。${programLine}`,
      undo: undo(alone),
    },
  };
}
