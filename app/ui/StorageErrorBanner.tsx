// The alert under the top bar while the project or the course-program
// documents cannot be saved.

import { useCurriculumStore } from '../curriculum/CurriculumStoreProvider';
import { useTimetableStore } from '../store/TimetableStoreProvider';

export function StorageErrorBanner() {
  const { state } = useTimetableStore();
  const curriculum = useCurriculumStore().state;
  const errors = [state.saveError, curriculum.saveError].filter((error): error is string => Boolean(error));
  if (errors.length === 0) return null;
  return (
    <div className="qx-banner qx-banner-danger qx-no-print" role="alert">
      {errors.map((error) => (
        <p key={error}>エラー: {error}</p>
      ))}
    </div>
  );
}
