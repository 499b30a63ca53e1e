// The course-program store: read once from local storage, written back after
// every change of the documents. A failed write is reported like the
// project's, in the storage banner.

import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useReducer,
  useRef,
  useState,
  type Dispatch,
  type ReactNode,
} from 'react';
import type { StoreStorage } from '../store/persistence';
import { pageStorage } from '../store/TimetableStoreProvider';
import { readStoredDocuments, writeStoredDocuments } from './persistence';
import {
  curriculumReducer,
  initialCurriculumState,
  type CurriculumAction,
  type CurriculumState,
} from './reducer';

export interface CurriculumStoreValue {
  state: CurriculumState;
  dispatch: Dispatch<CurriculumAction>;
}

const CurriculumStoreContext = createContext<CurriculumStoreValue | null>(null);

export interface CurriculumStoreProviderProps {
  children?: ReactNode;
  /** Where the documents are kept; the page's local storage unless given. */
  storage?: StoreStorage | null;
  /** The clock stamped on changed documents (ISO text). */
  now?: () => string;
}

const isoNow = () => new Date().toISOString();

export function CurriculumStoreProvider({ children, storage, now = isoNow }: CurriculumStoreProviderProps) {
  const reducer = useCallback(
    (state: CurriculumState, action: CurriculumAction) => curriculumReducer(state, action, now()),
    [now],
  );
  const [state, dispatch] = useReducer(reducer, initialCurriculumState);
  // The storage is chosen once; both effects use the same one.
  const [store] = useState(() => (storage === undefined ? pageStorage() : storage));

  useEffect(() => {
    dispatch({ type: 'hydrate', payload: { documents: readStoredDocuments(store) } });
  }, [store]); // read once, on mount

  // Saved after every change of the documents, but not right after loading:
  // a stored value that could not be read stays until the school changes
  // something.
  const { loaded, documents } = state;
  const loadedDocuments = useRef<unknown>(null);
  useEffect(() => {
    if (!loaded) return;
    if (loadedDocuments.current === null) loadedDocuments.current = documents;
    if (documents === loadedDocuments.current) return;
    dispatch({ type: 'setSaveError', payload: writeStoredDocuments(store, documents) });
  }, [store, loaded, documents]);

  const value = useMemo(() => ({ state, dispatch }), [state]);
  return <CurriculumStoreContext.Provider value={value}>{children}</CurriculumStoreContext.Provider>;
}

export function useCurriculumStore(): CurriculumStoreValue {
  const value = useContext(CurriculumStoreContext);
  if (!value) throw new Error('useCurriculumStore must be used within CurriculumStoreProvider');
  return value;
}
