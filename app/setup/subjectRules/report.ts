// What applying the rules would change, and its lines as the preview and the
// question before applying show them.

import { fixedSlotsFitPattern, patternKey } from '../runPatterns';
import { sessionPattern } from '../../board/lessons';
import { assignmentRooms } from '../../store/assignmentRooms';
import { slotKey } from '../../store/days';
import type { Assignment, Teacher, TimetableCell } from '../../store/types';
import { teacherLoads, type Draft } from './types';
import type { RulesProject } from './rows';

export interface SubjectRulesReport {
  hasChanges: boolean;
  assignmentsBefore: number;
  assignmentsAfter: number;
  changedAssignments: number;
  /** Weekly value, new pattern key, number of lessons whose key changed to it. */
  sessionChanges: { weekly: number; key: string; count: number }[];
  teachersAdded: string[];
  teachersRemoved: string[];
  teacherSlotsAdded: number;
  teacherSlotsRemoved: number;
  roomsFreed: string[];
  hadTimetable: boolean;
  timetableRemoved: number;
  fixedMisfit: number;
  overloadedTeachers: string[];
  notes: string[];
}

interface Lists {
  teachers: readonly Teacher[];
  assignments: readonly Assignment[];
  timetable: readonly TimetableCell[];
}

function same(a: unknown, b: unknown): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

/** The same records by id, whatever their order: moving a lesson in the list changes nothing. */
function sameById<T extends { id: string }>(a: readonly T[], b: readonly T[]): boolean {
  if (a.length !== b.length) return false;
  const byId = new Map(a.map((x) => [x.id, x] as const));
  return b.every((x) => byId.has(x.id) && same(byId.get(x.id), x));
}

const cellKeys = (cells: readonly TimetableCell[]) =>
  new Set(cells.map((c) => `${c.assignmentId}|${slotKey(c.slot)}`));

function sameCells(a: readonly TimetableCell[], b: readonly TimetableCell[]): boolean {
  const left = cellKeys(a);
  const right = cellKeys(b);
  return left.size === right.size && [...left].every((k) => right.has(k));
}

function classSubjectSlots(
  assignments: readonly Assignment[],
  timetable: readonly TimetableCell[],
): Set<string> {
  const byId = new Map(assignments.map((a) => [a.id, a] as const));
  const keys = new Set<string>();
  for (const c of timetable) {
    const a = byId.get(c.assignmentId);
    if (!a) continue;
    for (const classId of a.classIds) keys.add(`${classId}|${a.subjectId}|${slotKey(c.slot)}`);
  }
  return keys;
}

const distinctTotal = (list: readonly Assignment[]) =>
  list.reduce((sum, a) => sum + new Set(a.teacherIds).size, 0);

export function subjectRulesReport(
  before: RulesProject & Lists,
  after: Lists,
  draft: Draft,
): SubjectRulesReport {
  const old = new Map(before.assignments.map((a) => [a.id, a] as const));
  const keyOf = (a: Assignment) => patternKey(sessionPattern(a));
  const changed = after.assignments.filter((a) => !old.has(a.id) || !same(old.get(a.id), a));

  const sessionCounts = new Map<string, { weekly: number; key: string; count: number }>();
  for (const a of changed) {
    const previous = old.get(a.id);
    const key = keyOf(a);
    const counts = previous ? keyOf(previous) !== key : sessionPattern(a).some((n) => n > 1);
    if (!counts) continue;
    const entry = sessionCounts.get(`${a.weeklyPeriods}|${key}`);
    if (entry) entry.count += 1;
    else sessionCounts.set(`${a.weeklyPeriods}|${key}`, { weekly: a.weeklyPeriods, key, count: 1 });
  }

  const beforeTeachers = new Set(before.teachers.map((t) => t.id));
  const afterTeachers = new Set(after.teachers.map((t) => t.id));
  const teachersAdded = after.teachers.filter((t) => !beforeTeachers.has(t.id)).map((t) => t.name);
  const teachersRemoved = before.teachers.filter((t) => !afterTeachers.has(t.id)).map((t) => t.name);
  const slotChange = distinctTotal(after.assignments) - distinctTotal(before.assignments);

  const roomsBefore = new Set(before.assignments.flatMap(assignmentRooms));
  const roomsAfter = new Set(after.assignments.flatMap(assignmentRooms));
  const roomsFreed = before.rooms
    .filter((r) => roomsBefore.has(r.id) && !roomsAfter.has(r.id))
    .map((r) => r.name);

  const oldSlots = classSubjectSlots(before.assignments, before.timetable);
  const newSlots = classSubjectSlots(after.assignments, after.timetable);
  const timetableRemoved = [...oldSlots].filter((k) => !newSlots.has(k)).length;

  const fixedMisfit = changed.filter((a) => {
    if (fixedSlotsFitPattern(a.fixedSlots ?? [], sessionPattern(a))) return false;
    const previous = old.get(a.id);
    return (
      !previous ||
      fixedSlotsFitPattern(previous.fixedSlots ?? [], sessionPattern(previous)) ||
      keyOf(previous) !== keyOf(a)
    );
  }).length;

  const loadsBefore = teacherLoads(before.assignments);
  const loadsAfter = teacherLoads(after.assignments);
  const overloadedTeachers = after.teachers
    .filter((t) => {
      const load = loadsAfter.get(t.id) ?? 0;
      return load !== (loadsBefore.get(t.id) ?? 0) && load > draft.context.weekCapacity;
    })
    .map((t) => t.name);

  return {
    hasChanges:
      !sameById(before.assignments, after.assignments) ||
      !sameById(before.teachers, after.teachers) ||
      !sameCells(before.timetable, after.timetable),
    assignmentsBefore: before.assignments.length,
    assignmentsAfter: after.assignments.length,
    changedAssignments: changed.length,
    sessionChanges: [...sessionCounts.values()].sort(
      (a, b) => a.weekly - b.weekly || (a.key < b.key ? -1 : a.key > b.key ? 1 : 0),
    ),
    teachersAdded,
    teachersRemoved,
    teacherSlotsAdded: Math.max(0, slotChange),
    teacherSlotsRemoved: Math.max(0, -slotChange),
    roomsFreed,
    hadTimetable: before.timetable.length > 0,
    timetableRemoved,
    fixedMisfit,
    overloadedTeachers,
    notes: [...new Set(draft.notes)],
  };
}

/** Up to 6 names joined by "、", then " ほか" and the rest. */
export function nameList(names: readonly string[]): string {
  const shown = names.slice(0, 6).join('、');
  return names.length > 6 ? `${shown} ほか${names.length - 6}` : shown;
}

export interface ReportLine {
  text: string;
  /** Notes are shown with a warning mark. */
  note?: boolean;
}

export function reportLines(report: SubjectRulesReport): ReportLine[] {
  const notes = report.notes.map((text) => ({ text, note: true }));
  if (!report.hasChanges) return [{ text: '変わる所はありません。' }, ...notes];
  const lines: string[] = [];
  lines.push(
    report.assignmentsBefore === report.assignmentsAfter
      ? `授業 ${report.assignmentsAfter} 件のうち、${report.changedAssignments} 件が変わります（件数は変わりません）。`
      : `授業 ${report.assignmentsBefore} 件 → ${report.assignmentsAfter} 件になります（変わる・新しくできる授業 ${report.changedAssignments} 件）。`,
  );
  if (report.sessionChanges.length)
    lines.push(
      `回の切り方: ${report.sessionChanges.map((c) => `週${c.weekly}コマ → ${c.key}（${c.count}件）`).join('、')}。`,
    );
  if (report.teacherSlotsAdded > 0)
    lines.push(`授業に付ける教員が、延べ ${report.teacherSlotsAdded} 人ぶん増えます。`);
  if (report.teacherSlotsRemoved > 0)
    lines.push(`授業に付ける教員が、延べ ${report.teacherSlotsRemoved} 人ぶん減ります。`);
  if (report.teachersAdded.length)
    lines.push(`仮の教員を ${report.teachersAdded.length} 人足します（${nameList(report.teachersAdded)}）。`);
  if (report.teachersRemoved.length)
    lines.push(
      `受け持つ授業が無くなる仮の教員 ${report.teachersRemoved.length} 人を消します（${nameList(report.teachersRemoved)}）。`,
    );
  if (report.roomsFreed.length)
    lines.push(
      `使われなくなる教室が ${report.roomsFreed.length} 室あります（${nameList(report.roomsFreed)}）。教室そのものは消しません。`,
    );
  if (report.overloadedTeachers.length)
    lines.push(
      `持ちコマが1週間のコマ数を超える教員が ${report.overloadedTeachers.length} 人います（${nameList(report.overloadedTeachers)}）。このままでは組めません。`,
    );
  if (report.fixedMisfit > 0)
    lines.push(
      `固定のコマが回の切り方に合わなくなる授業が ${report.fixedMisfit} 件あります。固定は消しません。「先に決めるコマ」で直してください。`,
    );
  if (report.hadTimetable)
    lines.push(
      report.timetableRemoved > 0
        ? `いまの時間割から、${report.timetableRemoved} コマが外れます（クラスのコマで数えています）。外れたコマは「2 組む」で置き直してください。`
        : 'いまの時間割のコマは、すべて残ります。',
    );
  return [...lines.map((text) => ({ text })), ...notes];
}
