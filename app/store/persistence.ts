// Reading and writing the project under its local-storage key.

import { newProject } from './defaults';
import { normalizeStore } from './normalize';
import type { NormalizedStore, Store } from './types';

export const STORE_STORAGE_KEY = 'zorvan-store';

export const SAVE_ERROR_MESSAGE =
  'このパソコンに保存できませんでした（容量を超えた可能性があります）。「ファイルに書き出す」で控えを残してください。';

/** The part of local storage the store uses. */
export type StoreStorage = Pick<Storage, 'getItem' | 'setItem'>;

/** The eight keys of the project record, as the engine and the exchange file take them. */
export function projectRecord(state: Store): Store {
  return {
    settings: state.settings,
    classes: state.classes,
    subjects: state.subjects,
    teachers: state.teachers,
    rooms: state.rooms,
    assignments: state.assignments,
    timetable: state.timetable,
    coursePrograms: state.coursePrograms,
  };
}

/** What is saved: the eight keys, plus other applications' extensions when there are any. */
export function persistedRecord(state: Store): Store {
  const record = projectRecord(state);
  if (state.otherExtensions && Object.keys(state.otherExtensions).length > 0) {
    record.otherExtensions = state.otherExtensions;
  }
  return record;
}

/**
 * The stored project, normalised. Nothing stored, unreadable JSON or a
 * storage that cannot be read all give a new project.
 */
export function readStoredProject(storage: StoreStorage | null): NormalizedStore {
  let text: string | null;
  try {
    text = storage ? storage.getItem(STORE_STORAGE_KEY) : null;
  } catch {
    text = null;
  }
  if (text === null) return newProject();
  try {
    return normalizeStore(JSON.parse(text));
  } catch {
    return newProject();
  }
}

/** Saves the project; answers the message to show when it could not be written, else null. */
export function writeStoredProject(storage: StoreStorage | null, state: Store): string | null {
  try {
    if (!storage) throw new Error('local storage is not available');
    storage.setItem(STORE_STORAGE_KEY, JSON.stringify(persistedRecord(state)));
    return null;
  } catch (error) {
    console.error('The project could not be saved to local storage:', error);
    return SAVE_ERROR_MESSAGE;
  }
}
