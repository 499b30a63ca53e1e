// Stores an edit of a master list as a command: asking first when it would
// empty a built timetable, and dropping it when the store changed meanwhile.

import { useCallback } from 'react';
import { masterListCommand, type MasterListOptions } from '../edits/masterLists';
import type { MasterListEdit } from '../store/listEdits';
import { useTimetableStore } from './TimetableStoreProvider';
import { useEditCommand } from './useEditCommand';

/**
 * Answers a function that stores the edit and tells whether it did. `change`
 * names the edit for the question (学級「1-3」を足す).
 */
export function useMasterListEdit() {
  const { state } = useTimetableStore();
  const { run } = useEditCommand();
  return useCallback(
    async (edit: MasterListEdit, change: string, options?: MasterListOptions): Promise<boolean> =>
      (await run(masterListCommand(state, edit, change, options))) === 'stored',
    [state, run],
  );
}
