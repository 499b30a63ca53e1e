// The room editor shared by the board, the room view and the rooms page: the
// undoable room-edit hook, the editor for one lesson's rooms and the undo bar.

import '../assets/board.css';
import { useCallback, useId, useMemo, useState } from 'react';
import { assignmentRooms } from '../board/lessons';
import {
  assignmentsWithRooms,
  busyText,
  chooseMainRoom,
  placedCount,
  roomEditTexts,
  roomNameOrGone,
  roomUsage,
  sameRoomList,
  toggleExtraRoom,
} from '../board/roomUsage';
import { roomEditCommand, roomRemovalCommand, type RoomLists } from '../edits/rooms';
import { indexProject, lessonLabel } from '../evaluation/project';
import type { Room } from '../store/types';
import { useTimetableStore } from './TimetableStoreProvider';
import { useEditCommand } from './useEditCommand';
import { UndoBar } from './UndoBar';
import { useNameLabels } from './useNameLabels';

export interface RoomEdit {
  /** Stores the rooms and assignments, shows the message, and keeps the state before for undo. */
  apply(payload: RoomLists, message: string): void;
  undoLast(): void;
  /** The message of the edit that can be undone, or null. */
  undoMessage: string | null;
  /** Asks when lessons use the room; true when it was removed. */
  removeRoomWithConfirm(room: Room): Promise<boolean>;
}

export function useRoomEdit(): RoomEdit {
  const { state } = useTimetableStore();
  const { run, undo, undoMessage } = useEditCommand();
  const { rooms, assignments } = state;

  const apply = useCallback(
    (payload: RoomLists, message: string) =>
      void run(roomEditCommand({ rooms, assignments }, payload, message)),
    [rooms, assignments, run],
  );

  const removeRoomWithConfirm = useCallback(
    async (room: Room) => (await run(roomRemovalCommand({ rooms, assignments }, room))) === 'stored',
    [rooms, assignments, run],
  );

  return { apply, undoLast: undo, undoMessage, removeRoomWithConfirm };
}

/** The undo line of the last room edit; nothing when there is none. */
export function RoomUndoBar({ roomEdit }: { roomEdit: RoomEdit }) {
  return <UndoBar message={roomEdit.undoMessage} onUndo={roomEdit.undoLast} />;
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
  const labels = useNameLabels();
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
              {labels.room(room)}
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
                    {labels.room(room)}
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
