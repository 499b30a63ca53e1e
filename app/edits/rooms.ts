// Room edits as commands: rooms and assignments replaced together, the built
// timetable kept, one step of undo; removing a room asks first when lessons
// use it.

import { removeRoom, usingRoomCount } from '../board/roomUsage';
import type { Assignment, Room } from '../store/types';
import type { EditCommand } from './command';

export type RoomLists = { rooms: Room[]; assignments: Assignment[] };

export const ROOM_UNDO_MESSAGE = '教室の編集を元に戻しました。';

/** Stores the rooms and assignments of `payload` over `before`, with `message` and its undo. */
export function roomEditCommand(before: RoomLists, payload: RoomLists, message: string): EditCommand {
  return {
    question: null,
    basis: before,
    change: { type: 'applyRoomEdit', payload },
    message,
    undo: {
      change: {
        type: 'applyRoomEdit',
        payload: { rooms: [...before.rooms], assignments: [...before.assignments] },
      },
      message: ROOM_UNDO_MESSAGE,
    },
  };
}

/** Removes a room from the list and from every lesson's rooms; asks first when lessons use it. */
export function roomRemovalCommand(before: RoomLists, room: Room): EditCommand {
  const using = usingRoomCount(before.assignments, room.id);
  const removal = removeRoom(before.rooms, before.assignments, room.id);
  const message =
    `「${room.name}」を消しました。` + (using > 0 ? `${using} 件の授業から教室を外しました。` : '');
  return {
    ...roomEditCommand(before, { rooms: removal.rooms, assignments: removal.assignments }, message),
    question:
      using > 0
        ? {
            title: `「${room.name}」を消しますか？`,
            body: [
              `この教室を使う授業が ${using} 件あります。消すと、その授業から「${room.name}」が外れます（ほかに教室の無い授業は「教室なし」になります）。`,
              '時間割のコマはそのまま残ります。消した直後なら「元に戻す」で戻せます。',
            ],
            confirmLabel: '消す',
            danger: true,
          }
        : null,
  };
}
