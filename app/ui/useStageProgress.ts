// Whether the setup and the build are done, for the top bar's work stages.
// The progress checks (the clash and pull-out checks among them) are loaded
// only once the project holds something, and computed after the change that
// caused them has been shown, so that a hand move never waits for them.

import { useDeferredValue, useEffect, useMemo, useState } from 'react';
import { hasProjectData } from '../progress/projectData';
import { useTimetableStore } from './TimetableStoreProvider';
import { useChecklistProject } from './useChecklistProject';

type ProgressCode = typeof import('../progress/progressSummary');

export interface StageProgress {
  setupReady: boolean;
  buildReady: boolean;
}

const NOTHING_DONE: StageProgress = { setupReady: false, buildReady: false };

// Kept once loaded, for every later top bar.
let loadedCode: ProgressCode | null = null;

export function useStageProgress(): StageProgress {
  const { state } = useTimetableStore();
  const project = useDeferredValue(state);
  const needed = project.hydrated && hasProjectData(project);
  const [code, setCode] = useState(loadedCode);

  useEffect(() => {
    if (!needed || code) return;
    let live = true;
    import('../progress/progressSummary').then(
      (loaded) => {
        loadedCode = loaded;
        if (live) setCode(loaded);
      },
      // Without the checks the stages show as not done; the pages say what is missing.
      (error: unknown) => console.error('The progress checks could not be loaded:', error),
    );
    return () => {
      live = false;
    };
  }, [needed, code]);

  const checked = useChecklistProject(project);
  return useMemo(() => {
    if (!needed || !code) return NOTHING_DONE;
    const { setupReady, buildReady } = code.sharedProgressSummary(checked);
    return { setupReady, buildReady };
  }, [needed, code, checked]);
}
