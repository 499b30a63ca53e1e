// "/setup/rooms": home rooms and special rooms. Room edits keep the timetable
// and can be undone.

import '../../assets/setup.css';
import { useId, useRef, useState } from 'react';
import { RecordEntry, RecordFormButtons, RecordListPanel } from '../../ui/RecordEntries';
import { newId } from '../../store/ids';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import type { Room, RoomType } from '../../store/types';
import { FieldError, FieldWarning } from '../../ui/LabelledField';
import { sameNameWarning } from '../../school/sameNames';
import { useNameLabels } from '../../ui/useNameLabels';
import { Form } from '../../ui/Form';
import { SetupPageFrame } from '../../ui/SetupPageFrame';
import { PanelCard } from '../../ui/PanelCard';
import { StepNav } from '../../ui/StepNav';
import { setupNeighbours } from '../../progress/setupSteps';
import { RoomUndoBar, useRoomEdit } from '../../ui/RoomEditor';
import { focusAfterRemoval, focusAfterSave, focusOpener, recordRow } from '../../ui/focusAfter';

const TYPE_TEXT: Record<RoomType, string> = { normal: '通常', special: '特別' };

export default function SetupRoomsPage() {
  const { state } = useTimetableStore();
  const { rooms, assignments } = state;
  const roomEdit = useRoomEdit();
  const labels = useNameLabels();
  const [editingId, setEditingId] = useState<string | null>(null);
  const [name, setName] = useState('');
  const [type, setType] = useState<RoomType>('normal');
  const [error, setError] = useState('');
  const errorId = useId();
  const nameRef = useRef<HTMLInputElement>(null);
  const nameId = useId();
  const typeName = useId();
  const warningId = useId();
  const warning = sameNameWarning('教室', name, rooms, editingId);

  const resetForm = () => {
    setError('');
    setEditingId(null);
    setName('');
    setType('normal');
  };

  const submit = () => {
    const trimmed = name.trim();
    if (!trimmed) {
      setError('教室名を入れてください。');
      return;
    }
    setError('');
    if (editingId) {
      const updated = rooms.map((r) => (r.id === editingId ? { ...r, name: trimmed, type } : r));
      roomEdit.apply({ rooms: updated, assignments: [...assignments] }, `「${trimmed}」に直しました。`);
    } else {
      const room: Room = { id: newId('room'), name: trimmed, type };
      roomEdit.apply(
        { rooms: [...rooms, room], assignments: [...assignments] },
        `「${trimmed}」を足しました。`,
      );
    }
    focusAfterSave(nameRef.current?.form, editingId);
    resetForm();
  };

  const open = (room: Room) => {
    setEditingId(room.id);
    setName(room.name);
    setType(room.type === 'special' ? 'special' : 'normal');
    nameRef.current?.focus();
  };

  return (
    <SetupPageFrame
      title="教室"
      description="ふつうの教室と特別教室を登録します。授業割り当てで、授業に使う教室として選べるようになります。教室ごとの1週間や、教室の授業をまとめて移すのは、「3 見る・印刷する」の教室別でできます。"
    >
      <div className="qx-undo-bar-slot qx-no-print">
        <RoomUndoBar roomEdit={roomEdit} />
      </div>
      <div className="qx-setup-columns">
        <PanelCard title={editingId ? '教室を編集' : '教室を追加'}>
          <Form onSubmit={submit}>
            <div className="qx-field">
              <label htmlFor={nameId} className="qx-field-label">
                教室名
              </label>
              <input
                ref={nameRef}
                id={nameId}
                className="qx-input"
                value={name}
                placeholder="例: 1-1教室"
                aria-describedby={
                  [error && errorId, warning && warningId].filter(Boolean).join(' ') || undefined
                }
                onChange={(event) => setName(event.target.value)}
              />
              <FieldWarning id={warningId} text={warning} />
            </div>
            <fieldset className="qx-radio-row">
              <legend className="qx-field-label">種別</legend>
              {(['normal', 'special'] as const).map((value) => (
                <label key={value} className="qx-check">
                  <input
                    type="radio"
                    name={typeName}
                    value={value}
                    checked={type === value}
                    onChange={() => setType(value)}
                  />
                  <span>{TYPE_TEXT[value]}</span>
                </label>
              ))}
            </fieldset>
            <FieldError id={errorId} text={error} />
            <RecordFormButtons
              editing={editingId !== null}
              onCancel={() => {
                if (editingId) focusOpener(recordRow(editingId));
                resetForm();
              }}
            />
          </Form>
        </PanelCard>

        <RecordListPanel title="登録済み教室" emptyText="まだ教室がありません。" count={rooms.length}>
          {rooms.map((room) => (
            <RecordEntry
              key={room.id}
              name={labels.room(room)}
              editing={room.id === editingId}
              onOpen={() => open(room)}
              recordId={room.id}
              onRemove={(button) => {
                if (room.id === editingId) resetForm();
                const moveOn = focusAfterRemoval(button, () => nameRef.current);
                void roomEdit.removeRoomWithConfirm(room).then((removed) => removed && moveOn());
              }}
            >
              <strong>{labels.room(room)}</strong>
              <span className="qx-entry-line">{room.type === 'special' ? '特別教室' : '通常教室'}</span>
            </RecordEntry>
          ))}
        </RecordListPanel>
      </div>

      <StepNav {...setupNeighbours('/setup/rooms')} />
    </SetupPageFrame>
  );
}
