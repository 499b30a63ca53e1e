// Each room's week: which lessons use it in which slot, where it is double
// booked, and how much of the week its lessons need.

import { indexProject, type Project, type ProjectIndex } from '../evaluation/project';
import { assignmentRooms } from '../store/assignmentRooms';
import type { Assignment, DayKey, TimeSlot, TimetableCell } from '../store/types';
import { classLabels, mergeNames, subjectName, subjectShortName, teacherNames } from './names';
import { lessonsBySlot } from './placedLessons';
import { compareSlots } from '../school/slots';
import { inOneLinkGroup } from '../school/linkGroups';
import { weekPeriods } from '../store/days';

export interface RoomLesson {
  assignmentId: string;
  subjectName: string;
  shortName: string;
  classLabels: string[];
  teacherNames: string[];
}

export interface RoomCell {
  lessons: RoomLesson[];
  overlapping: boolean;
  shortName: string;
  classText: string;
  teacherText: string;
  /** Tooltip of a cell of several lessons; empty for one lesson. */
  detail: string;
}

export interface RoomScheduleRow {
  roomId: string;
  name: string;
  type: string;
  cells: Map<string, RoomCell>;
  usedPeriods: number;
  totalPeriods: number;
  /** Double-booked slots in day and period order. */
  overlapSlots: TimeSlot[];
  assignmentCount: number;
  requiredPeriods: number;
}

export interface RoomSchedule {
  rows: RoomScheduleRow[];
  overlapSlotCount: number;
  unusedRooms: number;
  /** Assignments that use no room. */
  assignmentsWithoutRoom: Assignment[];
}

/** Two or more lessons, unless they all belong to one link group. */
export function isOverlap(lessons: readonly Pick<Assignment, 'linkGroup'>[]): boolean {
  return lessons.length >= 2 && !inOneLinkGroup(lessons);
}

/** Weekly periods of the assignments; a link group counts once, with its largest value. */
export function requiredPeriods(assignments: readonly Assignment[]): number {
  const groups = new Map<string, number>();
  let sum = 0;
  for (const a of assignments) {
    const weekly = Number(a.weeklyPeriods) || 0;
    if (a.linkGroup) groups.set(a.linkGroup, Math.max(groups.get(a.linkGroup) ?? 0, weekly));
    else sum += weekly;
  }
  for (const weekly of groups.values()) sum += weekly;
  return sum;
}

function slotFromKey(key: string): TimeSlot {
  const at = key.lastIndexOf('-');
  return { day: key.slice(0, at) as DayKey, period: Number(key.slice(at + 1)) };
}

function roomLesson(index: ProjectIndex, a: Assignment): RoomLesson {
  return {
    assignmentId: a.id,
    subjectName: subjectName(index, a.subjectId),
    shortName: subjectShortName(index, a.subjectId),
    classLabels: classLabels(index, a.classIds),
    teacherNames: teacherNames(index, a.teacherIds),
  };
}

function roomCell(assignments: Assignment[], lessons: RoomLesson[]): RoomCell {
  const overlapping = isOverlap(assignments);
  if (lessons.length === 1) {
    const [lesson] = lessons as [RoomLesson];
    return {
      lessons,
      overlapping,
      shortName: lesson.shortName,
      classText: lesson.classLabels.join('・'),
      teacherText: lesson.teacherNames.join(' / '),
      detail: '',
    };
  }
  const each = lessons.map((lesson) => {
    const parts = [lesson.classLabels.join('・'), lesson.teacherNames.join('・')].filter(
      (part) => part !== '',
    );
    return parts.length > 0 ? `${lesson.shortName}（${parts.join('、')}）` : lesson.shortName;
  });
  return {
    lessons,
    overlapping,
    shortName: mergeNames(lessons.map((lesson) => lesson.shortName)),
    classText: mergeNames(lessons.flatMap((lesson) => lesson.classLabels)),
    teacherText: mergeNames(lessons.flatMap((lesson) => lesson.teacherNames)),
    detail: `${overlapping ? '教室が重なっています。' : ''}このコマの授業（${lessons.length}つ）: ${each.join('、')}`,
  };
}

/** One room's row; `bySlot` is the timetable grouped by slot for the same assignments. */
function usageRow(
  index: ProjectIndex,
  room: Project['rooms'][number],
  bySlot: Map<string, Assignment[]>,
  total: number,
): RoomScheduleRow {
  const users = index.project.assignments.filter((a) => assignmentRooms(a).includes(room.id));
  const cells = new Map<string, RoomCell>();
  const overlapSlots: TimeSlot[] = [];
  for (const [key, assignments] of bySlot) {
    const here = assignments.filter((a) => assignmentRooms(a).includes(room.id));
    if (here.length === 0) continue;
    const cell = roomCell(
      here,
      here.map((a) => roomLesson(index, a)),
    );
    cells.set(key, cell);
    if (cell.overlapping) overlapSlots.push(slotFromKey(key));
  }
  overlapSlots.sort(compareSlots);
  return {
    roomId: room.id,
    name: room.name,
    type: room.type,
    cells,
    usedPeriods: cells.size,
    totalPeriods: total,
    overlapSlots,
    assignmentCount: users.length,
    requiredPeriods: requiredPeriods(users),
  };
}

export function roomSchedule(project: Project, timetable: readonly TimetableCell[]): RoomSchedule {
  const index = indexProject(project);
  const bySlot = lessonsBySlot(index, timetable);
  const total = weekPeriods(project.settings.periodsPerDay);
  const rows = project.rooms.map((room) => usageRow(index, room, bySlot, total));
  return {
    rows,
    overlapSlotCount: rows.reduce((sum, row) => sum + row.overlapSlots.length, 0),
    unusedRooms: rows.filter((row) => row.assignmentCount === 0).length,
    assignmentsWithoutRoom: project.assignments.filter((a) => assignmentRooms(a).length === 0),
  };
}

/** The usage of one room (the move preview's target). */
export function roomScheduleOf(
  project: Project,
  timetable: readonly TimetableCell[],
  roomId: string,
): RoomScheduleRow | null {
  const index = indexProject(project);
  const room = index.rooms.get(roomId);
  if (!room) return null;
  return usageRow(index, room, lessonsBySlot(index, timetable), weekPeriods(project.settings.periodsPerDay));
}
