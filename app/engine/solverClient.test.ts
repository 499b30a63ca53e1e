import { describe, expect, it } from 'vitest';
import type { Store } from '../store/types';
import { fakeWorkers } from './fakeWorker';
import { createSolverClient, NO_WORKERS_MESSAGE } from './solverClient';
import type { SolveRequest } from '../solve/types';

const request: SolveRequest = { store: {} as Store, mode: 'fresh', seed: 1 };
const success = (n: number) => ({ ok: true, timetable: [], report: { seed: n } });
const failed = (reason: string) => ({ ok: false, kind: 'failed', reason, details: [] });

function client() {
  const workers = fakeWorkers();
  const { requestSolve } = createSolverClient({
    canUseWorkers: () => true,
    createWorker: workers.createWorker,
  });
  return { requestSolve, workers };
}

describe('solve requests', () => {
  it('answers unavailable at once where there are no workers', async () => {
    const { requestSolve } = createSolverClient({
      canUseWorkers: () => false,
      createWorker: () => {
        throw new Error('not called');
      },
    });
    const handle = requestSolve(request);
    handle.cancel();
    expect(await handle.promise).toEqual({
      outcome: { ok: false, kind: 'unavailable', reason: NO_WORKERS_MESSAGE, details: [] },
      ms: 0,
    });
  });

  it('shares one worker and matches each answer to its request by id', async () => {
    const { requestSolve, workers } = client();
    const first = requestSolve(request);
    const second = requestSolve({ ...request, seed: 2 });
    const [worker] = workers.started;
    expect(workers.started).toHaveLength(1);
    expect(worker?.posted).toEqual([
      { id: 1, request },
      { id: 2, request: { ...request, seed: 2 } },
    ]);
    worker?.reply({ id: 99, outcome: success(99), ms: 1 });
    worker?.reply({ id: 2, outcome: success(2), ms: 5 });
    worker?.reply({ id: 1, outcome: success(1), ms: 7 });
    expect(await second.promise).toEqual({ outcome: success(2), ms: 5 });
    expect(await first.promise).toEqual({ outcome: success(1), ms: 7 });
    expect(worker?.terminated).toBe(false);
    requestSolve(request);
    expect(workers.started).toHaveLength(1);
  });

  it.each([
    ['with the message of the error', 'RangeError: out of memory', 'RangeError: out of memory'],
    ['with a message of its own when the error has none', undefined, '計算の途中で止まりました。'],
  ])('fails every request in flight when the worker crashes, %s', async (_, message, reason) => {
    const { requestSolve, workers } = client();
    const first = requestSolve(request);
    const second = requestSolve(request);
    workers.started[0]?.crash(message);
    expect(await first.promise).toEqual({ outcome: failed(reason), ms: 0 });
    expect(await second.promise).toEqual({ outcome: failed(reason), ms: 0 });
    expect(workers.started[0]?.terminated).toBe(true);
    requestSolve(request);
    expect(workers.started).toHaveLength(2);
  });

  it('cancels: resolves as cancelled, ends the worker and serves the next request with a new one', async () => {
    const { requestSolve, workers } = client();
    const first = requestSolve(request);
    first.cancel();
    const second = requestSolve(request);
    const [old, fresh] = workers.started;
    expect(await first.promise).toEqual({ outcome: failed('中止しました。'), ms: 0, cancelled: true });
    expect(old?.terminated).toBe(true);
    expect(fresh?.posted).toEqual([{ id: 2, request }]);
    fresh?.reply({ id: 2, outcome: success(2), ms: 3 });
    expect(await second.promise).toEqual({ outcome: success(2), ms: 3 });
    first.cancel(); // after the answer: nothing more happens
    expect(fresh?.terminated).toBe(false);
  });

  it('moves the requests queued behind a cancelled one to the new worker', async () => {
    const { requestSolve, workers } = client();
    const first = requestSolve(request);
    const second = requestSolve({ ...request, seed: 2 });
    const third = requestSolve({ ...request, seed: 3 });
    second.cancel();
    const fresh = workers.started[1];
    expect(fresh?.posted).toEqual([
      { id: 1, request },
      { id: 3, request: { ...request, seed: 3 } },
    ]);
    fresh?.reply({ id: 1, outcome: success(1), ms: 1 });
    fresh?.reply({ id: 3, outcome: success(3), ms: 1 });
    expect((await first.promise).outcome).toEqual(success(1));
    expect((await second.promise).cancelled).toBe(true);
    expect((await third.promise).outcome).toEqual(success(3));
  });

  it('fails a request whose worker cannot be started, and tries again for the next', async () => {
    let attempts = 0;
    const workers = fakeWorkers();
    const { requestSolve } = createSolverClient({
      canUseWorkers: () => true,
      createWorker: () => {
        attempts += 1;
        if (attempts === 1) throw new Error('SecurityError: worker refused');
        return workers.createWorker();
      },
    });
    expect(await requestSolve(request).promise).toEqual({
      outcome: failed('SecurityError: worker refused'),
      ms: 0,
    });
    requestSolve(request);
    expect(workers.started[0]?.posted).toEqual([{ id: 2, request }]);
  });
});
