// @vitest-environment jsdom
// Option runs on the builder page with the stand-in solver worker: the seeds
// shared with single builds, adopting and undoing an option, cancel from the
// overlay and by leaving the page, and options gone stale.
import { act, useLayoutEffect } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FakeWorker } from '../../engine/fakeWorker';
import { cell, lesson, tinyProject } from '../../evaluation/testProject';
import { testReport } from '../../solve/testReport';
import type { Store, TimetableCell } from '../../store/types';
import { useTimetableStore, type TimetableStoreValue } from '../../ui/TimetableStoreProvider';
import { renderWithProject } from '../../ui/renderWithProject';
import { useBuilder, type Builder } from './useBuilder';
import { useOptionActions, useOptionState, type OptionActions, type OptionState } from './useOptions';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const workers = vi.hoisted(() => ({ started: [] as FakeWorker[] }));

vi.mock('../../engine/bridge', () => ({
  loadEngine: () => Promise.resolve(true),
  solverAvailable: () => true,
}));
vi.mock('../../engine/workerMessages', async (original) => ({
  ...(await original<typeof import('../../engine/workerMessages')>()),
  platformHasWorkers: () => true,
}));
vi.mock('../../engine/workerClients', async () => {
  const { createSolverClient } = await import('../../engine/solverClient');
  const { FakeWorker } = await import('../../engine/fakeWorker');
  return {
    ...createSolverClient({
      canUseWorkers: () => true,
      createWorker: () => {
        const worker = new FakeWorker();
        workers.started.push(worker);
        return worker;
      },
    }),
    runGenerator: () => {
      throw new Error('the old method is not used here');
    },
  };
});

let root: Root;
let notices: string[];
/** What the page's hooks answered at the last render. */
const page = {} as {
  store: TimetableStoreValue;
  builder: Builder;
  options: OptionState;
  actions: OptionActions;
};

function Page() {
  const store = useTimetableStore();
  const options = useOptionState();
  const builder = useBuilder(() => {});
  const actions = useOptionActions(options, builder, () => {});
  useLayoutEffect(() => void Object.assign(page, { store, options, builder, actions }));
  return null;
}

async function mount(timetable: Store['timetable']) {
  await renderWithProject(
    root,
    tinyProject({ assignments: [lesson('a')], timetable }),
    { confirm: async () => true, notify: (text) => void notices.push(text) },
    <Page />,
  );
}

const settle = () => act(async () => void (await new Promise((r) => setTimeout(r, 0))));

// The solver client lives as long as the module: its shared worker serves
// the next test too. Each test reads only the requests made since it began.
let seen = 0;
const posted = () =>
  workers.started.flatMap((w) =>
    w.posted.map((m) => ({
      worker: w,
      ...(m as { id: number; request: { mode: string; seed: number; movedWeight?: number } }),
    })),
  );
const requests = () => posted().slice(seen);

/** The worker answers the latest request with a timetable. */
async function answer(timetable: TimetableCell[]) {
  await settle();
  const { worker, id } = posted()
    .sort((a, b) => a.id - b.id)
    .at(-1)!;
  await act(async () =>
    worker.reply({ id, outcome: { ok: true, timetable, report: testReport() }, ms: 300 }),
  );
  await settle();
}

beforeEach(() => {
  root = createRoot(document.createElement('div'));
  seen = posted().length;
  notices = [];
});

afterEach(() => act(() => root.unmount()));

describe('option runs on the builder page', () => {
  it('makes options one after another, shares the fresh seeds, adopts one and undoes it', async () => {
    await mount([cell('a', 'tue', 3)]);
    let run!: Promise<void>;
    act(() => void (run = page.actions.make('fresh')));
    await settle();
    expect(page.builder.session.busy).not.toBeNull();
    expect(page.options.session.progress).toEqual({ done: 0, total: 3, made: 0 });
    await answer([cell('a', 'mon', 1)]);
    expect(page.options.session.progress).toEqual({ done: 1, total: 3, made: 1 });
    await answer([cell('a', 'mon', 1)]);
    await answer([cell('a', 'mon', 2)]);
    await act(() => run);
    expect(requests().map((m) => m.request.seed)).toEqual([1, 2, 3]);
    expect(page.options.session.list.options.map((o) => o.id)).toEqual([1, 2]);
    expect(page.options.session.list.duplicates).toEqual([{ seed: 2, note: 'はじめから組む', sameAs: 1 }]);
    expect(page.builder.session.busy).toBeNull();
    expect(notices.at(-1)).toMatch(
      /^案を 2 個作りました（\d+\.\d 秒）。比べの表で見比べて、採る案を選べます。$/,
    );
    expect(document.documentElement.dataset.ttOptionsMs).toBe(String(page.options.session.lastRunMs));
    // The timetable is untouched until an option is adopted.
    expect(page.store.state.timetable).toEqual([cell('a', 'tue', 3)]);

    act(() => page.actions.preview(2));
    expect(page.options.previewed?.id).toBe(2);
    act(() => page.actions.adopt(2));
    expect(page.store.state.timetable).toEqual([cell('a', 'mon', 2)]);
    expect(page.options.previewed).toBeNull();
    act(() => page.builder.undo());
    expect(page.store.state.timetable).toEqual([cell('a', 'tue', 3)]);

    // A single build goes on from the seeds the options used.
    act(() => void page.builder.build('fresh'));
    await settle();
    expect(requests().at(-1)?.request.seed).toBe(4);
  });

  it('adds one more keep option with the degree of the last run', async () => {
    await mount([cell('a', 'tue', 3)]);
    act(() => page.options.send({ type: 'countChosen', payload: 4 }));
    act(() => page.options.send({ type: 'degreeChosen', payload: 'some' }));
    let run!: Promise<void>;
    act(() => void (run = page.actions.make('keep')));
    for (let i = 1; i <= 4; i++) await answer([cell('a', 'mon', i)]);
    await act(() => run);
    act(() => page.options.send({ type: 'degreeChosen', payload: 'many' }));
    act(() => void (run = page.actions.addOne()));
    await answer([cell('a', 'wed', 1)]);
    await act(() => run);
    expect(requests().map((m) => [m.request.mode, m.request.seed, m.request.movedWeight])).toEqual([
      ['keep', 1, 8],
      ['keep', 2, 8],
      ['keep', 3, 8],
      ['keep', 4, 8],
      ['keep', 5, 8],
    ]);
    expect(page.options.session.list.options.map((o) => o.id)).toEqual([1, 2, 3, 4, 5]);
  });

  it('cancel from the overlay ends the loop at once and keeps the options made', async () => {
    await mount([]);
    let run!: Promise<void>;
    act(() => void (run = page.actions.make('fresh')));
    await answer([cell('a', 'mon', 1)]);
    act(() => page.builder.cancel());
    await act(() => run);
    expect(requests()[1]!.worker.terminated).toBe(true);
    expect(requests()).toHaveLength(2);
    expect(page.builder.session.busy).toBeNull();
    expect(page.options.session.list.options).toHaveLength(1);
    expect(notices.at(-1)).toBe('案を作るのをやめました。できた案 1 個は残っています。');
  });

  it('leaving the page cancels the run', async () => {
    await mount([]);
    act(() => void page.actions.make('fresh'));
    await settle();
    act(() => root.unmount());
    await settle();
    expect(requests()[0]!.worker.terminated).toBe(true);
    expect(requests()).toHaveLength(1);
    root = createRoot(document.createElement('div'));
  });

  it('leaving by a link ends the run as soon as the address changes, before the page is removed', async () => {
    await mount([cell('a', 'tue', 3)]);
    let run!: Promise<void>;
    act(() => void (run = page.actions.make('fresh')));
    await settle();
    const home = window.location.pathname;
    window.history.pushState(null, '', '/setup');
    try {
      await act(() => new Promise((r) => setTimeout(r, 150)));
      await act(() => run);
      expect(requests()[0]!.worker.terminated).toBe(true);
      expect(requests()).toHaveLength(1);
      // The page is on its way out: no toast, nothing more listed.
      expect(notices).toEqual([]);
      expect(page.options.session.list.options).toEqual([]);
    } finally {
      window.history.pushState(null, '', home);
    }
  });

  it('refuses to preview or adopt options made for a set-up that has changed', async () => {
    await mount([cell('a', 'tue', 3)]);
    act(() => page.options.send({ type: 'countChosen', payload: 3 }));
    let run!: Promise<void>;
    act(() => void (run = page.actions.make('fresh')));
    for (let i = 1; i <= 3; i++) await answer([cell('a', 'mon', i)]);
    await act(() => run);
    act(() => page.store.dispatch({ type: 'setAssignments', payload: [lesson('a', { weeklyPeriods: 2 })] }));
    act(() => page.store.dispatch({ type: 'setTimetable', payload: [cell('a', 'tue', 3)] }));
    expect(page.options.stale).toBe(true);
    act(() => page.actions.preview(1));
    expect(page.options.previewed).toBeNull();
    act(() => page.actions.adopt(1));
    expect(page.store.state.timetable).toEqual([cell('a', 'tue', 3)]);
  });
});
