// The dialog that renames, retypes or removes one room.

import '../../../assets/views.css';
import { useId, useState } from 'react';
import { useTimetableStore } from '../../../ui/TimetableStoreProvider';
import type { Room, RoomType } from '../../../store/types';
import { Modal } from '../../../ui/Modal';
import { roomTypeLabel } from '../../../views/roomFilter';
import type { RoomEdit } from '../../../ui/RoomEditor';
import { RoomFields } from './RoomFields';

export function RoomDialog({
  room,
  roomEdit,
  onClose,
}: {
  room: Room;
  roomEdit: RoomEdit;
  onClose: () => void;
}) {
  const { state } = useTimetableStore();
  const [name, setName] = useState(room.name);
  const [type, setType] = useState<RoomType>(room.type === 'special' ? 'special' : 'normal');
  const titleId = useId();
  const trimmed = name.trim();
  const changed = trimmed !== room.name || type !== room.type;

  const save = () => {
    if (trimmed === '' || !changed) return;
    roomEdit.apply(
      {
        rooms: state.rooms.map((r) => (r.id === room.id ? { ...r, name: trimmed, type } : r)),
        assignments: [...state.assignments],
      },
      `「${room.name}」を「${trimmed}」（${roomTypeLabel(type)}）に直しました。`,
    );
    onClose();
  };

  return (
    <Modal labelledBy={titleId} onClose={onClose}>
      <div className="qx-dialog-head">
        <h2 id={titleId} className="qx-dialog-title">
          「{room.name}」を直す
        </h2>
        <button
          type="button"
          className="qx-button qx-button-small qx-button-ghost"
          aria-label="閉じる"
          onClick={onClose}
        >
          ✕
        </button>
      </div>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
      >
        <div className="qx-dialog-body">
          <RoomFields name={name} onName={setName} type={type} onType={setType} />
          <p className="qx-hint">名前と種類を変えても、授業と時間割はそのままです。</p>
        </div>
        <div className="qx-dialog-actions qx-dialog-actions-split">
          <button
            type="button"
            className="qx-button qx-button-danger"
            onClick={() => {
              onClose();
              void roomEdit.removeRoomWithConfirm(room);
            }}
          >
            この教室を消す
          </button>
          <span className="qx-spacer" />
          <button type="button" className="qx-button" onClick={onClose}>
            やめる
          </button>
          <button type="submit" className="qx-button qx-button-primary" disabled={trimmed === '' || !changed}>
            保存する
          </button>
        </div>
      </form>
    </Modal>
  );
}
