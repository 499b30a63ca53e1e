// The alert under the top bar while the project or the course-program
// documents cannot be saved.

import { useCurriculumSaveError } from './CurriculumStoreProvider';
import { useTimetableStore } from './TimetableStoreProvider';

export function StorageErrorBanner() {
  const { state } = useTimetableStore();
  const errors = [state.saveError, useCurriculumSaveError()].filter((error): error is string =>
    Boolean(error),
  );
  if (errors.length === 0) return null;
  return (
    <div className="qx-banner qx-banner-danger qx-no-print" role="alert">
      {errors.map((error) => (
        <p key={error}>エラー: {error}</p>
      ))}
    </div>
  );
}
