// The dialog that a lesson cell of a room's week opens: the rooms of each
// lesson in that slot, with the warning when they are double-booked.

import '../../../assets/views.css';
import { useId } from 'react';
import { Modal } from '../../../ui/Modal';
import { RoomEditor, RoomUndoBar, type RoomEdit } from '../../../ui/RoomEditor';

/** What the dialog shows: its title and the lessons of the slot. */
export interface LessonRoomDialog {
  title: string;
  assignmentIds: string[];
  overlapping: boolean;
}

export function LessonRoomsDialog({
  dialog,
  roomEdit,
  onClose,
}: {
  dialog: LessonRoomDialog;
  roomEdit: RoomEdit;
  onClose: () => void;
}) {
  const titleId = useId();
  return (
    <Modal labelledBy={titleId} onClose={onClose} className="qx-lesson-rooms-dialog">
      <div className="qx-dialog-head">
        <h2 id={titleId} className="qx-dialog-title">
          {dialog.title}
        </h2>
        <button type="button" className="qx-button qx-button-small" onClick={onClose}>
          閉じる
        </button>
      </div>
      <div className="qx-dialog-body">
        {dialog.overlapping && (
          <div className="qx-alert qx-alert-warning">
            <p>
              このコマは、別の授業どうしが同じ教室で重なっています。どちらかの教室を変えるか、「2
              組む」でコマを動かします。
            </p>
          </div>
        )}
        <RoomUndoBar roomEdit={roomEdit} />
        {dialog.assignmentIds.map((id) => (
          <RoomEditor key={id} assignmentId={id} roomEdit={roomEdit} />
        ))}
      </div>
    </Modal>
  );
}
