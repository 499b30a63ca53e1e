// Which lessons of a timetable clash in which slot, and why.

import { assignmentRooms } from '../store/assignmentRooms';
import { sameSlot, slotKey } from '../store/days';
import type { Assignment, TimetableCell } from '../store/types';
import { classLabel, indexProject, roomName, teacherName, type Project, type ProjectIndex } from './project';
import { linkGroupOf } from '../school/linkGroups';

/** Key of a lesson in a slot: slot key, ":" and the assignment id (mon-3:assignment-…). */
export function conflictKey(cell: TimetableCell): string {
  return `${slotKey(cell.slot)}:${cell.assignmentId}`;
}

/**
 * Maps every clashing lesson (see `conflictKey`) to the reasons it clashes,
 * joined by " / ". Lessons without a clash have no entry, so the map's size is
 * the number of conflicts.
 */
export function conflictMap(project: Project, timetable: readonly TimetableCell[]): Map<string, string> {
  const index = indexProject(project);
  const bySlot = new Map<string, TimetableCell[]>();
  for (const cell of timetable) {
    const key = slotKey(cell.slot);
    const cells = bySlot.get(key);
    if (cells) cells.push(cell);
    else bySlot.set(key, [cell]);
  }

  const result = new Map<string, string>();
  for (const cells of bySlot.values()) {
    const lessons = cells.map((cell) => index.assignments.get(cell.assignmentId));
    const sharing = slotSharing(lessons);
    for (let i = 0; i < cells.length; i++) {
      const texts = lessonConflicts(index, cells[i], lessons[i], sharing);
      if (texts.length) result.set(conflictKey(cells[i]), [...new Set(texts)].join(' / '));
    }
  }
  return result;
}

/** The lessons of one slot that hold each class, teacher and room, in the slot's order. */
interface SlotSharing {
  classes: Map<string, Assignment[]>;
  teachers: Map<string, Assignment[]>;
  rooms: Map<string, Assignment[]>;
}

function slotSharing(lessons: readonly (Assignment | undefined)[]): SlotSharing {
  const sharing: SlotSharing = { classes: new Map(), teachers: new Map(), rooms: new Map() };
  const add = (map: Map<string, Assignment[]>, ids: readonly string[], lesson: Assignment) => {
    for (const id of new Set(ids)) {
      const list = map.get(id);
      if (list) list.push(lesson);
      else map.set(id, [lesson]);
    }
  };
  for (const lesson of lessons) {
    if (!lesson) continue;
    add(sharing.classes, lesson.classIds, lesson);
    add(sharing.teachers, lesson.teacherIds, lesson);
    add(sharing.rooms, assignmentRooms(lesson), lesson);
  }
  return sharing;
}

function lessonConflicts(
  index: ProjectIndex,
  cell: TimetableCell,
  assignment: Assignment | undefined,
  sharing: SlotSharing,
): string[] {
  if (!assignment) return ['授業データ不整合'];
  const texts: string[] = [];
  const teacherIds = [...new Set(assignment.teacherIds)];

  for (const id of teacherIds) {
    const teacher = index.teachers.get(id);
    if (teacher?.unavailableSlots?.some((s) => sameSlot(s, cell.slot))) {
      texts.push(`授業不可スロット: ${teacher.name}`);
    }
  }

  const clashing = (ids: readonly string[], holders: Map<string, Assignment[]>, linkExcuses: boolean) =>
    [...new Set(ids)].filter((id) => {
      const sharing = holders.get(id) ?? [];
      if (sharing.length < 2) return false;
      if (!linkExcuses) return true;
      const group = linkGroupOf(sharing[0]);
      return group === undefined || sharing.some((a) => linkGroupOf(a) !== group);
    });

  const classes = clashing(assignment.classIds, sharing.classes, true);
  if (classes.length) texts.push(`クラス重複: ${classes.map((id) => classLabel(index, id)).join(', ')}`);
  const teachers = clashing(teacherIds, sharing.teachers, false);
  if (teachers.length) texts.push(`教員重複: ${teachers.map((id) => teacherName(index, id)).join(', ')}`);
  const rooms = clashing(assignmentRooms(assignment), sharing.rooms, true);
  if (rooms.length) texts.push(`教室重複: ${rooms.map((id) => roomName(index, id)).join(', ')}`);
  return texts;
}
