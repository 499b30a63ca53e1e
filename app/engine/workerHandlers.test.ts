import { describe, expect, it, vi } from 'vitest';
import type { Store } from '../store/types';
import type { SolveOutcome, SolveReport, SolveRequest } from '../solve/types';
import {
  createSolverWorkerHandler,
  GENERATOR_UNKNOWN_ERROR_MESSAGE,
  handleGeneratorMessage,
  WASM_NOT_LOADED_MESSAGE,
  type SolverWorkerDeps,
} from './workerHandlers';

const store = { assignments: [] } as unknown as Store;
const result = { timetable: [], warnings: ['w'] };

describe('the generator worker', () => {
  it('loads its engine, generates and answers with the marker', async () => {
    const loadEngine = vi.fn(async () => true);
    const generateMarked = vi.fn(() => ({ result, core: 'js' as const }));
    const reply = await handleGeneratorMessage(
      { type: 'generate', payload: store },
      { loadEngine, generateMarked },
    );
    expect(reply).toEqual({ type: 'result', payload: result, core: 'js' });
    expect(loadEngine).toHaveBeenCalled();
    expect(generateMarked).toHaveBeenCalledWith(store);
    expect(await handleGeneratorMessage({ type: 'other' }, { loadEngine, generateMarked })).toBeUndefined();
  });

  it.each([
    [new Error('生成できません'), '生成できません'],
    [new Error(''), GENERATOR_UNKNOWN_ERROR_MESSAGE],
  ])('answers an error with its message: %s', async (error, message) => {
    const generateMarked = () => {
      throw error;
    };
    const reply = await handleGeneratorMessage(
      { type: 'generate', payload: store },
      { loadEngine: async () => false, generateMarked },
    );
    expect(reply).toEqual({ type: 'error', payload: { message } });
  });
});

describe('the solver worker', () => {
  const request = { store, mode: 'fresh', seed: 1 } as SolveRequest;
  const solved: SolveOutcome = { ok: true, timetable: [], report: { seed: 1 } as SolveReport };
  const unavailable = (reason: string) => ({ ok: false, kind: 'unavailable', reason, details: [] });

  function handler(overrides: Partial<SolverWorkerDeps> = {}) {
    let clock = 1000;
    return createSolverWorkerHandler({
      loadEngine: async () => true,
      engineFailure: () => '',
      solveRequest: () => {
        clock += 12.6;
        return solved;
      },
      now: () => clock,
      ...overrides,
    });
  }

  it('answers the outcome with its id and the whole milliseconds spent', async () => {
    expect(await handler()({ id: 7, request })).toEqual({ id: 7, outcome: solved, ms: 13 });
    expect(await handler()({ request })).toBeUndefined();
  });

  it.each([
    ['the load failure', '.wasm を取得できません（404）。', '.wasm を取得できません（404）。'],
    ['its own words when the failure has none', '', WASM_NOT_LOADED_MESSAGE],
  ])('answers unavailable with %s when the engine did not load', async (_, failure, reason) => {
    const solveRequest = vi.fn();
    const handle = handler({ loadEngine: async () => false, engineFailure: () => failure, solveRequest });
    expect(await handle({ id: 1, request })).toEqual({ id: 1, outcome: unavailable(reason), ms: 0 });
    expect(solveRequest).not.toHaveBeenCalled();
  });

  it.each([
    [new RangeError('Maximum call stack size exceeded'), 'Maximum call stack size exceeded'],
    ['', '計算の途中で止まりました。'],
  ])('turns an exception of the pipeline into a failed outcome: %s', async (error, reason) => {
    const handle = handler({
      solveRequest: () => {
        throw error;
      },
    });
    expect((await handle({ id: 2, request }))?.outcome).toEqual({
      ok: false,
      kind: 'failed',
      reason,
      details: [],
    });
  });

  it('serves requests one after another in the order they came', async () => {
    const order: number[] = [];
    let releaseLoad!: (ready: boolean) => void;
    const loading = new Promise<boolean>((resolve) => (releaseLoad = resolve));
    const handle = handler({
      loadEngine: () => loading,
      solveRequest: (r) => {
        order.push(r.seed ?? 0);
        return solved;
      },
    });
    const replies = [1, 2, 3].map((seed) => handle({ id: seed, request: { ...request, seed } }));
    releaseLoad(true);
    expect((await Promise.all(replies)).map((reply) => reply?.id)).toEqual([1, 2, 3]);
    expect(order).toEqual([1, 2, 3]);
  });
});
