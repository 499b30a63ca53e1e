// @vitest-environment jsdom
import { act, useEffect } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import {
  SAVE_ERROR_MESSAGE,
  SAVE_HELD_MESSAGE,
  STORE_STORAGE_KEY,
  UNSAVED_STORAGE_KEY,
} from '../store/persistence';
import type { PageStorage } from '../store/pageStorage';
import {
  TimetableStoreProvider,
  useTimetableStore,
  type TimetableStoreValue,
} from './TimetableStoreProvider';
import { MemoryStorage as StorageInMemory } from '../store/memoryStorage';
import { afterNextFrame } from '../store/afterNextFrame';
import { sampleProject } from '../store/sampleProject';
import type { GenerateForStore } from '../store/types';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

class MemoryStorage extends StorageInMemory {
  saved() {
    return JSON.parse(this.values.get(STORE_STORAGE_KEY)!);
  }
}

const generate: GenerateForStore = () => ({ timetable: [], warnings: [] });

let root: Root;
let container: HTMLElement;
let store: TimetableStoreValue;
let loadEngine: Mock<() => Promise<boolean>>;

// Hands the store to the test once each render is committed.
function Probe() {
  const value = useTimetableStore();
  useEffect(() => {
    store = value;
  });
  return null;
}

/** Lets the frame be drawn and the save after it run. */
// A save runs after the next frame: waiting for a frame scheduled after it
// holds however late the frame comes on a busy machine.
const settle = () => act(() => new Promise<void>((resolve) => setTimeout(() => afterNextFrame(resolve), 40)));

/** Runs a change and lets its save run. */
async function change(run: () => void) {
  await act(async () => run());
  await settle();
}

async function mount(storage: PageStorage | null, session?: PageStorage | null) {
  await act(async () => {
    root.render(
      <TimetableStoreProvider generate={generate} loadEngine={loadEngine} storage={storage} session={session}>
        <Probe />
      </TimetableStoreProvider>,
    );
  });
  await settle();
}

beforeEach(() => {
  container = document.createElement('div');
  root = createRoot(container);
  loadEngine = vi.fn(() => Promise.resolve(false));
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  act(() => root.unmount());
  vi.restoreAllMocks();
});

describe('TimetableStoreProvider', () => {
  it('starts a new project when nothing is stored, and saves it', async () => {
    const storage = new MemoryStorage();
    await mount(storage);
    expect(store.state.hydrated).toBe(true);
    expect(store.state.settings.schoolName).toBe('新規高校');
    expect(loadEngine).toHaveBeenCalledTimes(1);
    expect(storage.saved()).toEqual({
      settings: store.state.settings,
      classes: [],
      subjects: [],
      teachers: [],
      rooms: [],
      assignments: [],
      timetable: [],
      coursePrograms: [],
    });
  });

  it('keeps unreadable stored text aside before saving a new project over it', async () => {
    const storage = new MemoryStorage();
    const cut = JSON.stringify({ settings: { schoolName: '東高校' }, classes: [] }).slice(0, -1);
    storage.values.set(STORE_STORAGE_KEY, cut);
    await mount(storage);
    const [kept] = store.storedCopies.copies;
    expect(kept).toMatchObject({
      reason: 'unreadable',
      key: expect.stringMatching(/^zorvan-store-unreadable-\d{8}-\d{6}$/),
    });
    expect(storage.values.get(kept!.key)).toBe(cut);
    expect(store.storedCopies.problem).toMatchObject({ reason: 'unreadable', keptKey: kept!.key });
    expect(store.storedCopies.held).toBe(false);
    expect(storage.saved().settings.schoolName).toBe('新規高校');

    await act(async () => expect(store.storedCopies.discardCopy(kept!.key)).toBe(true));
    expect(storage.values.has(kept!.key)).toBe(false);
    expect(store.storedCopies.copies).toEqual([]);
  });

  it('saves nothing over stored text it could not keep aside, until told to go on', async () => {
    const storage = new MemoryStorage();
    storage.values.set(STORE_STORAGE_KEY, '{"settings":');
    storage.failWrites = true;
    await mount(storage);
    expect(store.storedCopies.held).toBe(true);
    expect(store.storedCopies.copyText(null)).toBe('{"settings":');
    expect(store.state.saveError).toBe(SAVE_HELD_MESSAGE);
    await change(() => store.dispatch({ type: 'updateSettings', payload: { schoolName: '北高校' } }));
    expect(storage.values.get(STORE_STORAGE_KEY)).toBe('{"settings":');

    storage.failWrites = false;
    await change(() => store.storedCopies.resumeSaving());
    expect(storage.saved().settings.schoolName).toBe('北高校');
    expect(store.state.saveError).toBeNull();
  });

  it('tells the outcome of the next save to whoever waits for it', async () => {
    const storage = new MemoryStorage();
    await mount(storage);
    let outcome: Promise<string | null> = Promise.resolve('not yet');
    storage.failWrites = true;
    await act(async () => {
      outcome = store.afterSave();
      store.dispatch({ type: 'reset' });
    });
    await expect(outcome).resolves.toBe(SAVE_ERROR_MESSAGE);
    storage.failWrites = false;
    await act(async () => {
      outcome = store.afterSave();
      store.dispatch({ type: 'reset' });
    });
    await expect(outcome).resolves.toBeNull();
  });

  it("repairs an old-shaped record and keeps other applications' extensions", async () => {
    const storage = new MemoryStorage();
    storage.values.set(
      STORE_STORAGE_KEY,
      JSON.stringify({
        settings: { schoolName: '旧高校', periodsPerDay: { mon: 6, tue: 6, wed: 6, thu: 6, fri: 6 } },
        teachers: [{ id: 't1', name: '甲', subjectIds: [], unavailableSlots: [] }],
        subjects: [{ id: 's1', name: '数学I', shortName: '数I', requiresSpecialRoom: false }],
        rooms: 'none',
        otherExtensions: { other: { kept: true } },
        generationWarnings: ['never stored'],
      }),
    );
    await mount(storage);
    expect(store.state.settings.schoolName).toBe('旧高校');
    expect(store.state.settings.periodsPerDay.sat).toBe(0);
    expect(store.state.teachers[0]!.maxConsecutiveLessons).toBe(3);
    expect(store.state.subjects[0]!.category).toBe('数学I');
    expect(store.state.rooms).toEqual([]);
    expect(store.state.generationWarnings).toEqual([]);
    expect(storage.saved().otherExtensions).toEqual({ other: { kept: true } });
    expect(storage.saved()).not.toHaveProperty('generationWarnings');
  });

  it('shows one message when saving fails, keeps the project, and recovers', async () => {
    const storage = new MemoryStorage();
    storage.failWrites = true;
    await mount(storage);
    expect(store.state.saveError).toBe(SAVE_ERROR_MESSAGE);
    expect(storage.writes).toBe(1);

    await change(() => store.dispatch({ type: 'updateSettings', payload: { schoolName: '北高校' } }));
    await change(() => store.dispatch({ type: 'setTimetable', payload: [] }));
    expect(storage.writes).toBe(3);
    expect(store.state.saveError).toBe(SAVE_ERROR_MESSAGE);
    expect(store.state.settings.schoolName).toBe('北高校');

    storage.failWrites = false;
    await change(() => store.dispatch({ type: 'updateSettings', payload: { grades: 4 } }));
    expect(storage.writes).toBe(4);
    expect(store.state.saveError).toBeNull();
    expect(storage.saved().settings).toMatchObject({ schoolName: '北高校', grades: 4 });
  });

  it('keeps the stored project when a larger one does not fit, shows the larger after a reload, and writes it once room is made', async () => {
    const storage = new MemoryStorage();
    const session = new MemoryStorage();
    await mount(storage, session);
    await change(() => store.dispatch({ type: 'updateSettings', payload: { schoolName: '前の学校' } }));
    const before = storage.values.get(STORE_STORAGE_KEY)!;
    // Other keys fill the storage up to just above what is stored now.
    storage.values.set('curriculum-store-v1', 'x'.repeat(2_000));
    storage.quota = storage.used() + 500;

    await change(() =>
      store.dispatch({
        type: 'loadSampleData',
        payload: { sample: sampleProject(), result: { timetable: [], warnings: [] } },
      }),
    );
    expect(store.state.saveError).toBe(SAVE_ERROR_MESSAGE);
    expect(storage.values.get(STORE_STORAGE_KEY)).toBe(before);

    // A reload shows the project that could not be saved, not the older one stored.
    const shownBefore = store.state.classes;
    act(() => root.unmount());
    root = createRoot(container);
    await mount(storage, session);
    expect(store.state.classes).toEqual(shownBefore);
    expect(store.state.saveError).toBe(SAVE_ERROR_MESSAGE);

    // Trying again without room changes nothing; with room, the project on screen is written.
    await act(async () => store.retrySave());
    expect(storage.values.get(STORE_STORAGE_KEY)).toBe(before);
    storage.removeItem('curriculum-store-v1');
    storage.quota = Infinity;
    await act(async () => store.retrySave());
    expect(store.state.saveError).toBeNull();
    expect(storage.saved().classes).toEqual(store.state.classes);
    expect(store.state.classes.length).toBeGreaterThan(0);
    expect(session.values.has(UNSAVED_STORAGE_KEY)).toBe(false);
  });

  it('writes after the frame, once for the changes of one frame', async () => {
    const storage = new MemoryStorage();
    await mount(storage);
    const before = storage.writes;
    await act(async () => {
      store.dispatch({ type: 'updateSettings', payload: { schoolName: '北高校' } });
      store.dispatch({ type: 'updateSettings', payload: { grades: 4 } });
    });
    expect(storage.writes).toBe(before);
    await settle();
    expect(storage.writes).toBe(before + 1);
    expect(storage.saved().settings).toMatchObject({ schoolName: '北高校', grades: 4 });
  });

  it.each([
    ['the page is hidden', () => window.dispatchEvent(new Event('pagehide'))],
    ['the window closes', () => root.unmount()],
  ])('keeps the last change when %s before the frame, and a reload reads it', async (_, leave) => {
    const storage = new MemoryStorage();
    await mount(storage);
    await act(async () => store.dispatch({ type: 'updateSettings', payload: { schoolName: '北高校' } }));
    act(leave);
    expect(storage.saved().settings.schoolName).toBe('北高校');

    act(() => root.unmount());
    root = createRoot(container);
    await mount(storage);
    expect(store.state.settings.schoolName).toBe('北高校');
  });

  it('shows the save message when the write at a page hide fails', async () => {
    const storage = new MemoryStorage();
    await mount(storage);
    storage.failWrites = true;
    await act(async () => store.dispatch({ type: 'updateSettings', payload: { schoolName: '北高校' } }));
    await act(async () => window.dispatchEvent(new Event('pagehide')));
    expect(storage.writes).toBeGreaterThan(0);
    expect(store.state.saveError).toBe(SAVE_ERROR_MESSAGE);
  });

  it('reads the state as last shown after an await, and keeps one project object while its records stay', async () => {
    await mount(new MemoryStorage());
    const { getState, project } = store;
    await act(async () => store.dispatch({ type: 'setTimetable', payload: [] }));
    expect(store.project).toBe(project);
    await act(async () => store.dispatch({ type: 'updateSettings', payload: { schoolName: '北高校' } }));
    // A flow that took getState before the change reads the change.
    expect(getState()).toBe(store.state);
    expect(getState().settings.schoolName).toBe('北高校');
    expect(store.project).not.toBe(project);
    expect(store.project.settings).toBe(store.state.settings);
  });

  it('works without any storage: defaults, and the save message', async () => {
    await mount(null);
    expect(store.state.hydrated).toBe(true);
    expect(store.state.saveError).toBe(SAVE_ERROR_MESSAGE);
  });

  it('refuses use outside the provider', () => {
    expect(() => act(() => root.render(<Probe />))).toThrow(
      'useTimetableStore must be used within TimetableStoreProvider',
    );
  });
});
