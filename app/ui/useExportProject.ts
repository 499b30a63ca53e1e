// "ファイルに書き出す": the exchange file of the current project, saved through
// the host (or downloaded), with a toast naming the file once it is written.

import { useCallback } from 'react';
import { hostSaveFile } from '../host/hostCommands';
import { useTimetableStore } from './TimetableStoreProvider';
import { useAppActions } from './appActions';

export function useExportProject(): { exportProject: () => Promise<void>; canExport: boolean } {
  const { state } = useTimetableStore();
  const { notify } = useAppActions();
  const exportProject = useCallback(async () => {
    try {
      const { exportExchangeFile } = await import('../exchange/writeExchangeFile');
      const fileName = await exportExchangeFile(state, new Date(), hostSaveFile);
      if (fileName !== null) notify(`${fileName} を書き出しました。`);
    } catch (error) {
      console.error('Export failed:', error);
    }
  }, [state, notify]);
  return { exportProject, canExport: state.hydrated };
}
