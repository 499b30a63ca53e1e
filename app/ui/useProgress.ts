// The progress summary of the current project, computed again when it changes.

import { useMemo } from 'react';
import { progressSummary, type ProgressSummary } from '../progress/progressSummary';
import { useTimetableStore } from './TimetableStoreProvider';
import { useChecklistProject } from './useChecklistProject';

export function useProgress(): ProgressSummary {
  const project = useChecklistProject(useTimetableStore().state);
  return useMemo(() => progressSummary(project), [project]);
}
