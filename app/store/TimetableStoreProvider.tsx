import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useReducer,
  useRef,
  type Dispatch,
  type ReactNode,
} from 'react';
import { initialStoreState } from './defaults';
import { readStoredProject, writeStoredProject, type StoreStorage } from './persistence';
import { storeReducer, type StoreAction } from './reducer';
import type { GenerateForStore, StoreState } from './types';

export interface TimetableStoreValue {
  state: StoreState;
  dispatch: Dispatch<StoreAction>;
}

const TimetableStoreContext = createContext<TimetableStoreValue | null>(null);

export interface TimetableStoreProviderProps {
  children?: ReactNode;
  /** The synchronous generator used by "generateTimetable" and "loadSampleData". */
  generate: GenerateForStore;
  /** Starts loading the main-thread engine; called once on mount, not awaited. */
  loadEngine: () => unknown;
  /** Where the project is kept; the page's local storage unless given. */
  storage?: StoreStorage | null;
}

/** The page's local storage, or null where it cannot be reached. */
export function pageStorage(): StoreStorage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

export function TimetableStoreProvider({
  children,
  generate,
  loadEngine,
  storage,
}: TimetableStoreProviderProps) {
  const reducer = useCallback(
    (state: StoreState, action: StoreAction) => storeReducer(state, action, generate),
    [generate],
  );
  const [state, dispatch] = useReducer(reducer, undefined, initialStoreState);
  const store = storage === undefined ? pageStorage() : storage;

  // The project is read once, from the storage the provider was mounted with.
  const mountedWith = useRef({ loadEngine, store });
  useEffect(() => {
    const { loadEngine, store } = mountedWith.current;
    Promise.resolve()
      .then(loadEngine)
      .catch((error: unknown) => console.warn('The engine could not be started:', error));
    dispatch({ type: 'hydrate', payload: readStoredProject(store) });
  }, []);

  // Saved whenever the project itself changes; a change of saveError alone
  // writes nothing, so a failing storage cannot start a save loop.
  const { hydrated, settings, classes, subjects, teachers, rooms } = state;
  const { assignments, timetable, coursePrograms, otherExtensions } = state;
  useEffect(() => {
    if (!hydrated) return;
    const error = writeStoredProject(store, {
      settings,
      classes,
      subjects,
      teachers,
      rooms,
      assignments,
      timetable,
      coursePrograms,
      otherExtensions,
    });
    dispatch({ type: 'setSaveError', payload: error });
  }, [
    store,
    hydrated,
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

  const value = useMemo(() => ({ state, dispatch }), [state]);
  return <TimetableStoreContext.Provider value={value}>{children}</TimetableStoreContext.Provider>;
}

export function useTimetableStore(): TimetableStoreValue {
  const value = useContext(TimetableStoreContext);
  if (!value) throw new Error('useTimetableStore must be used within TimetableStoreProvider');
  return value;
}
