// Removes a class, teacher or subject as a command: asked first when lessons
// name it, the rest of the timetable kept, one step of undo on the page.

import { useCallback } from 'react';
import { recordRemovalCommand, type RemovedKind } from '../edits/recordRemoval';
import { useTimetableStore } from './TimetableStoreProvider';
import { useEditCommand } from './useEditCommand';

export interface RecordRemoval {
  /** Removes the record; true when something was stored. */
  remove(kind: RemovedKind, record: { id: string; name: string }): Promise<boolean>;
  undo(): void;
  /** The message of the removal that can be undone now, or null. */
  undoMessage: string | null;
}

export function useRecordRemoval(): RecordRemoval {
  const { state } = useTimetableStore();
  const { run, undo, undoMessage } = useEditCommand();
  const remove = useCallback(
    async (kind: RemovedKind, record: { id: string; name: string }) =>
      (await run(recordRemovalCommand(state, kind, record))) === 'stored',
    [state, run],
  );
  return { remove, undo, undoMessage };
}
