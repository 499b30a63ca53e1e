// For hook tests: renders a component inside the project store,
// loaded with the given project, and the application actions given.

import { act, type ReactNode } from 'react';
import type { Root } from 'react-dom/client';
import type { PageStorage } from '../store/pageStorage';
import type { Store } from '../store/types';
import { TimetableStoreProvider } from './TimetableStoreProvider';
import { AppActionsContext, type AppActions } from './appActions';

export async function renderWithProject(
  root: Root,
  project: Store,
  actions: Pick<AppActions, 'confirm' | 'notify'> & Partial<Pick<AppActions, 'ask'>>,
  children: ReactNode,
): Promise<void> {
  const storage: PageStorage = { getItem: () => JSON.stringify(project), setItem: () => {} };
  await act(async () => {
    root.render(
      <TimetableStoreProvider
        generate={() => ({ timetable: [], warnings: [] })}
        loadEngine={() => true}
        storage={storage}
      >
        <AppActionsContext.Provider value={actions as AppActions}>{children}</AppActionsContext.Provider>
      </TimetableStoreProvider>,
    );
  });
}
