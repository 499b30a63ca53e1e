// The parts of the project the progress checks read, as one object that
// changes only when one of them does.

import { useMemo } from 'react';
import type { ChecklistProject } from '../progress/projectData';

export function useChecklistProject(state: ChecklistProject): ChecklistProject {
  const { settings, classes, subjects, teachers, rooms, assignments, timetable, coursePrograms } = state;
  return useMemo(
    () => ({ settings, classes, subjects, teachers, rooms, assignments, timetable, coursePrograms }),
    [settings, classes, subjects, teachers, rooms, assignments, timetable, coursePrograms],
  );
}
