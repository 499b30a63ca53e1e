import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useLayoutEffect,
  useMemo,
  useReducer,
  useRef,
  type Dispatch,
  type ReactNode,
} from 'react';
import { afterNextFrame } from '../store/afterNextFrame';
import type { Project } from '../evaluation/project';
import { initialStoreState } from '../store/defaults';
import {
  listKeptCopies,
  persistedRecord,
  readKeptCopy,
  readStoredProject,
  readUnsavedProject,
  removeKeptCopy,
  SAVE_HELD_MESSAGE,
  writeStoredProject,
  type KeptCopy,
  type StoredProjectReading,
} from '../store/persistence';
import { pageStorage, type PageStorage } from '../store/pageStorage';
import { storeReducer, type StoreAction } from '../store/reducer';
import type { GenerateForStore, Store, StoreState } from '../store/types';

/** What became of a stored value that could not be used as it stood, and the copies kept so far. */
export interface StoredCopies {
  /** This start's problem with the stored value, or null. */
  problem: StoredProjectReading['problem'];
  /** True while the stored value could not be kept aside: nothing is saved over it. */
  held: boolean;
  copies: KeptCopy[];
  /** The text of a kept copy (or, while held, of the stored value under its own key). */
  copyText: (key: string | null) => string | null;
  discardCopy: (key: string) => boolean;
  /** Lets saving go on over the stored value that could not be kept. */
  resumeSaving: () => void;
}

type StoredState = Pick<StoredCopies, 'problem' | 'held' | 'copies'>;

export interface TimetableStoreValue {
  state: StoreState;
  dispatch: Dispatch<StoreAction>;
  /**
   * The state as last shown, for a flow that goes on after an await (an
   * answered question, a finished run) and must not act on what it saw before.
   */
  getState: () => StoreState;
  /** The project's records the checks and views read, one object while none of them changes. */
  project: Project;
  /** Resolves after the next save with its outcome: null when written, else the message shown. */
  afterSave: () => Promise<string | null>;
  /** Writes the project again (after room was made in the storage). */
  retrySave: () => void;
  storedCopies: StoredCopies;
}

const TimetableStoreContext = createContext<TimetableStoreValue | null>(null);

export interface TimetableStoreProviderProps {
  children?: ReactNode;
  /** The synchronous generator used by "generateTimetable". */
  generate: GenerateForStore;
  /** Starts loading the main-thread engine; called once on mount, not awaited. */
  loadEngine: () => unknown;
  /** Where the project is kept; the page's local storage unless given. */
  storage?: PageStorage | null;
  /**
   * Where a project that could not be saved is kept for a reload: the page's
   * session storage unless given, none when only `storage` is given.
   */
  session?: PageStorage | null;
}

export function TimetableStoreProvider({
  children,
  generate,
  loadEngine,
  storage,
  session,
}: TimetableStoreProviderProps) {
  const reducer = useCallback(
    (state: StoreState, action: StoreAction) => storeReducer(state, action, generate),
    [generate],
  );
  const [state, dispatch] = useReducer(reducer, undefined, initialStoreState);
  const store = storage === undefined ? pageStorage() : storage;
  const unsaved = session !== undefined ? session : storage === undefined ? pageStorage('session') : null;
  const [{ problem, held, copies }, setStored] = useReducer(
    (current: StoredState, change: Partial<StoredState>) => ({ ...current, ...change }),
    { problem: null, held: false, copies: [] },
  );
  const waitingForSave = useRef<((outcome: string | null) => void)[]>([]);
  const shown = useRef(state);
  useLayoutEffect(() => {
    shown.current = state;
  }, [state]);
  const getState = useCallback(() => shown.current, []);

  // The project is read once, from the storage the provider was mounted with.
  const mountedWith = useRef({ loadEngine, store, unsaved });
  useEffect(() => {
    const { loadEngine, store, unsaved } = mountedWith.current;
    Promise.resolve()
      .then(loadEngine)
      .catch((error: unknown) => console.warn('The engine could not be started:', error));
    const reading = readStoredProject(store);
    setStored({
      problem: reading.problem,
      held: reading.problem !== null && reading.problem.keptKey === null,
      copies: listKeptCopies(store),
    });
    // A project the storage could not take before this reload is newer than the one stored.
    dispatch({ type: 'hydrate', payload: readUnsavedProject(unsaved) ?? reading.project });
  }, []);

  // Saved whenever the project itself changes, after the frame that shows
  // the change: the changes of one frame make one write. A hidden page or a
  // closing provider writes at once, so the last change is never lost. A
  // change of saveError alone writes nothing, so a failing storage cannot
  // start a save loop.
  const saving = useRef<{ record: Store | null; held: boolean; scheduled: boolean }>({
    record: null,
    held: false,
    scheduled: false,
  });
  const flushSave = useCallback(() => {
    const pending = saving.current;
    const record = pending.record;
    if (!record) return;
    pending.record = null;
    const error = pending.held ? SAVE_HELD_MESSAGE : writeStoredProject(store, record, unsaved);
    dispatch({ type: 'setSaveError', payload: error });
    const waiting = waitingForSave.current;
    waitingForSave.current = [];
    for (const resolve of waiting) resolve(error);
  }, [store, unsaved]);

  const { hydrated, settings, classes, subjects, teachers, rooms } = state;
  const { assignments, timetable, coursePrograms, otherExtensions } = state;
  useEffect(() => {
    if (!hydrated) return;
    const pending = saving.current;
    pending.record = {
      settings,
      classes,
      subjects,
      teachers,
      rooms,
      assignments,
      timetable,
      coursePrograms,
      otherExtensions,
    };
    pending.held = held;
    if (pending.scheduled) return;
    pending.scheduled = true;
    afterNextFrame(() => {
      pending.scheduled = false;
      flushSave();
    });
  }, [
    flushSave,
    hydrated,
    held,
    settings,
    classes,
    subjects,
    teachers,
    rooms,
    assignments,
    timetable,
    coursePrograms,
    otherExtensions,
  ]);

  useEffect(() => {
    if (typeof window === 'undefined') return;
    const onVisibility = () => {
      if (document.visibilityState === 'hidden') flushSave();
    };
    window.addEventListener('pagehide', flushSave);
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      window.removeEventListener('pagehide', flushSave);
      document.removeEventListener('visibilitychange', onVisibility);
      flushSave();
    };
  }, [flushSave]);

  const afterSave = useCallback(
    () => new Promise<string | null>((resolve) => waitingForSave.current.push(resolve)),
    [],
  );

  const retrySave = useCallback(() => {
    const current = shown.current;
    if (!current.hydrated) return;
    saving.current.record = persistedRecord(current);
    flushSave();
  }, [flushSave]);

  const storedCopies = useMemo<StoredCopies>(
    () => ({
      problem,
      held,
      copies,
      copyText: (key) => (key === null ? (problem?.text ?? null) : readKeptCopy(store, key)),
      discardCopy: (key) => {
        const removed = removeKeptCopy(store, key);
        setStored({ copies: listKeptCopies(store) });
        return removed;
      },
      resumeSaving: () => setStored({ held: false }),
    }),
    [problem, held, copies, store],
  );

  const project = useMemo(
    () => ({ settings, classes, subjects, teachers, rooms, assignments }),
    [settings, classes, subjects, teachers, rooms, assignments],
  );

  const value = useMemo(
    () => ({ state, dispatch, getState, project, afterSave, retrySave, storedCopies }),
    [state, getState, project, afterSave, retrySave, storedCopies],
  );
  return <TimetableStoreContext.Provider value={value}>{children}</TimetableStoreContext.Provider>;
}

export function useTimetableStore(): TimetableStoreValue {
  const value = useContext(TimetableStoreContext);
  if (!value) throw new Error('useTimetableStore must be used within TimetableStoreProvider');
  return value;
}

/** The project's records as one object that changes only when one of them does. */
export function useProject(): Project {
  return useTimetableStore().project;
}
