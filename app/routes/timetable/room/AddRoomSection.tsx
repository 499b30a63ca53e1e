// Adding a room from the room view.

import { useState } from 'react';
import { newId } from '../../../store/ids';
import { useTimetableStore } from '../../../ui/TimetableStoreProvider';
import type { Room, RoomType } from '../../../store/types';
import type { RoomEdit } from '../../../ui/RoomEditor';
import { RoomFields } from './RoomFields';

export function AddRoomSection({ roomEdit }: { roomEdit: RoomEdit }) {
  const { state } = useTimetableStore();
  const [name, setName] = useState('');
  const [type, setType] = useState<RoomType>('normal');
  const trimmed = name.trim();

  const add = () => {
    if (trimmed === '') return;
    const room: Room = { id: newId('room'), name: trimmed, type };
    roomEdit.apply(
      { rooms: [...state.rooms, room], assignments: [...state.assignments] },
      `「${trimmed}」を足しました。`,
    );
    setName('');
  };

  return (
    <details className="qx-details qx-no-print">
      <summary>教室を足す</summary>
      <form
        className="qx-details-body"
        onSubmit={(event) => {
          event.preventDefault();
          add();
        }}
      >
        <div className="qx-form-row">
          <RoomFields name={name} onName={setName} type={type} onType={setType} />
          <button type="submit" className="qx-button qx-button-primary" disabled={trimmed === ''}>
            足す
          </button>
        </div>
      </form>
    </details>
  );
}
