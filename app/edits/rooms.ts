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

/**
 * Removes a room from the list and from every lesson's rooms; asks first when
 * lessons use it, offering to remove the room alone, its lessons kept as they
 * are (they then name a missing room and wait as a set-up problem).
 */
export function roomRemovalCommand(before: RoomLists, room: Room): EditCommand {
  const using = usingRoomCount(before.assignments, room.id);
  const removal = removeRoom(before.rooms, before.assignments, room.id);
  const message =
    `「${room.name}」を消しました。` + (using > 0 ? `${using} 件の授業から教室を外しました。` : '');
  const command = roomEditCommand(
    before,
    { rooms: removal.rooms, assignments: removal.assignments },
    message,
  );
  if (using === 0) return command;
  const alone = roomEditCommand(
    before,
    { rooms: removal.rooms, assignments: before.assignments },
    `「${room.name}」だけを消しました。授業 ${using} 件は残っています（準備の問題に出ます）。`,
  );
  return {
    ...command,
    question: {
      title: `「${room.name}」を消しますか？`,
      body: [
        `この教室を使う授業が ${using} 件あります。「${ROOM_REMOVAL_LABELS.confirm}」: その授業から「${room.name}」が外れます（ほかに教室の無い授業は「教室なし」になります）。時間割のコマはそのまま残ります。`,
        `「${ROOM_REMOVAL_LABELS.alternate}」: 授業はそのまま残ります。残った授業は、消した教室を指したままなので、準備の問題として「授業割り当て」と「時間割を組む」に出て、直すまで時間割には置きません。`,
        '消した直後なら「元に戻す」で戻せます。',
      ],
      confirmLabel: ROOM_REMOVAL_LABELS.confirm,
      danger: true,
      alternateLabel: ROOM_REMOVAL_LABELS.alternate,
    },
    alternate: { change: alone.change, message: alone.message, undo: alone.undo },
  };
}

/** The answers' button texts when lessons use the room. */
export const ROOM_REMOVAL_LABELS = { confirm: '授業から外して消す', alternate: '教室だけ消す' } as const;
