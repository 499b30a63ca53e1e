// The set-up problem of lessons that name records the project no longer has:
// each lesson with what is missing, and one button that repairs them all
// (with its undo once done). Shown on the assignments page and the builder.

import { useMemo } from 'react';
import { brokenLessonRepairCommand, REPAIR_LABEL } from '../edits/brokenLessons';
import { brokenLessons } from '../evaluation/missingRecords';
import { useTimetableStore } from './TimetableStoreProvider';
import { UndoBar } from './UndoBar';
import { useEditCommand } from './useEditCommand';

export function BrokenLessonsNotice() {
  const { state } = useTimetableStore();
  const { run, undo, undoMessage } = useEditCommand();
  const broken = useMemo(() => brokenLessons(state), [state]);
  if (broken.length === 0) return <UndoBar message={undoMessage} onUndo={undo} />;
  const repair = () => {
    const command = brokenLessonRepairCommand(state);
    if (command) void run(command);
  };
  return (
    <div className="qx-alert qx-alert-warning" role="alert" data-testid="broken-lessons">
      <p className="qx-alert-title">消した学級・教員・教科・教室を指す授業があります（{broken.length} 件）</p>
      <p>{`これらの授業は、直すまで時間割には置きません。「${REPAIR_LABEL}」を押すと、教科か学級のすべてが消えた授業は消し、ほかの授業からは消えた学級・教員・教室を外します。`}</p>
      <ul className="qx-list">
        {broken.map((b) => (
          <li key={b.assignmentId}>{b.message}</li>
        ))}
      </ul>
      <button type="button" className="qx-button" onClick={repair}>
        {REPAIR_LABEL}
      </button>
    </div>
  );
}
