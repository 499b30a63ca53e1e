// Stores an edit of a master list, asking first when it would empty a built
// timetable. Edits of names and notes keep the timetable and never ask.

import { useCallback } from 'react';
import { keepsTimetable, type MasterListEdit } from '../store/listEdits';
import { useTimetableStore } from './TimetableStoreProvider';
import { useAppActions } from './appActions';
import { timetableLossQuestion } from '../setup/timetableLoss';

/**
 * Answers a function that stores the edit and tells whether it did. `change`
 * names the edit for the question (学級「1-3」を足す); with `asked` the page
 * has already asked its own question.
 */
export function useMasterListEdit() {
  const { state, dispatch } = useTimetableStore();
  const { confirm } = useAppActions();
  const { classes, teachers, subjects, coursePrograms, timetable } = state;

  return useCallback(
    async (edit: MasterListEdit, change: string, options: { asked?: boolean } = {}): Promise<boolean> => {
      const before = { classes, teachers, subjects, coursePrograms }[edit.list];
      const emptiesTimetable = timetable.length > 0 && !keepsTimetable(edit.list, before, edit.items);
      if (
        emptiesTimetable &&
        !options.asked &&
        !(await confirm(timetableLossQuestion(change, timetable.length)))
      )
        return false;
      dispatch({ type: 'editMasterList', payload: edit });
      return true;
    },
    [classes, teachers, subjects, coursePrograms, timetable, confirm, dispatch],
  );
}
