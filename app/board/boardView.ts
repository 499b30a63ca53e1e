// What the board shows: its columns and rows, the grade filter, every cell's
// chips, marks and spoken label, the swap panel's lists and the walk through
// the conflicts. Pure functions of the project, a timetable and its checks.

import { adjacencyHitsByCell, type AdjacencyHit } from '../evaluation/adjacency';
import { conflictKey } from '../evaluation/conflictMap';
import type { PulloutBreach } from '../evaluation/pullout';
import { DAY_KEYS, slotKey } from '../store/days';
import type {
  Assignment,
  DayKey,
  PeriodsPerDay,
  Room,
  SchoolClass,
  Subject,
  Teacher,
  TimeSlot,
  TimetableCell,
} from '../store/types';
import { assignmentRooms, isFixedAt, isLongRun, patternText, roomText, sessionPattern } from './lessons';
import { byId } from '../store/byId';
import { slotText } from '../school/slots';
import { linkGroupOf } from '../school/linkGroups';
import { sortedClasses } from '../school/classOrder';

export type GradeFilter = number | 'all';

export interface BoardRow {
  day: DayKey;
  period: number;
  key: string;
  label: string;
}

export function gradesOf(classes: readonly SchoolClass[]): number[] {
  return [...new Set(classes.map((c) => c.grade))].sort((a, b) => a - b);
}

/** The lowest grade when there are several grades and more than 8 classes, else "all". */
export function defaultGradeFilter(classes: readonly SchoolClass[]): GradeFilter {
  const grades = gradesOf(classes);
  return grades.length > 1 && classes.length > 8 ? grades[0] : 'all';
}

/** A filter that no longer matches any grade falls back to the default. */
export function resolveGradeFilter(filter: GradeFilter | null, classes: readonly SchoolClass[]): GradeFilter {
  if (filter === 'all') return 'all';
  if (filter !== null && gradesOf(classes).includes(filter)) return filter;
  return defaultGradeFilter(classes);
}

export function boardColumns(classes: readonly SchoolClass[], filter: GradeFilter): SchoolClass[] {
  const sorted = sortedClasses(classes);
  return filter === 'all' ? sorted : sorted.filter((c) => c.grade === filter);
}

export function boardRows(periodsPerDay: PeriodsPerDay): BoardRow[] {
  const rows: BoardRow[] = [];
  for (const day of DAY_KEYS) {
    const count = Math.max(0, Math.floor(periodsPerDay[day] ?? 0));
    for (let period = 1; period <= count; period++) {
      const slot = { day, period };
      rows.push({ day, period, key: slotKey(slot), label: slotText(slot) });
    }
  }
  return rows;
}

/** Per grade, the conflict-map entries whose lesson has a class of that grade. */
export function conflictsPerGrade(
  conflicts: ReadonlyMap<string, string>,
  timetable: readonly TimetableCell[],
  assignments: readonly Assignment[],
  classes: readonly SchoolClass[],
): Map<number, number> {
  const classById = byId(classes);
  const assignmentById = byId(assignments);
  const counts = new Map<number, number>();
  const seen = new Set<string>();
  for (const cell of timetable) {
    const key = conflictKey(cell);
    if (!conflicts.has(key) || seen.has(key)) continue;
    seen.add(key);
    const classIds = assignmentById.get(cell.assignmentId)?.classIds ?? [];
    const grades = new Set(classIds.map((id) => classById.get(id)?.grade));
    for (const g of grades) if (g !== undefined) counts.set(g, (counts.get(g) ?? 0) + 1);
  }
  return counts;
}

/** 月 3限 / 1-1 */
export function cellTitle(slot: TimeSlot, classLabel: string): string {
  return `${slotText(slot)} / ${classLabel}`;
}

/** Lookups the cell texts need, built once per render of the board. */
export interface BoardContext {
  assignments: Map<string, Assignment>;
  assignmentList: readonly Assignment[];
  subjects: Map<string, Subject>;
  rooms: Map<string, Room>;
  teachers: Map<string, Teacher>;
  classes: Map<string, SchoolClass>;
  /** Entries by slot key, in timetable order. */
  bySlot: Map<string, TimetableCell[]>;
  conflicts: ReadonlyMap<string, string>;
  adjacency: Map<string, AdjacencyHit[]>;
  /** Breaches by class id + ":" + slot key, for the source class and every class of the pull-out. */
  pullout: Map<string, PulloutBreach[]>;
  /** class id + ":" + slot key of the cells that differ from the difference target. */
  diff: ReadonlySet<string>;
}

export interface BoardContextInput {
  assignments: readonly Assignment[];
  subjects: readonly Subject[];
  rooms: readonly Room[];
  teachers: readonly Teacher[];
  classes: readonly SchoolClass[];
  timetable: readonly TimetableCell[];
  conflicts: ReadonlyMap<string, string>;
  adjacencyHits: readonly AdjacencyHit[];
  pulloutBreaches: readonly PulloutBreach[];
  diff?: ReadonlySet<string>;
}

export function boardContext(input: BoardContextInput): BoardContext {
  const assignments = byId(input.assignments);
  const bySlot = new Map<string, TimetableCell[]>();
  for (const cell of input.timetable) {
    const key = slotKey(cell.slot);
    const list = bySlot.get(key);
    if (list) list.push(cell);
    else bySlot.set(key, [cell]);
  }
  const pullout = new Map<string, PulloutBreach[]>();
  for (const breach of input.pulloutBreaches) {
    const key = slotKey(breach);
    const classIds = new Set([breach.classId, ...(assignments.get(breach.assignmentId)?.classIds ?? [])]);
    for (const classId of classIds) {
      const k = `${classId}:${key}`;
      const list = pullout.get(k);
      if (list) list.push(breach);
      else pullout.set(k, [breach]);
    }
  }
  return {
    assignments,
    assignmentList: input.assignments,
    subjects: byId(input.subjects),
    rooms: byId(input.rooms),
    teachers: byId(input.teachers),
    classes: byId(input.classes),
    bySlot,
    conflicts: input.conflicts,
    adjacency: adjacencyHitsByCell(input.adjacencyHits),
    pullout,
    diff: input.diff ?? new Set(),
  };
}

export function classLabelOf(ctx: Pick<BoardContext, 'classes'>, classId: string): string {
  return ctx.classes.get(classId)?.label ?? classId;
}

export function subjectNameOf(
  ctx: Pick<BoardContext, 'subjects'>,
  assignment: Assignment | undefined,
): string {
  return (assignment && ctx.subjects.get(assignment.subjectId)?.name) ?? '授業';
}

/** 1-1・1-2 数学I */
export function lessonLabelOf(
  ctx: Pick<BoardContext, 'classes' | 'subjects'>,
  assignment: Assignment | undefined,
): string {
  const classes = assignment?.classIds.length
    ? assignment.classIds.map((id) => classLabelOf(ctx, id)).join('・')
    : 'クラスなし';
  return `${classes} ${subjectNameOf(ctx, assignment)}`;
}

/** The room names of a lesson joined by "・"; "教室なし" without rooms, "教室未設定" for a room that is gone. */
export function roomNamesOf(ctx: Pick<BoardContext, 'rooms'>, assignment: Assignment | undefined): string {
  const ids = assignment ? assignmentRooms(assignment) : [];
  if (ids.length === 0) return '教室なし';
  return ids.map((id) => ctx.rooms.get(id)?.name ?? '教室未設定').join('・');
}

export interface BoardChip {
  /** The lessons of the chip, linked lessons together. */
  assignmentIds: string[];
  subjectText: string;
  roomText: string;
  /** Linked lessons beyond the first. */
  more: number;
  fixed: boolean;
  conflict: boolean;
  linked: boolean;
  tooltip: string;
}

export interface BoardCell {
  classId: string;
  slot: TimeSlot;
  /** class id + ":" + slot key */
  key: string;
  title: string;
  chips: BoardChip[];
  /** The cell's lessons, in timetable order. */
  lessonIds: string[];
  marks: { diff: boolean; avoid: boolean; prefer: boolean; pullout: boolean };
  ariaLabel: string;
}

export function cellKey(classId: string, slot: TimeSlot): string {
  return `${classId}:${slotKey(slot)}`;
}

/** The lessons of a class at a slot (one per assignment), in timetable order. */
export function lessonsAt(ctx: BoardContext, classId: string, slot: TimeSlot): TimetableCell[] {
  const seen = new Set<string>();
  return (ctx.bySlot.get(slotKey(slot)) ?? []).filter((c) => {
    if (seen.has(c.assignmentId)) return false;
    const a = ctx.assignments.get(c.assignmentId);
    if (!a || !a.classIds.includes(classId)) return false;
    seen.add(c.assignmentId);
    return true;
  });
}

export function boardCell(ctx: BoardContext, classId: string, slot: TimeSlot): BoardCell {
  const key = cellKey(classId, slot);
  const title = cellTitle(slot, classLabelOf(ctx, classId));
  const lessons = lessonsAt(ctx, classId, slot);
  const adjacency = ctx.adjacency.get(key) ?? [];
  const breaches = ctx.pullout.get(key) ?? [];
  const marks = {
    diff: ctx.diff.has(key),
    avoid: adjacency.some((h) => h.kind === 'avoid'),
    prefer: adjacency.some((h) => h.kind === 'prefer'),
    pullout: breaches.length > 0,
  };
  const cellNotes = [...breaches.map((b) => b.message), ...adjacency.map((h) => h.message)];

  const groups: TimetableCell[][] = [];
  const groupOf = new Map<string, TimetableCell[]>();
  for (const lesson of lessons) {
    const link = linkGroupOf(ctx.assignments.get(lesson.assignmentId));
    const existing = link !== undefined ? groupOf.get(link) : undefined;
    if (existing) existing.push(lesson);
    else {
      const group = [lesson];
      groups.push(group);
      if (link !== undefined) groupOf.set(link, group);
    }
  }
  const chips = groups.map((group) => chipOf(ctx, group, slot, cellNotes));

  const spoken = lessons.map((lesson) => {
    const a = ctx.assignments.get(lesson.assignmentId);
    return (
      subjectNameOf(ctx, a) +
      (isFixedAt(a, slot) ? '（固定）' : '') +
      (ctx.conflicts.has(conflictKey(lesson)) ? '（衝突）' : '')
    );
  });
  const ariaLabel =
    lessons.length === 0
      ? `${title} 空き${marks.diff ? '（違う所）' : ''}${marks.pullout ? '（取り出しの決まりを破っている所）' : ''}`
      : title +
        (marks.diff ? '（違う所）' : '') +
        (marks.pullout ? '（取り出しの決まりを破っている所）' : '') +
        (marks.avoid ? '（続けない決まりに当たる所）' : '') +
        (marks.prefer ? '（続けたいのに離れている所）' : '') +
        ' ' +
        spoken.join('、');
  return {
    classId,
    slot,
    key,
    title,
    chips,
    lessonIds: lessons.map((l) => l.assignmentId),
    marks,
    ariaLabel,
  };
}

function chipOf(ctx: BoardContext, group: TimetableCell[], slot: TimeSlot, cellNotes: string[]): BoardChip {
  const first = ctx.assignments.get(group[0].assignmentId);
  const rooms = first ? assignmentRooms(first) : [];
  const conflictTexts = group
    .map((l) => ctx.conflicts.get(conflictKey(l)))
    .filter((t): t is string => t !== undefined);
  const tooltip: string[] = [];
  if (group.length > 1) {
    const each = group.map((l) => {
      const a = ctx.assignments.get(l.assignmentId);
      return `${subjectNameOf(ctx, a)}（${roomNamesOf(ctx, a)}）`;
    });
    tooltip.push(`同時に動かす授業（${group.length}つ）: ${each.join('、')}`);
  } else if (rooms.length > 1) {
    tooltip.push(`教室: ${roomNamesOf(ctx, first)}`);
  }
  tooltip.push(...conflictTexts, ...cellNotes);
  const subject = first ? ctx.subjects.get(first.subjectId) : undefined;
  return {
    assignmentIds: group.map((l) => l.assignmentId),
    subjectText: subject?.shortName || subject?.name || '授業',
    roomText: first ? roomText(rooms, (id) => ctx.rooms.get(id)?.name) : '教室未設定',
    more: group.length - 1,
    fixed: group.some((l) => isFixedAt(ctx.assignments.get(l.assignmentId), slot)),
    conflict: conflictTexts.length > 0,
    linked: group.length > 1 || linkGroupOf(first) !== undefined,
    tooltip: tooltip.join(' ／ '),
  };
}

/** One lesson as the swap panel lists it under "いまの授業". */
export interface CurrentLesson {
  assignmentId: string;
  subjectName: string;
  fixed: boolean;
  /** 青木・石田 ／ 1-1教室 ／ 2コマ続き 1回 ／ 同時に動かす授業 */
  meta: string;
  conflict: string | undefined;
}

export function currentLessons(ctx: BoardContext, classId: string, slot: TimeSlot): CurrentLesson[] {
  return lessonsAt(ctx, classId, slot).map((lesson) => {
    const a = ctx.assignments.get(lesson.assignmentId);
    const teachers = a?.teacherIds.length
      ? a.teacherIds.map((id) => ctx.teachers.get(id)?.name ?? id).join('・')
      : '担当なし';
    const rooms = a && assignmentRooms(a).length ? roomNamesOf(ctx, a) : '教室未設定';
    const meta =
      `${teachers} ／ ${rooms}` +
      (a && isLongRun(a) ? ` ／ ${patternText(sessionPattern(a))}` : '') +
      (linkGroupOf(a) !== undefined ? ' ／ 同時に動かす授業' : '');
    return {
      assignmentId: lesson.assignmentId,
      subjectName: subjectNameOf(ctx, a),
      fixed: isFixedAt(a, slot),
      meta,
      conflict: ctx.conflicts.get(conflictKey(lesson)),
    };
  });
}

/** The lines under the current lessons: conflicts, pull-out breaches, adjacency hits. */
export function cellProblemLines(ctx: BoardContext, classId: string, slot: TimeSlot): string[] {
  const key = cellKey(classId, slot);
  const lines: string[] = [];
  for (const lesson of currentLessons(ctx, classId, slot))
    if (lesson.conflict) lines.push(`衝突: ${lesson.conflict}`);
  for (const b of ctx.pullout.get(key) ?? []) lines.push(`取り出しの決まりを破っています: ${b.message}`);
  for (const h of ctx.adjacency.get(key) ?? []) {
    lines.push(
      `${h.kind === 'avoid' ? '続けない決まりに当たっています' : '続けたいのに離れています'}: ${h.message}`,
    );
  }
  return lines;
}

export interface ReplacementOption {
  assignmentId: string;
  label: string;
}

/** The lessons of the class, as the select "このコマに入れる授業" lists them. */
export function replacementOptions(
  assignments: readonly Assignment[],
  subjects: ReadonlyMap<string, Subject>,
  timetable: readonly TimetableCell[],
  classId: string,
): ReplacementOption[] {
  const placed = new Map<string, number>();
  for (const cell of timetable) placed.set(cell.assignmentId, (placed.get(cell.assignmentId) ?? 0) + 1);
  return assignments
    .filter((a) => a.classIds.includes(classId))
    .map((a) => ({
      assignmentId: a.id,
      label: `${subjects.get(a.subjectId)?.name ?? '授業'}（週 ${a.weeklyPeriods} コマ・配置 ${placed.get(a.id) ?? 0}）`,
    }));
}

export interface ConflictTarget {
  classId: string;
  slot: TimeSlot;
  assignmentId: string;
  nextCursor: number;
}

/**
 * The conflict at the cursor (taken modulo their number) in timetable order,
 * as the cell to select: the first class of its lesson at its slot.
 */
export function nextConflict(
  conflicts: ReadonlyMap<string, string>,
  timetable: readonly TimetableCell[],
  assignments: ReadonlyMap<string, Assignment>,
  cursor: number,
): ConflictTarget | null {
  const entries: TimetableCell[] = [];
  const seen = new Set<string>();
  // Map order is the order the map was filled in: slot by slot, entry by entry.
  const cellsByKey = new Map<string, TimetableCell>();
  for (const cell of timetable)
    if (!cellsByKey.has(conflictKey(cell))) cellsByKey.set(conflictKey(cell), cell);
  for (const key of conflicts.keys()) {
    const cell = cellsByKey.get(key);
    const a = cell && assignments.get(cell.assignmentId);
    if (!cell || !a || a.classIds.length === 0 || seen.has(key)) continue;
    seen.add(key);
    entries.push(cell);
  }
  if (entries.length === 0) return null;
  const index = ((cursor % entries.length) + entries.length) % entries.length;
  const cell = entries[index];
  return {
    classId: assignments.get(cell.assignmentId)!.classIds[0],
    slot: cell.slot,
    assignmentId: cell.assignmentId,
    nextCursor: index + 1,
  };
}

/** Cells of two timetables that differ: per class and slot, the sorted assignment ids placed there. */
export function differingCells(
  a: readonly TimetableCell[],
  b: readonly TimetableCell[],
  assignments: readonly Assignment[],
): Set<string> {
  const assignmentById = byId(assignments);
  const index = (timetable: readonly TimetableCell[]) => {
    const map = new Map<string, string[]>();
    for (const cell of timetable) {
      for (const classId of assignmentById.get(cell.assignmentId)?.classIds ?? []) {
        const key = cellKey(classId, cell.slot);
        const list = map.get(key);
        if (list) list.push(cell.assignmentId);
        else map.set(key, [cell.assignmentId]);
      }
    }
    for (const list of map.values()) list.sort();
    return map;
  };
  const left = index(a);
  const right = index(b);
  const diff = new Set<string>();
  for (const key of new Set([...left.keys(), ...right.keys()])) {
    if ((left.get(key) ?? []).join('\n') !== (right.get(key) ?? []).join('\n')) diff.add(key);
  }
  return diff;
}

function sameChip(a: BoardChip, b: BoardChip): boolean {
  return (
    a.subjectText === b.subjectText &&
    a.roomText === b.roomText &&
    a.more === b.more &&
    a.fixed === b.fixed &&
    a.conflict === b.conflict &&
    a.linked === b.linked &&
    a.tooltip === b.tooltip &&
    a.assignmentIds.join(' ') === b.assignmentIds.join(' ')
  );
}

/** Whether two computations of a cell show the same thing. */
export function sameBoardCell(a: BoardCell, b: BoardCell): boolean {
  return (
    a.key === b.key &&
    a.ariaLabel === b.ariaLabel &&
    a.title === b.title &&
    a.lessonIds.join(' ') === b.lessonIds.join(' ') &&
    a.marks.diff === b.marks.diff &&
    a.marks.avoid === b.marks.avoid &&
    a.marks.prefer === b.marks.prefer &&
    a.marks.pullout === b.marks.pullout &&
    a.chips.length === b.chips.length &&
    a.chips.every((chip, i) => sameChip(chip, b.chips[i]))
  );
}

/**
 * The board's cells, each one the earlier computation's object when it shows
 * the same thing, so that a hand move re-draws only the cells it changed.
 */
export function boardCells(
  ctx: BoardContext,
  rows: readonly BoardRow[],
  columns: readonly SchoolClass[],
  earlier: ReadonlyMap<string, BoardCell>,
): BoardCell[][] {
  return rows.map((row) =>
    columns.map((c) => {
      const cell = boardCell(ctx, c.id, { day: row.day, period: row.period });
      const before = earlier.get(cell.key);
      return before && sameBoardCell(before, cell) ? before : cell;
    }),
  );
}
