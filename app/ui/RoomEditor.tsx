// The room editor shared by the board, the room view and the rooms page: the
// undoable room-edit hook, the editor for one lesson's rooms and the undo bar.

import '../assets/board.css';
import { useCallback, useId, useMemo, useState } from 'react';
import { assignmentRooms } from '../board/lessons';
import { followRoomLists, rememberRoomEdit, type RoomEditMemory } from '../board/roomEditMemory';
import {
  assignmentsWithRooms,
  busyText,
  chooseMainRoom,
  placedCount,
  removeRoom,
  roomEditTexts,
  roomNameOrGone,
  roomUsage,
  sameRoomList,
  toggleExtraRoom,
  usingRoomCount,
} from '../board/roomUsage';
import { indexProject, lessonLabel } from '../evaluation/project';
import type { Assignment, Room } from '../store/types';
import { useTimetableStore } from './TimetableStoreProvider';
import { useAppActions } from './appActions';

export interface RoomEdit {
  /** Stores the rooms and assignments, shows the message, and keeps the state before for undo. */
  apply(payload: { rooms: Room[]; assignments: Assignment[] }, message: string): void;
  undoLast(): void;
  /** The message of the edit that can be undone, or null. */
  undoMessage: string | null;
  /** Asks when lessons use the room; true when it was removed. */
  removeRoomWithConfirm(room: Room): Promise<boolean>;
}

export function useRoomEdit(): RoomEdit {
  const { state, dispatch } = useTimetableStore();
  const { notify, confirm } = useAppActions();
  const [memory, setMemory] = useState<RoomEditMemory | null>(null);
  const { rooms, assignments } = state;

  // The memory follows each change of the store's rooms and assignments.
  const followed = followRoomLists(memory, { rooms, assignments });
  if (followed !== memory) setMemory(followed);

  const apply = useCallback(
    (payload: { rooms: Room[]; assignments: Assignment[] }, message: string) => {
      setMemory(rememberRoomEdit({ rooms, assignments }, message));
      dispatch({ type: 'applyRoomEdit', payload });
      notify(message);
    },
    [rooms, assignments, dispatch, notify],
  );

  const undoLast = useCallback(() => {
    if (!memory?.after) return;
    setMemory(null);
    dispatch({
      type: 'applyRoomEdit',
      payload: { rooms: [...memory.before.rooms], assignments: [...memory.before.assignments] },
    });
    notify('教室の編集を元に戻しました。');
  }, [memory, dispatch, notify]);

  const removeRoomWithConfirm = useCallback(
    async (room: Room) => {
      const using = usingRoomCount(assignments, room.id);
      if (using > 0) {
        const confirmed = await confirm({
          title: `「${room.name}」を消しますか？`,
          body: [
            `この教室を使う授業が ${using} 件あります。消すと、その授業から「${room.name}」が外れます（ほかに教室の無い授業は「教室なし」になります）。`,
            '時間割のコマはそのまま残ります。消した直後なら「元に戻す」で戻せます。',
          ],
          confirmLabel: '消す',
          danger: true,
        });
        if (!confirmed) return false;
      }
      const removal = removeRoom(rooms, assignments, room.id);
      apply(
        { rooms: removal.rooms, assignments: removal.assignments },
        `「${room.name}」を消しました。` + (using > 0 ? `${using} 件の授業から教室を外しました。` : ''),
      );
      return true;
    },
    [rooms, assignments, confirm, apply],
  );

  return { apply, undoLast, undoMessage: memory?.after ? memory.message : null, removeRoomWithConfirm };
}

/** The undo line of the last room edit; nothing when there is none. */
export function RoomUndoBar({ roomEdit }: { roomEdit: RoomEdit }) {
  if (!roomEdit.undoMessage) return null;
  return (
    <div className="qx-room-undo qx-no-print" role="status">
      <span className="qx-room-undo-text">{roomEdit.undoMessage}</span>
      <button type="button" className="qx-button qx-button-small" onClick={roomEdit.undoLast}>
        元に戻す
      </button>
    </div>
  );
}

/** The rooms chosen in the editor: the stored ones, until changed and while the stored ones stay. */
function useChosenRooms(stored: string[]): [string[], (rooms: string[]) => void] {
  const storedKey = stored.join('\n');
  const [draft, setDraft] = useState<{ storedKey: string; chosen: string[] } | null>(null);
  if (draft && draft.storedKey !== storedKey) setDraft(null);
  const chosen = draft && draft.storedKey === storedKey ? draft.chosen : stored;
  return [chosen, (rooms) => setDraft({ storedKey, chosen: rooms })];
}

/** The rooms of one lesson: main room, rooms used with it, where they are busy, and the change button. */
export function RoomEditor({ assignmentId, roomEdit }: { assignmentId: string; roomEdit: RoomEdit }) {
  const { state } = useTimetableStore();
  const { rooms, assignments, timetable } = state;
  const assignment = assignments.find((a) => a.id === assignmentId);
  const stored = assignment ? assignmentRooms(assignment) : [];
  const [chosen, setChosen] = useChosenRooms(stored);

  const usage = useMemo(
    () => (assignment ? roomUsage(assignment, assignments, timetable) : new Map()),
    [assignment, assignments, timetable],
  );
  const label = useMemo(
    () => (assignment ? lessonLabel(indexProject(state), assignment) : '授業'),
    [assignment, state],
  );
  const selectId = useId();
  const headingId = useId();
  if (!assignment) return null;

  const placed = placedCount(timetable, assignment.id);
  const busyOf = (roomId: string) => (placed > 0 ? `（${busyText(usage.get(roomId) ?? [])}）` : '');
  const texts = roomEditTexts({
    lessonLabel: label,
    chosen,
    rooms,
    usage,
    weekly: assignment.weeklyPeriods,
    placed,
  });
  const main = chosen[0] ?? '';
  const extras = chosen.slice(1);
  const changed = !sameRoomList(chosen, stored);

  const applyRooms = () => {
    roomEdit.apply(
      { rooms: [...rooms], assignments: assignmentsWithRooms(assignments, assignment.id, chosen) },
      texts.appliedMessage,
    );
  };

  return (
    <div className="qx-room-editor" role="group" aria-labelledby={headingId}>
      <p id={headingId} className="qx-room-editor-title">
        「{label}」の教室
      </p>
      <label className="qx-field" htmlFor={selectId}>
        <span className="qx-field-label">使う教室</span>
        <select
          id={selectId}
          className="qx-select"
          value={main}
          onChange={(e) => setChosen(chooseMainRoom(chosen, e.target.value))}
        >
          <option value="">教室なし</option>
          {main !== '' && !rooms.some((r) => r.id === main) && <option value={main}>消された教室</option>}
          {rooms.map((room) => (
            <option key={room.id} value={room.id}>
              {room.name}
              {busyOf(room.id)}
            </option>
          ))}
        </select>
      </label>
      {main !== '' && rooms.length > 1 && (
        <details className="qx-room-extras" open={extras.length > 0 || undefined}>
          <summary>
            いっしょに使う教室（
            {extras.length ? extras.map((id) => roomNameOrGone(rooms, id)).join('・') : 'なし'}）
          </summary>
          <div className="qx-room-extra-list">
            {rooms
              .filter((room) => room.id !== main)
              .map((room) => (
                <label key={room.id} className="qx-check">
                  <input
                    type="checkbox"
                    checked={extras.includes(room.id)}
                    onChange={(e) => setChosen(toggleExtraRoom(chosen, room.id, e.target.checked))}
                  />
                  <span>
                    {room.name}
                    {busyOf(room.id)}
                  </span>
                </label>
              ))}
          </div>
        </details>
      )}
      {texts.overlapLine && <p className="qx-room-overlap">{texts.overlapLine}</p>}
      <p className="qx-note">{texts.note}</p>
      <button type="button" className="qx-button" disabled={!changed} onClick={applyRooms}>
        教室を変える
      </button>
    </div>
  );
}
