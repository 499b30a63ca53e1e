// The alert under the top bar while the project or the course-program
// documents cannot be saved, or a document was refused for lack of room.
// When the storage is full the project comes first: the alert lists the
// documents taking room, to be written out and removed.

import { SAVE_ERROR_MESSAGE } from '../store/persistence';
import { useCurriculumStorageNotes } from './CurriculumStoreProvider';
import { DocumentsRoom } from './DocumentsRoom';
import { useTimetableStore } from './TimetableStoreProvider';

export function StorageErrorBanner() {
  const { state } = useTimetableStore();
  const documents = useCurriculumStorageNotes();
  const errors = [state.saveError, documents.saveError].filter((error): error is string => Boolean(error));
  const projectFull = state.saveError === SAVE_ERROR_MESSAGE;
  if (errors.length === 0 && !documents.refused) return null;
  return (
    <div className="qx-banner qx-banner-danger qx-no-print" role="alert">
      {errors.map((error) => (
        <p key={error}>エラー: {error}</p>
      ))}
      {documents.refused && (
        <p>
          {documents.refused}{' '}
          <button type="button" className="qx-button qx-button-small" onClick={documents.dismissRefusal}>
            閉じる
          </button>
        </p>
      )}
      {(projectFull || documents.refused) && <DocumentsRoom />}
    </div>
  );
}
