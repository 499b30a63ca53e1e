// The one changes document of the page, read from local storage when a page
// first asks for it and saved after the frame that shows a change (at once
// when the page hides). Each action is one step of undo while the page lives.

import { afterNextFrame } from '../store/afterNextFrame';
import { pageStorage, type PageStorage } from '../store/pageStorage';
import {
  CHANGES_SAVE_HELD,
  readStoredChanges,
  writeStoredChanges,
  type StoredChangesReading,
} from './persistence';
import { changesReducer, type ChangesAction } from './reducer';
import type { ChangesDocument } from './types';

export interface ChangesState {
  document: ChangesDocument;
  /** What became of a stored value that could not be used as it stood. */
  problem: StoredChangesReading['problem'];
  /** True while that value could not be kept aside: nothing is saved over it. */
  held: boolean;
  saveError: string | null;
  /** What undo would take back, latest last. */
  undo: { label: string; before: ChangesDocument }[];
}

export interface ChangesStore {
  get(): ChangesState;
  subscribe(listener: () => void): () => void;
  /** Applies an action; `label` names it for undo ("元に戻す：…"). */
  dispatch(action: ChangesAction, label: string): void;
  /** Takes back the last action; its label, or null when there was none. */
  undo(): string | null;
  resumeSaving(): void;
  /** Writes a pending change now. */
  flush(): void;
}

const UNDO_DEPTH = 30;

export function createChangesStore(storage: PageStorage | null): ChangesStore {
  const reading = readStoredChanges(storage);
  let state: ChangesState = {
    document: reading.document,
    problem: reading.problem,
    held: reading.problem !== null && reading.problem.keptKey === null,
    saveError: null,
    undo: [],
  };
  const listeners = new Set<() => void>();
  let pending = false;
  const set = (next: Partial<ChangesState>) => {
    state = { ...state, ...next };
    for (const listener of listeners) listener();
  };
  const flush = () => {
    if (!pending) return;
    pending = false;
    const error = state.held ? CHANGES_SAVE_HELD : writeStoredChanges(storage, state.document);
    if (error !== state.saveError) set({ saveError: error });
  };
  const save = () => {
    if (pending) return;
    pending = true;
    afterNextFrame(flush);
  };
  const replace = (document: ChangesDocument, undo: ChangesState['undo']) => {
    set({ document, undo });
    save();
  };
  return {
    get: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    dispatch(action, label) {
      const next = changesReducer(state.document, action);
      if (next === state.document) return;
      replace(next, [...state.undo, { label, before: state.document }].slice(-UNDO_DEPTH));
    },
    undo() {
      const last = state.undo.at(-1);
      if (!last) return null;
      replace(last.before, state.undo.slice(0, -1));
      return last.label;
    },
    resumeSaving() {
      set({ held: false });
      save();
    },
    flush,
  };
}

let pageStore: ChangesStore | null = null;

/** The page's store, made on first use over the page's local storage. */
export function pageChangesStore(): ChangesStore {
  if (!pageStore) {
    const store = createChangesStore(pageStorage());
    pageStore = store;
    if (typeof window !== 'undefined') {
      window.addEventListener('pagehide', store.flush);
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') store.flush();
      });
    }
  }
  return pageStore;
}
