// The course-program store: read once from local storage, written back after
// every change of the documents. A failed write is reported like the
// project's, in the storage banner. The store's code (the reducer, the
// normalisation and the storage) is loaded when a page first asks for the
// store; an action given before is applied as soon as the stored documents
// have been read.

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
import { pageStorage, type PageStorage } from '../store/pageStorage';
import type { CurriculumAction } from '../curriculum/reducer';
import { initialCurriculumState, type CurriculumState } from '../curriculum/state';

export interface CurriculumStoreValue {
  state: CurriculumState;
  dispatch: Dispatch<CurriculumAction>;
}

interface ContextValue extends CurriculumStoreValue {
  /** Starts loading the store's code (once). */
  load: () => void;
}

const CurriculumStoreContext = createContext<ContextValue | null>(null);

export interface CurriculumStoreProviderProps {
  children?: ReactNode;
  /** Where the documents are kept; the page's local storage unless given. */
  storage?: PageStorage | null;
  /** The clock stamped on changed documents (ISO text). */
  now?: () => string;
}

const isoNow = () => new Date().toISOString();

const loadCode = () => Promise.all([import('../curriculum/reducer'), import('../curriculum/persistence')]);
type Code = Awaited<ReturnType<typeof loadCode>>;

export function CurriculumStoreProvider({ children, storage, now = isoNow }: CurriculumStoreProviderProps) {
  const [loadedCode, setLoadedCode] = useState<Code | null>(null);
  // Actions reach the reducer only once the code is there (and the documents have been read).
  const reducer = useCallback(
    (state: CurriculumState, action: CurriculumAction) =>
      loadedCode ? loadedCode[0].curriculumReducer(state, action, now()) : state,
    [loadedCode, now],
  );
  const [state, apply] = useReducer(reducer, initialCurriculumState);
  // The storage is chosen once; reading and saving use the same one.
  const [store] = useState(() => (storage === undefined ? pageStorage() : storage));

  // Set once the documents have been read: from then on actions go straight to the reducer.
  const code = useRef<Code | null>(null);
  const waiting = useRef<CurriculumAction[]>([]);
  const changedWhileLoading = useRef(false);
  const dispatch = useCallback((action: CurriculumAction) => {
    if (code.current && waiting.current.length === 0) apply(action);
    else waiting.current.push(action);
  }, []);

  const started = useRef(false);
  const load = useCallback(() => {
    if (started.current) return;
    started.current = true;
    void loadCode().then(
      (loaded) => setLoadedCode(() => loaded),
      (error: unknown) => {
        // A later ask tries again (the page that asks shows that the documents are being read).
        started.current = false;
        console.error('The course-program store could not be loaded:', error);
      },
    );
  }, []);

  // Read once, when the code is there; then the actions given meanwhile.
  useEffect(() => {
    if (!loadedCode || code.current) return;
    code.current = loadedCode;
    apply({ type: 'hydrate', payload: { documents: loadedCode[1].readStoredDocuments(store) } });
    const given = waiting.current.splice(0);
    // What was given meanwhile is a change of the read documents, saved like any other.
    changedWhileLoading.current = given.length > 0;
    for (const action of given) apply(action);
  }, [loadedCode, store]);

  // Saved after every change of the documents, but not right after loading:
  // a stored value that could not be read stays until the school changes
  // something.
  const { loaded, documents } = state;
  const loadedDocuments = useRef<unknown>(null);
  useEffect(() => {
    if (!loaded || !loadedCode) return;
    if (loadedDocuments.current === null) {
      loadedDocuments.current = documents;
      if (!changedWhileLoading.current) return;
    } else if (documents === loadedDocuments.current) return;
    apply({ type: 'setSaveError', payload: loadedCode[1].writeStoredDocuments(store, documents) });
  }, [store, loaded, documents, loadedCode]);

  const value = useMemo(() => ({ state, dispatch, load }), [state, dispatch, load]);
  return <CurriculumStoreContext.Provider value={value}>{children}</CurriculumStoreContext.Provider>;
}

/** The course-program store; asking for it loads its code if that has not happened yet. */
export function useCurriculumStore(): CurriculumStoreValue {
  const value = useContext(CurriculumStoreContext);
  if (!value) throw new Error('useCurriculumStore must be used within CurriculumStoreProvider');
  const { load } = value;
  useEffect(load, [load]);
  return value;
}

/**
 * What the storage banner tells of the documents, without loading the
 * store's code: the last save error, and why the last change was refused.
 */
export function useCurriculumStorageNotes(): {
  saveError: string | null;
  refused: string | null;
  dismissRefusal: () => void;
} {
  const value = useContext(CurriculumStoreContext);
  const dispatch = value?.dispatch;
  const dismissRefusal = useCallback(() => dispatch?.({ type: 'setRefusal', payload: null }), [dispatch]);
  return {
    saveError: value?.state.saveError ?? null,
    refused: value?.state.refused ?? null,
    dismissRefusal,
  };
}
