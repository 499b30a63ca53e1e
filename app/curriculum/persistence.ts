// Reading and writing the course-program documents under their own
// local-storage key, apart from the project.

import type { PageStorage } from '../store/pageStorage';
import type { CurriculumDocument } from './types';

export const CURRICULUM_STORAGE_KEY = 'curriculum-store-v1';

export const CURRICULUM_SAVE_ERROR_MESSAGE =
  '教育課程表の書類をこのパソコンに保存できませんでした（容量を超えた可能性があります）。書類は「Excelエクスポート」で控えを残してください。';

/** The stored collection as parsed JSON; null when nothing is stored or it cannot be read. */
export function readStoredDocuments(storage: PageStorage | null): unknown {
  try {
    const text = storage ? storage.getItem(CURRICULUM_STORAGE_KEY) : null;
    return text === null ? null : JSON.parse(text);
  } catch {
    return null;
  }
}

/** Saves the collection; answers the message to show when it could not be written, else null. */
export function writeStoredDocuments(
  storage: PageStorage | null,
  documents: readonly CurriculumDocument[],
): string | null {
  try {
    if (!storage) throw new Error('local storage is not available');
    storage.setItem(CURRICULUM_STORAGE_KEY, JSON.stringify({ documents }));
    return null;
  } catch (error) {
    console.error('The course-program documents could not be saved to local storage:', error);
    return CURRICULUM_SAVE_ERROR_MESSAGE;
  }
}
