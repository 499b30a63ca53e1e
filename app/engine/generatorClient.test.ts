import { describe, expect, it, vi } from 'vitest';
import type { StoreAction } from '../store/reducer';
import type { Store } from '../store/types';
import { fakeWorkers } from './fakeWorker';
import { createGeneratorClient, GENERATOR_CRASHED_MESSAGE } from './generatorClient';

const store = { assignments: [] } as unknown as Store;
const result = {
  timetable: [{ assignmentId: 'assignment-1', slot: { day: 'mon', period: 1 } }],
  warnings: [],
};

function client(canUseWorkers = true) {
  const workers = fakeWorkers();
  const recordMarker = vi.fn();
  const dispatch = vi.fn<(action: StoreAction) => void>();
  const { runGenerator } = createGeneratorClient({
    canUseWorkers: () => canUseWorkers,
    createWorker: workers.createWorker,
    recordMarker,
  });
  return { run: () => runGenerator(store, dispatch), workers, recordMarker, dispatch };
}

describe('generator runs', () => {
  it('applies the worker’s result, records its marker and ends the worker', async () => {
    const { run, workers, recordMarker, dispatch } = client();
    const handle = run();
    const [worker] = workers.started;
    expect(worker?.posted).toEqual([{ type: 'generate', payload: store }]);
    worker?.reply({ type: 'result', payload: result, core: 'wasm' });
    expect(await handle.promise).toEqual({ status: 'applied', result, core: 'wasm' });
    expect(dispatch).toHaveBeenCalledWith({ type: 'applyGeneratedResult', payload: result });
    expect(recordMarker).toHaveBeenCalledWith('wasm');
    expect(worker?.terminated).toBe(true);
  });

  it.each([
    [
      'an error answer',
      (w: { reply(d: unknown): void; crash(m?: string): void }) =>
        w.reply({ type: 'error', payload: { message: '壊れた' } }),
      '壊れた',
    ],
    [
      'a crash',
      (w: { reply(d: unknown): void; crash(m?: string): void }) => w.crash('ReferenceError'),
      GENERATOR_CRASHED_MESSAGE,
    ],
  ])('reports %s without applying anything', async (_, fail, message) => {
    const { run, workers, dispatch } = client();
    const handle = run();
    fail(workers.started[0]!);
    expect(await handle.promise).toEqual({ status: 'error', message });
    expect(dispatch).not.toHaveBeenCalled();
    expect(workers.started[0]?.terminated).toBe(true);
  });

  it('stops: a new run or the user ends the worker, and a late answer is not applied', async () => {
    const { run, workers, dispatch } = client();
    const first = run();
    const second = run();
    expect(await first.promise).toEqual({ status: 'stopped' });
    expect(workers.started[0]?.terminated).toBe(true);
    workers.started[0]?.reply({ type: 'result', payload: result, core: 'wasm' });
    second.stop();
    expect(await second.promise).toEqual({ status: 'stopped' });
    workers.started[1]?.reply({ type: 'result', payload: result, core: 'js' });
    expect(dispatch).not.toHaveBeenCalled();
  });

  it('generates through the store on the main thread when no worker can be started', async () => {
    const without = client(false);
    expect(await without.run().promise).toEqual({ status: 'appliedOnMainThread' });
    expect(without.dispatch).toHaveBeenCalledWith({ type: 'generateTimetable' });

    const dispatch = vi.fn();
    const refused = createGeneratorClient({
      canUseWorkers: () => true,
      createWorker: () => {
        throw new Error('SecurityError');
      },
      recordMarker: () => {},
    });
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(await refused.runGenerator(store, dispatch).promise).toEqual({ status: 'appliedOnMainThread' });
    expect(dispatch).toHaveBeenCalledWith({ type: 'generateTimetable' });
  });
});
