// The progress summary of the current project, computed again when it changes.

import { useMemo } from 'react';
import { progressSummary, type ProgressSummary } from '../progress/progressSummary';
import { useTimetableStore } from '../store/TimetableStoreProvider';

export function useProgress(): ProgressSummary {
  const { state } = useTimetableStore();
  const { settings, classes, subjects, teachers, rooms, assignments, timetable, coursePrograms } = state;
  return useMemo(
    () =>
      progressSummary({
        settings,
        classes,
        subjects,
        teachers,
        rooms,
        assignments,
        timetable,
        coursePrograms,
      }),
    [settings, classes, subjects, teachers, rooms, assignments, timetable, coursePrograms],
  );
}
