// The course-program store's state, apart from the reducer so that the frame
// can hold the store before the reducer's code is loaded.

import type { CurriculumDocument } from './types';

export interface CurriculumState {
  documents: CurriculumDocument[];
  /** True once the stored documents have been read; nothing is saved before. */
  loaded: boolean;
  /** Message of the last failed save, shown in the storage banner. */
  saveError: string | null;
  /** Why the last change was not taken (it would have left the project no room), or null. */
  refused: string | null;
}

export const initialCurriculumState: CurriculumState = {
  documents: [],
  loaded: false,
  saveError: null,
  refused: null,
};
