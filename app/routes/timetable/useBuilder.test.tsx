// @vitest-environment jsdom
// The builder's flows with stand-ins for the engine and the workers: which
// method runs, what a new-method answer does to the project, and what the
// user is told.
import { act, useEffect } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PROPOSAL_OUTDATED, UNDO_REFUSED, UNDONE } from '../../builder/builderSession';
import { cell, lesson, tinyProject } from '../../evaluation/testProject';
import type { SolveAnswer } from '../../engine/workerMessages';
import type { SolveReport } from '../../solve/types';
import type { Store } from '../../store/types';
import { useTimetableStore, type TimetableStoreValue } from '../../ui/TimetableStoreProvider';
import { renderWithProject } from '../../ui/renderWithProject';
import { useBuilder, NEW_METHOD_FELL_BACK, type Builder } from './useBuilder';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const engine = vi.hoisted(() => ({ available: true }));
const solve = vi.hoisted(() => ({ answers: [] as SolveAnswer[], requests: [] as unknown[] }));
const generator = vi.hoisted(() => ({ runs: 0 }));

vi.mock('../../engine/bridge', () => ({
  loadEngine: () => Promise.resolve(engine.available),
  solverAvailable: () => engine.available,
}));
vi.mock('../../engine/workerMessages', () => ({ platformHasWorkers: () => true }));
vi.mock('../../engine/workerClients', () => ({
  requestSolve: (request: unknown) => {
    solve.requests.push(request);
    return { promise: Promise.resolve(solve.answers.shift()!), cancel: () => {} };
  },
  runGenerator: (_store: Store, dispatch: (action: unknown) => void) => {
    generator.runs++;
    const result = { timetable: [cell('a', 'mon', 2)], warnings: [] };
    dispatch({ type: 'applyGeneratedResult', payload: result });
    return { promise: Promise.resolve({ status: 'applied', result, core: 'js' }), stop: () => {} };
  },
}));

const report = {
  mode: 'fresh',
  seed: 1,
  requiredPeriods: 1,
  placedPeriods: 1,
  unplacedPeriods: 0,
  unplaced: ['u'],
  precheck: [],
  notes: [],
  scoreTotal: 0,
  score: [],
  counts: {},
  changedCells: [],
  removedCells: [],
  adjacencyRules: { avoid: 0, prefer: 0 },
} as unknown as SolveReport;

const success = (day: 'mon' | 'tue', period: number): SolveAnswer => ({
  outcome: { ok: true, timetable: [cell('a', day, period)], report },
  ms: 1200,
});

let root: Root;
let store: TimetableStoreValue;
let builder: Builder;
let notices: string[];
let answers: boolean[];

// Hands the store and the builder to the test once each render is committed.
function Probe() {
  const currentStore = useTimetableStore();
  const currentBuilder = useBuilder(() => {});
  useEffect(() => {
    store = currentStore;
    builder = currentBuilder;
  });
  return null;
}

async function mount(timetable: Store['timetable']) {
  await renderWithProject(
    root,
    tinyProject({ assignments: [lesson('a')], timetable }),
    { confirm: async () => answers.shift() ?? false, notify: (text) => void notices.push(text) },
    <Probe />,
  );
}

const run = (promise: () => Promise<unknown> | void) => act(async () => void (await promise()));

beforeEach(() => {
  root = createRoot(document.createElement('div'));
  engine.available = true;
  solve.answers = [];
  solve.requests = [];
  generator.runs = 0;
  notices = [];
  answers = [];
  localStorage.clear();
});

afterEach(() => act(() => root.unmount()));

describe('building with the new method', () => {
  it('applies the result at once on an empty timetable', async () => {
    await mount([]);
    solve.answers.push(success('mon', 1));
    await run(() => builder.build('fresh'));
    expect(store.state.timetable).toEqual([cell('a', 'mon', 1)]);
    expect(store.state.generationWarnings).toEqual(['u']);
    expect(builder.session.undo).toBeNull();
    expect(builder.session.lastReport?.ms).toBe(1200);
    expect(notices).toEqual(['時間割を組みました（1 コマを配置）。']);
    expect(document.documentElement.dataset.ttSolver).toBe('v2');
  });

  it('holds a proposal over a timetable, adopts it with undo, and undoes it', async () => {
    await mount([cell('a', 'tue', 3)]);
    solve.answers.push(success('mon', 1));
    await run(() => builder.build('keep'));
    expect(solve.requests[0]).toMatchObject({ mode: 'keep', seed: 1, movedWeight: 1000 });
    expect(store.state.timetable).toEqual([cell('a', 'tue', 3)]);
    expect(builder.session.proposal?.timetable).toEqual([cell('a', 'mon', 1)]);
    await run(() => builder.adopt());
    expect(store.state.timetable).toEqual([cell('a', 'mon', 1)]);
    await run(() => builder.undo());
    expect(store.state.timetable).toEqual([cell('a', 'tue', 3)]);
    expect(notices.at(-1)).toBe(UNDONE);
  });

  it('refuses a proposal once the timetable changed, and undo once it was edited', async () => {
    await mount([cell('a', 'tue', 3)]);
    solve.answers.push(success('mon', 1), success('mon', 4));
    await run(() => builder.build('fresh'));
    await run(() => store.dispatch({ type: 'setTimetable', payload: [cell('a', 'wed', 1)] }));
    await run(() => builder.adopt());
    expect(builder.session.proposal).toBeNull();
    expect(builder.session.error).toBe(PROPOSAL_OUTDATED);
    await run(() => builder.build('fresh'));
    expect((solve.requests[1] as { seed: number }).seed).toBe(2);
    await run(() => builder.adopt());
    await run(() => store.dispatch({ type: 'setTimetable', payload: [cell('a', 'wed', 2)] }));
    await run(() => builder.undo());
    expect(store.state.timetable).toEqual([cell('a', 'wed', 2)]);
    expect(builder.session.undo).toBeNull();
    expect(notices.at(-1)).toBe(UNDO_REFUSED);
  });

  it('shows a blocked run in the failure panel and changes nothing', async () => {
    await mount([]);
    solve.answers.push({ outcome: { ok: false, kind: 'blocked', reason: 'r', details: ['d'] }, ms: 0 });
    await run(() => builder.build('fresh'));
    expect(builder.session.failure).toEqual({ ok: false, kind: 'blocked', reason: 'r', details: ['d'] });
    expect(store.state.timetable).toEqual([]);
    expect(generator.runs).toBe(0);
  });

  it('falls back to the old method when the worker answers unavailable', async () => {
    await mount([]);
    solve.answers.push({ outcome: { ok: false, kind: 'unavailable', reason: 'x', details: [] }, ms: 0 });
    await run(() => builder.build('fresh'));
    expect(notices[0]).toBe(NEW_METHOD_FELL_BACK);
    expect(generator.runs).toBe(1);
    expect(builder.session.engine).toBe('no');
    expect(store.state.timetable).toEqual([cell('a', 'mon', 2)]);
    expect(document.documentElement.dataset.ttSolver).toBe('v1');
  });
});

describe('building with the old method', () => {
  it('asks before replacing a timetable, and stops when declined', async () => {
    engine.available = false;
    await mount([cell('a', 'tue', 3)]);
    answers.push(false);
    await run(() => builder.build('fresh'));
    expect(generator.runs).toBe(0);
    answers.push(true);
    await run(() => builder.build('fresh'));
    expect(generator.runs).toBe(1);
    expect(notices).toEqual(['時間割を組みました（1 コマを配置）。']);
    expect(solve.requests).toEqual([]);
  });
});
