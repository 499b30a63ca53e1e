// The fixed-lesson edit shared by the board, the builder's "まとめて固定する"
// and the fixed-lessons page: the assignments are replaced and the built
// timetable stays. Storing assignments empties the timetable, so the
// timetable is put back in the same update.

import { useCallback } from 'react';
import type { Assignment, TimetableCell } from '../store/types';
import { useTimetableStore } from '../ui/TimetableStoreProvider';

/**
 * Answers a function that stores the assignments with their new fixed slots
 * and keeps the timetable (the current one, or the one given with a hand
 * edit that moved lessons at the same time).
 */
export function useFixedLessonEdit(): (assignments: Assignment[], timetable?: TimetableCell[]) => void {
  const { state, dispatch } = useTimetableStore();
  const current = state.timetable;
  return useCallback(
    (assignments: Assignment[], timetable: TimetableCell[] = current) => {
      dispatch({ type: 'setAssignments', payload: assignments });
      dispatch({ type: 'setTimetable', payload: timetable });
    },
    [dispatch, current],
  );
}
