// The alert under the top bar while the project cannot be saved.

import { useTimetableStore } from '../store/TimetableStoreProvider';

export function StorageErrorBanner() {
  const { state } = useTimetableStore();
  if (!state.saveError) return null;
  return (
    <div className="qx-banner qx-banner-danger qx-no-print" role="alert">
      エラー: {state.saveError}
    </div>
  );
}
