// The undo line of the last undoable edit on a page: its message and
// "元に戻す"; nothing when there is none.

export function UndoBar({ message, onUndo }: { message: string | null; onUndo: () => void }) {
  if (!message) return null;
  return (
    <div className="qx-room-undo qx-no-print" role="status">
      <span className="qx-room-undo-text">{message}</span>
      <button type="button" className="qx-button qx-button-small" onClick={onUndo}>
        元に戻す
      </button>
    </div>
  );
}
