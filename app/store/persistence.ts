// Reading and writing the project under its local-storage key. A stored
// value that cannot be read as it stands is never overwritten in silence: it
// is first kept aside under a key of its own, with the date.

import { newProject } from './defaults';
import { normalizeStoreWithNotes } from './normalize';
import type { NormalizedStore, Store } from './types';
import type { PageStorage } from './pageStorage';

export const STORE_STORAGE_KEY = 'zorvan-store';

export const SAVE_HELD_MESSAGE =
  '保存されていたデータを守るため、いまは保存を止めています。下の知らせの「控えを書き出す」でファイルにしてから、「保存を再開する」を押してください。';

export const SAVE_ERROR_MESSAGE =
  'このパソコンに保存できませんでした（容量を超えた可能性があります）。「ファイルに書き出す」で控えを残してください。';

/** Why a stored value was kept aside. */
export type KeptReason = 'unreadable' | 'repaired';

const KEPT_PREFIX = `${'zorvan-store'}-`;
const KEPT_KEY = /^zorvan-store-(unreadable|repaired)-(\d{8})-(\d{6})(?:-\d+)?$/;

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

/** What reading the stored project gave. */
export interface StoredProjectReading {
  project: NormalizedStore;
  /** Set when the stored value could not be used as it stood. */
  problem: {
    reason: KeptReason;
    /** What normalising repaired (for "repaired"). */
    notes: string[];
    /** Where the stored value was kept aside; null when it could not be, and must not be overwritten. */
    keptKey: string | null;
    /** The stored text itself, so that it can still be written to a file. */
    text: string;
  } | null;
}

/**
 * The stored project, normalised. Nothing stored, or a storage that cannot be
 * read, gives a new project. Text that is not JSON gives a new project and a
 * kept copy; a record that needed repairs gives the repaired project and a
 * kept copy of what was stored.
 */
export function readStoredProject(storage: PageStorage | null, now: Date = new Date()): StoredProjectReading {
  let text: string | null;
  try {
    text = storage ? storage.getItem(STORE_STORAGE_KEY) : null;
  } catch {
    text = null;
  }
  if (text === null || storage === null) return { project: newProject(), problem: null };
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return { project: newProject(), problem: keepAside(storage, 'unreadable', [], text, now) };
  }
  const { store, notes } = normalizeStoreWithNotes(parsed);
  if (notes.length === 0) return { project: store, problem: null };
  return { project: store, problem: keepAside(storage, 'repaired', notes, text, now) };
}

function keepAside(storage: PageStorage, reason: KeptReason, notes: string[], text: string, now: Date) {
  const stamp = dateStamp(now);
  let keptKey: string | null = `${KEPT_PREFIX}${reason}-${stamp}`;
  try {
    for (let n = 2; storage.getItem(keptKey) !== null; n += 1)
      keptKey = `${KEPT_PREFIX}${reason}-${stamp}-${n}`;
    storage.setItem(keptKey, text);
  } catch (error) {
    console.error('The stored project could not be kept aside:', error);
    keptKey = null;
  }
  return { reason, notes, keptKey, text };
}

/** Local date and time as 20250407-103000. */
export function dateStamp(now: Date): string {
  const two = (n: number) => String(n).padStart(2, '0');
  return (
    String(now.getFullYear()).padStart(4, '0') +
    two(now.getMonth() + 1) +
    two(now.getDate()) +
    '-' +
    two(now.getHours()) +
    two(now.getMinutes()) +
    two(now.getSeconds())
  );
}

/** The text of a kept copy; null when it is gone or cannot be read. */
export function readKeptCopy(storage: PageStorage | null, key: string): string | null {
  try {
    return storage ? storage.getItem(key) : null;
  } catch {
    return null;
  }
}

/** Removes a kept copy; false when the storage would not. */
export function removeKeptCopy(storage: PageStorage | null, key: string): boolean {
  try {
    if (!storage?.removeItem) return false;
    storage.removeItem(key);
    return true;
  } catch {
    return false;
  }
}

export interface KeptCopy {
  key: string;
  reason: KeptReason;
  /** When it was kept, as 2025/04/07 10:30:00. */
  keptAt: string;
  /** The stamp of the key, for file names: 20250407-103000. */
  stamp: string;
}

/** The kept copies in the storage, oldest first. */
export function listKeptCopies(storage: PageStorage | null): KeptCopy[] {
  const copies: KeptCopy[] = [];
  try {
    if (!storage || storage.key === undefined || storage.length === undefined) return copies;
    for (let i = 0; i < storage.length; i += 1) {
      const key = storage.key(i);
      const match = key === null ? null : KEPT_KEY.exec(key);
      if (!match) continue;
      const [, reason, day, time] = match as unknown as [string, KeptReason, string, string];
      copies.push({
        key: key!,
        reason,
        stamp: `${day}-${time}`,
        keptAt: `${day.slice(0, 4)}/${day.slice(4, 6)}/${day.slice(6)} ${time.slice(0, 2)}:${time.slice(2, 4)}:${time.slice(4)}`,
      });
    }
  } catch (error) {
    console.error('The kept copies could not be listed:', error);
  }
  const order = (c: KeptCopy) => `${c.stamp} ${c.key}`;
  return copies.sort((a, b) => (order(a) < order(b) ? -1 : order(a) > order(b) ? 1 : 0));
}

// The text of each record list as last written. The store replaces a list
// that changes and never edits one in place, so a list seen before has the
// same text: a keystroke in one name writes that list afresh, not the
// whole timetable.
const writtenText = new WeakMap<object, string>();

function listText(value: unknown): string | undefined {
  if (value === null || typeof value !== 'object') return JSON.stringify(value);
  let text = writtenText.get(value);
  if (text === undefined) {
    text = JSON.stringify(value);
    writtenText.set(value, text);
  }
  return text;
}

/** The same text as JSON.stringify(persistedRecord(state)), from the lists' kept texts. */
export function storedText(state: Store): string {
  const parts: string[] = [];
  for (const [key, value] of Object.entries(persistedRecord(state))) {
    const text = listText(value);
    if (text !== undefined) parts.push(`${JSON.stringify(key)}:${text}`);
  }
  return `{${parts.join(',')}}`;
}

/**
 * Where a project that the page's storage could not take is kept for the
 * window's session (session storage has room of its own), so that a reload
 * shows it rather than the older project still stored.
 */
export const UNSAVED_STORAGE_KEY = 'zorvan-store-unsaved';

/**
 * Saves the project; answers the message to show when it could not be
 * written, else null. The stored project is replaced only by a complete
 * write: a failed one leaves it as it was. A project that could not be
 * written is kept in `session` until a write succeeds.
 */
export function writeStoredProject(
  storage: PageStorage | null,
  state: Store,
  session: PageStorage | null = null,
): string | null {
  const text = storedText(state);
  try {
    if (!storage) throw new Error('local storage is not available');
    storage.setItem(STORE_STORAGE_KEY, text);
  } catch (error) {
    console.error('The project could not be saved to local storage:', error);
    try {
      session?.setItem(UNSAVED_STORAGE_KEY, text);
    } catch (sessionError) {
      console.error('The project could not be kept for the session either:', sessionError);
    }
    return SAVE_ERROR_MESSAGE;
  }
  try {
    session?.removeItem?.(UNSAVED_STORAGE_KEY);
  } catch {
    // Left for the next successful save.
  }
  return null;
}

/** The project kept for the session after a failed save, normalised; null when there is none. */
export function readUnsavedProject(session: PageStorage | null): NormalizedStore | null {
  try {
    const text = session?.getItem(UNSAVED_STORAGE_KEY);
    return text ? normalizeStoreWithNotes(JSON.parse(text)).store : null;
  } catch {
    return null;
  }
}
