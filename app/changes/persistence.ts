// The changes document under its own local-storage key. A stored value that
// cannot be used as it stands is kept aside under a dated key of its own
// before anything is saved over it.

import { dateStamp } from '../store/persistence';
import type { PageStorage } from '../store/pageStorage';
import { emptyChangesDocument, normalizeChangesWithNotes } from './normalize';
import type { ChangesDocument } from './types';

export const CHANGES_STORAGE_KEY = 'zorvan-changes-v1';

export const CHANGES_SAVE_ERROR =
  '日々の変更をこのパソコンに保存できませんでした（容量を超えた可能性があります）。「変更をファイルに書き出す」で控えを残してください。';

export const CHANGES_SAVE_HELD =
  '保存されていた日々の変更を守るため、いまは保存を止めています。控えを書き出してから「保存を再開する」を押してください。';

export interface StoredChangesReading {
  document: ChangesDocument;
  problem: {
    reason: 'unreadable' | 'repaired';
    notes: string[];
    /** Where the stored text was kept; null when it could not be, and must not be overwritten. */
    keptKey: string | null;
    text: string;
  } | null;
}

export function readStoredChanges(storage: PageStorage | null, now: Date = new Date()): StoredChangesReading {
  let text: string | null;
  try {
    text = storage ? storage.getItem(CHANGES_STORAGE_KEY) : null;
  } catch {
    text = null;
  }
  if (text === null || storage === null) return { document: emptyChangesDocument(), problem: null };
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return {
      document: emptyChangesDocument(),
      problem: keepAside(storage, 'unreadable', ['保存されていた日々の変更が読めませんでした。'], text, now),
    };
  }
  const { document, notes } = normalizeChangesWithNotes(parsed);
  if (notes.length === 0) return { document, problem: null };
  return { document, problem: keepAside(storage, 'repaired', notes, text, now) };
}

function keepAside(
  storage: PageStorage,
  reason: 'unreadable' | 'repaired',
  notes: string[],
  text: string,
  now: Date,
) {
  const base = `${CHANGES_STORAGE_KEY}-${reason}-${dateStamp(now)}`;
  let keptKey: string | null = base;
  try {
    for (let n = 2; storage.getItem(keptKey) !== null; n += 1) keptKey = `${base}-${n}`;
    storage.setItem(keptKey, text);
  } catch (error) {
    console.error('The stored changes could not be kept aside:', error);
    keptKey = null;
  }
  return { reason, notes, keptKey, text };
}

/** Saves the document; answers the message to show when it could not be written, else null. */
export function writeStoredChanges(storage: PageStorage | null, document: ChangesDocument): string | null {
  try {
    if (!storage) throw new Error('local storage is not available');
    storage.setItem(CHANGES_STORAGE_KEY, JSON.stringify(document));
    return null;
  } catch (error) {
    console.error('The changes could not be saved to local storage:', error);
    return CHANGES_SAVE_ERROR;
  }
}
