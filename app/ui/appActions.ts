// The application actions every page can use: ask, tell, import, sample data
// and clear everything. The shell provides them (AppActionsProvider).

import { createContext, useContext } from 'react';

export interface ConfirmOptions {
  title: string;
  /** One paragraph per entry. */
  body: string[];
  confirmLabel: string;
  /** "やめる" unless given. */
  cancelLabel?: string;
  /** The confirm button in the danger style: data is replaced or removed. */
  danger?: boolean;
}

export interface AppActions {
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

export const DEFAULT_CANCEL_LABEL = 'やめる';

export const KEEP_A_COPY =
  '残しておきたいときは、先に「ファイル」→「ファイルに書き出す」で控えを取ってください。';

/** The question before "すべて消す" clears the project. */
export const RESET_QUESTION: ConfirmOptions = {
  title: 'すべて消しますか？',
  body: ['準備で入れた内容と時間割を消して、最初の状態に戻します。元には戻せません。', KEEP_A_COPY],
  confirmLabel: 'すべて消す',
  danger: true,
};

export const AppActionsContext = createContext<AppActions | null>(null);

export function useAppActions(): AppActions {
  const actions = useContext(AppActionsContext);
  if (!actions) throw new Error('useAppActions must be used within AppActionsProvider');
  return actions;
}
