// The application actions every page can use: ask, tell, import, sample data
// and clear everything. The shell provides them (AppActionsProvider).

import { createContext, useContext } from 'react';
import type { Answer, ConfirmOptions } from '../edits/question';

export interface AppActions {
  /** Opens the confirmation dialog; answers which button was pressed ("cancel" also for Escape). */
  ask(options: ConfirmOptions): Promise<Answer>;
  /** Opens the confirmation dialog; true on confirm, false on cancel or Escape. */
  confirm(options: ConfirmOptions): Promise<boolean>;
  /** Shows the text in the toast region. */
  notify(text: string): void;
  /** Opens the import dialog. */
  openImport(): void;
  /** Puts in the sample school (asking first when the project has data); true when loaded. */
  loadSample(): Promise<boolean>;
  /** Clears the project after asking; true when cleared. */
  resetAll(): Promise<boolean>;
}

export const AppActionsContext = createContext<AppActions | null>(null);

export function useAppActions(): AppActions {
  const actions = useContext(AppActionsContext);
  if (!actions) throw new Error('useAppActions must be used within AppActionsProvider');
  return actions;
}
