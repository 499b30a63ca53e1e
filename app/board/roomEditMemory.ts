// What a room edit remembers so that it can be undone: the rooms and
// assignments before it, and those it produced (the store's edit memory).

import { followEdit, rememberEdit, type EditMemory } from '../store/editMemory';
import type { Assignment, Room } from '../store/types';

export type RoomLists = {
  rooms: readonly Room[];
  assignments: readonly Assignment[];
};

export type RoomEditMemory = EditMemory<RoomLists>;

export function rememberRoomEdit(before: RoomLists, message: string): RoomEditMemory {
  return rememberEdit(before, message);
}

/** The memory after the store's rooms or assignments changed: kept, completed, or forgotten. */
export function followRoomLists(memory: RoomEditMemory | null, current: RoomLists): RoomEditMemory | null {
  return followEdit(memory, current);
}
