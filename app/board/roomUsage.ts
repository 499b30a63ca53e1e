// Rooms of one lesson against the rest of the timetable: where each room is
// busy with another lesson, and the texts of the room editor built on that.

import { slotKey } from '../store/days';
import type { Assignment, Room, TimeSlot, TimetableCell } from '../store/types';
import { assignmentRooms, withRooms } from './lessons';
import { byId } from '../store/byId';
import { compactSlotText, sortedSlots } from '../school/slots';
import { linkGroupOf } from '../school/linkGroups';

/** Per room id, the slots (day and period order) where another lesson uses it while this one is placed. */
export function roomUsage(
  assignment: Assignment,
  assignments: readonly Assignment[],
  timetable: readonly TimetableCell[],
): Map<string, TimeSlot[]> {
  const assignmentById = byId(assignments);
  const group = linkGroupOf(assignment);
  const own = new Set(timetable.filter((c) => c.assignmentId === assignment.id).map((c) => slotKey(c.slot)));
  const busy = new Map<string, Map<string, TimeSlot>>();
  for (const cell of timetable) {
    if (cell.assignmentId === assignment.id || !own.has(slotKey(cell.slot))) continue;
    const other = assignmentById.get(cell.assignmentId);
    if (!other || (group !== undefined && linkGroupOf(other) === group)) continue;
    for (const roomId of assignmentRooms(other)) {
      const slots = busy.get(roomId) ?? new Map<string, TimeSlot>();
      slots.set(slotKey(cell.slot), cell.slot);
      busy.set(roomId, slots);
    }
  }
  return new Map([...busy].map(([roomId, slots]) => [roomId, sortedSlots([...slots.values()])]));
}

/** "空いています", or "月1限・火2限・水3限 ほか2コマで重なります". */
export function busyText(slots: readonly TimeSlot[]): string {
  if (slots.length === 0) return '空いています';
  const shown = slots.slice(0, 3).map(compactSlotText).join('・');
  return `${shown}${slots.length > 3 ? ` ほか${slots.length - 3}コマ` : ''}で重なります`;
}

export function placedCount(timetable: readonly TimetableCell[], assignmentId: string): number {
  return timetable.filter((c) => c.assignmentId === assignmentId).length;
}

/** A room's name, or "消された教室" for one that no longer exists. */
export function roomNameOrGone(rooms: readonly Room[], roomId: string): string {
  return rooms.find((r) => r.id === roomId)?.name ?? '消された教室';
}

export function sameRoomList(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((id, i) => id === b[i]);
}

/** The chosen list after picking a main room: it goes first, the others stay; "" clears all. */
export function chooseMainRoom(chosen: readonly string[], roomId: string): string[] {
  if (roomId === '') return [];
  return [roomId, ...chosen.filter((id) => id !== roomId)];
}

/** The chosen list after ticking or unticking an extra room. */
export function toggleExtraRoom(chosen: readonly string[], roomId: string, on: boolean): string[] {
  const without = chosen.filter((id) => id !== roomId);
  return on ? [...without, roomId] : without;
}

export interface RoomEditTexts {
  /** "重なり: …。このままでも変えられます（あとで直せます）。", or null when no chosen room is busy. */
  overlapLine: string | null;
  note: string;
  /** The toast after applying. */
  appliedMessage: string;
}

export function roomEditTexts(options: {
  lessonLabel: string;
  chosen: readonly string[];
  rooms: readonly Room[];
  usage: ReadonlyMap<string, TimeSlot[]>;
  weekly: number;
  placed: number;
}): RoomEditTexts {
  const { chosen, rooms, usage, placed } = options;
  const busy = placed > 0 ? chosen.filter((id) => (usage.get(id)?.length ?? 0) > 0) : [];
  const overlapLine = busy.length
    ? `重なり: ${busy.map((id) => `${roomNameOrGone(rooms, id)}は${busyText(usage.get(id)!)}`).join('。')}。このままでも変えられます（あとで直せます）。`
    : null;
  const note =
    `教室は授業ごとに決まります。変えると、この授業のすべてのコマ（週 ${options.weekly} コマ・配置 ${placed} コマ）に効きます。` +
    (placed === 0 ? 'まだコマを置いていないので、空き・重なりは出していません。' : '');
  const names = chosen.length ? chosen.map((id) => roomNameOrGone(rooms, id)).join('・') : '教室なし';
  const appliedMessage =
    `「${options.lessonLabel}」の教室を「${names}」にしました。` +
    (busy.length
      ? `重なりがあります（${busy.map((id) => `${roomNameOrGone(rooms, id)}: ${busyText(usage.get(id)!)}`).join('、')}）。`
      : '');
  return { overlapLine, note, appliedMessage };
}

/** The assignments with their rooms set from the chosen list. */
export function assignmentsWithRooms(
  assignments: readonly Assignment[],
  assignmentId: string,
  roomIds: readonly string[],
): Assignment[] {
  return assignments.map((a) => (a.id === assignmentId ? withRooms(a, roomIds) : a));
}

export interface RoomRemoval {
  rooms: Room[];
  assignments: Assignment[];
  /** Assignments that used the room. */
  using: number;
}

/** The room taken out of the list and out of every assignment's rooms. */
export function removeRoom(
  rooms: readonly Room[],
  assignments: readonly Assignment[],
  roomId: string,
): RoomRemoval {
  let using = 0;
  const next = assignments.map((a) => {
    const own = assignmentRooms(a);
    if (!own.includes(roomId)) return a;
    using++;
    return withRooms(
      a,
      own.filter((id) => id !== roomId),
    );
  });
  return { rooms: rooms.filter((r) => r.id !== roomId), assignments: next, using };
}

export function usingRoomCount(assignments: readonly Assignment[], roomId: string): number {
  return assignments.filter((a) => assignmentRooms(a).includes(roomId)).length;
}
