// The progress summary of the current project, computed again when it changes.

import { useMemo } from 'react';
import {
  setupProgress,
  sharedProgressSummary,
  type ProgressSummary,
  type SetupProgress,
} from '../progress/progressSummary';
import { useTimetableStore } from './TimetableStoreProvider';
import { useChecklistProject } from './useChecklistProject';

export function useProgress(): ProgressSummary {
  const project = useChecklistProject(useTimetableStore().state);
  return useMemo(() => sharedProgressSummary(project), [project]);
}

/** The setup items alone, for the setup pages: no timetable checks on a keystroke. */
export function useSetupProgress(): SetupProgress {
  const project = useChecklistProject(useTimetableStore().state);
  return useMemo(() => setupProgress(project), [project]);
}
