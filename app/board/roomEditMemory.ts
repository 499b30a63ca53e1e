// What a room edit remembers so that it can be undone: the rooms and
// assignments before it, and those it produced. It stays undoable only while
// the store still holds exactly what the edit produced.

import type { Assignment, Room } from '../store/types';

export interface RoomLists {
  rooms: readonly Room[];
  assignments: readonly Assignment[];
}

export interface RoomEditMemory {
  before: RoomLists;
  /** Null until the store has taken the edit. */
  after: RoomLists | null;
  message: string;
}

export function rememberRoomEdit(before: RoomLists, message: string): RoomEditMemory {
  return { before, after: null, message };
}

/** The memory after the store's rooms or assignments changed: kept, completed, or forgotten. */
export function followRoomLists(memory: RoomEditMemory | null, current: RoomLists): RoomEditMemory | null {
  if (!memory) return null;
  if (memory.after === null) {
    // The first change after the edit is the edit itself, unless nothing changed at all.
    if (current.rooms === memory.before.rooms && current.assignments === memory.before.assignments)
      return memory;
    return { ...memory, after: current };
  }
  return current.rooms === memory.after.rooms && current.assignments === memory.after.assignments
    ? memory
    : null;
}
