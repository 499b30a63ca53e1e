// The project, its timetable and the changes document, indexed for the day
// computations once per change of any of them.

import { useMemo } from 'react';
import { changesContext, placedLessons, type ChangesContext } from '../changes/dayPlan';
import { indexProject } from '../evaluation/project';
import { useTimetableStore } from '../ui/TimetableStoreProvider';
import { useChanges, useHolidays } from './useChanges';

export function useChangesContext(): { ctx: ChangesContext; holidaysLoaded: boolean } {
  const { state } = useTimetableStore();
  const { document } = useChanges();
  const { holidays, loaded } = useHolidays();
  const { settings, classes, subjects, teachers, rooms, assignments, timetable, coursePrograms } = state;
  const project = useMemo(
    () => ({ settings, classes, subjects, teachers, rooms, assignments, coursePrograms }),
    [settings, classes, subjects, teachers, rooms, assignments, coursePrograms],
  );
  const placed = useMemo(() => placedLessons(indexProject(project), timetable), [project, timetable]);
  const ctx = useMemo(
    () => changesContext(project, timetable, document, holidays, placed),
    [project, timetable, document, holidays, placed],
  );
  return { ctx, holidaysLoaded: loaded };
}
