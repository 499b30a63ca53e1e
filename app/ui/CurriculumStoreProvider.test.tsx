// @vitest-environment jsdom
import { act, useEffect } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../store/memoryStorage';
import type { PageStorage } from '../store/pageStorage';
import {
  CurriculumStoreProvider,
  useCurriculumStore,
  type CurriculumStoreValue,
} from './CurriculumStoreProvider';
import { CURRICULUM_SAVE_ERROR_MESSAGE, CURRICULUM_STORAGE_KEY } from '../curriculum/persistence';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let root: Root;
let store: CurriculumStoreValue;

function Probe() {
  const value = useCurriculumStore();
  useEffect(() => {
    store = value;
  });
  return null;
}

/** Mounts the store; its code loads as the probe asks for it. */
function mountNow(storage: PageStorage) {
  act(() => {
    root.render(
      <CurriculumStoreProvider storage={storage} now={() => '2026-04-01T00:00:00.000Z'}>
        <Probe />
      </CurriculumStoreProvider>,
    );
  });
}

/** Lets the store's code arrive and the stored documents be read. */
async function untilLoaded() {
  for (let i = 0; i < 400 && !store.state.loaded; i++)
    await act(async () => new Promise((resolve) => setTimeout(resolve, 5)));
  expect(store.state.loaded).toBe(true);
}

async function mount(storage: PageStorage) {
  mountNow(storage);
  await untilLoaded();
}

beforeEach(() => {
  root = createRoot(document.createElement('div'));
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  act(() => root.unmount());
  vi.restoreAllMocks();
});

describe('CurriculumStoreProvider', () => {
  it('loads the stored documents, normalised, and saves every change', async () => {
    const storage = new MemoryStorage();
    storage.values.set(
      CURRICULUM_STORAGE_KEY,
      JSON.stringify({ documents: [{ id: 'd', name: '表', gradeCount: 2 }] }),
    );
    await mount(storage);
    expect(store.state.loaded).toBe(true);
    expect(store.state.documents[0].gradeColumns).toHaveLength(2);
    await act(async () => store.dispatch({ type: 'renameDocument', payload: { id: 'd', name: '新' } }));
    expect(JSON.parse(storage.values.get(CURRICULUM_STORAGE_KEY)!).documents[0].name).toBe('新');
  });

  it('starts empty from an unreadable value and overwrites it only on a change', async () => {
    const storage = new MemoryStorage();
    storage.values.set(CURRICULUM_STORAGE_KEY, '{not json');
    await mount(storage);
    expect(store.state.documents).toEqual([]);
    expect(storage.values.get(CURRICULUM_STORAGE_KEY)).toBe('{not json'); // kept until something changes
    await act(async () => store.dispatch({ type: 'importDocument', payload: { id: 'd', name: '表' } }));
    expect(JSON.parse(storage.values.get(CURRICULUM_STORAGE_KEY)!).documents).toHaveLength(1);
  });

  it('keeps an action given before its code was loaded, applies it after the stored documents and saves both', async () => {
    const storage = new MemoryStorage();
    storage.values.set(CURRICULUM_STORAGE_KEY, JSON.stringify({ documents: [{ id: 'd', name: '表' }] }));
    mountNow(storage);
    expect(store.state.loaded).toBe(false);
    act(() => store.dispatch({ type: 'importDocument', payload: { id: 'e', name: '表2' } }));
    await untilLoaded();
    await act(async () => {});
    expect(store.state.documents.map((d) => d.name)).toEqual(['表', '表2']);
    expect(JSON.parse(storage.values.get(CURRICULUM_STORAGE_KEY)!).documents).toHaveLength(2);
  });

  it('reports a failed write once, keeps the documents, and clears the report after a good write', async () => {
    const storage = new MemoryStorage();
    storage.failWrites = true;
    await mount(storage);
    await act(async () => store.dispatch({ type: 'importDocument', payload: { id: 'd', name: '表' } }));
    expect(store.state.saveError).toBe(CURRICULUM_SAVE_ERROR_MESSAGE);
    expect(store.state.documents).toHaveLength(1);
    const writes = storage.writes;
    await act(async () => store.dispatch({ type: 'importDocument', payload: { id: 'e', name: '表2' } }));
    expect(storage.writes).toBe(writes + 1); // no save loop
    storage.failWrites = false;
    await act(async () => store.dispatch({ type: 'deleteDocument', payload: { id: 'e' } }));
    expect(store.state.saveError).toBeNull();
  });
});
