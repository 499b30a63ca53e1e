// The main thread's side of the generator worker: one worker per run, ended
// after its single answer, when stopped, or when the next run starts.

import type { StoreAction } from '../store/reducer';
import type { GenerationResult, Store } from '../store/types';
import { isObject } from '../store/values';
import type { AnswerMarker } from './types';
import type { GeneratorReply, GeneratorRequest, WorkerLike } from './workerMessages';

export const GENERATOR_CRASHED_MESSAGE =
  '時間割を組んでいる途中でエラーが起きました。準備の内容を見直して、もう一度お試しください。';

/** How a generator run ended; a result has already been dispatched to the store. */
export type GeneratorRun =
  | { status: 'applied'; result: GenerationResult; core: AnswerMarker }
  /** No worker could be started: the store generated synchronously ("generateTimetable"). */
  | { status: 'appliedOnMainThread' }
  | { status: 'error'; message: string }
  | { status: 'stopped' };

export interface GeneratorRunHandle {
  promise: Promise<GeneratorRun>;
  /** Ends the run; nothing is applied. */
  stop(): void;
}

export interface GeneratorClientOptions {
  canUseWorkers(): boolean;
  createWorker(): WorkerLike;
  recordMarker(marker: AnswerMarker): void;
}

export function createGeneratorClient({ canUseWorkers, createWorker, recordMarker }: GeneratorClientOptions) {
  let current: { stop(): void } | null = null;

  function runGenerator(store: Store, dispatch: (action: StoreAction) => void): GeneratorRunHandle {
    current?.stop();
    current = null;

    let worker: WorkerLike | null = null;
    try {
      if (canUseWorkers()) worker = createWorker();
    } catch (error) {
      console.warn('The generator worker could not be started; generating on the main thread:', error);
    }
    if (!worker) {
      dispatch({ type: 'generateTimetable' });
      return { promise: Promise.resolve({ status: 'appliedOnMainThread' }), stop: () => {} };
    }
    const running = worker;

    let resolve!: (run: GeneratorRun) => void;
    const promise = new Promise<GeneratorRun>((r) => (resolve = r));
    let settled = false;

    function finish(run: GeneratorRun): void {
      if (settled) return;
      settled = true;
      running.removeEventListener('message', onMessage);
      running.removeEventListener('error', onError);
      running.terminate();
      if (current === handle) current = null;
      resolve(run);
    }

    function onMessage(event: MessageEvent): void {
      const reply = event.data as GeneratorReply;
      if (!isObject(reply)) return;
      if (reply.type === 'result') {
        recordMarker(reply.core);
        dispatch({ type: 'applyGeneratedResult', payload: reply.payload });
        finish({ status: 'applied', result: reply.payload, core: reply.core });
      } else if (reply.type === 'error') {
        finish({ status: 'error', message: reply.payload.message });
      }
    }

    function onError(): void {
      finish({ status: 'error', message: GENERATOR_CRASHED_MESSAGE });
    }

    const handle = { stop: () => finish({ status: 'stopped' }) };
    current = handle;
    running.addEventListener('message', onMessage);
    running.addEventListener('error', onError);
    const request: GeneratorRequest = { type: 'generate', payload: store };
    running.postMessage(request);
    return { promise, stop: handle.stop };
  }

  return { runGenerator };
}
