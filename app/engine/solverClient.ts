// The main thread's side of the shared solver worker. One worker serves every
// request, one after another; each answer is matched to its request by id.
// A crash or a cancel ends that worker, and the next request starts a new one.

import { isObject } from '../store/values';
import type { SolveRequest } from '../solve/types';
import { errorMessage } from './engineInstance';
import {
  failureOutcome,
  type SolveAnswer,
  type SolverRequestMessage,
  type WorkerLike,
} from './workerMessages';

export const NO_WORKERS_MESSAGE = 'この環境では、裏で計算する仕組み（Web Worker）が使えません。';
export const NOT_STARTED_MESSAGE = '計算を始められませんでした。';
export const STOPPED_MESSAGE = '計算の途中で止まりました。';
export const CANCELLED_MESSAGE = '中止しました。';

export interface SolveHandle {
  promise: Promise<SolveAnswer>;
  cancel(): void;
}

export interface SolverClientOptions {
  canUseWorkers(): boolean;
  createWorker(): WorkerLike;
}

interface ActiveRequest {
  worker: WorkerLike | null;
  /** Sends the request again to the current shared worker. */
  resend(): void;
}

export function createSolverClient({ canUseWorkers, createWorker }: SolverClientOptions) {
  let shared: WorkerLike | null = null;
  let nextId = 1;
  const active = new Set<ActiveRequest>();

  function retire(worker: WorkerLike): void {
    worker.terminate();
    if (shared === worker) shared = null;
  }

  function requestSolve(request: SolveRequest): SolveHandle {
    if (!canUseWorkers()) {
      return {
        promise: Promise.resolve({ outcome: failureOutcome('unavailable', NO_WORKERS_MESSAGE), ms: 0 }),
        cancel: () => {},
      };
    }
    const id = nextId++;
    let resolve!: (answer: SolveAnswer) => void;
    const promise = new Promise<SolveAnswer>((r) => (resolve = r));
    let settled = false;

    const onMessage = (event: MessageEvent) => {
      const data: unknown = event.data;
      if (!isObject(data) || data.id !== id) return;
      finish({ outcome: data.outcome, ms: data.ms } as SolveAnswer);
    };
    const onError = (event: Event) => {
      const worker = entry.worker;
      const message = (event as ErrorEvent).message;
      finish({ outcome: failureOutcome('failed', message || STOPPED_MESSAGE), ms: 0 });
      if (worker) retire(worker);
    };

    function detach(): void {
      entry.worker?.removeEventListener('message', onMessage);
      entry.worker?.removeEventListener('error', onError);
      entry.worker = null;
    }

    function finish(answer: SolveAnswer): void {
      if (settled) return;
      settled = true;
      detach();
      active.delete(entry);
      resolve(answer);
    }

    function send(): void {
      let worker: WorkerLike;
      try {
        worker = shared ??= createWorker();
      } catch (error) {
        finish({ outcome: failureOutcome('failed', errorMessage(error) || NOT_STARTED_MESSAGE), ms: 0 });
        return;
      }
      entry.worker = worker;
      worker.addEventListener('message', onMessage);
      worker.addEventListener('error', onError);
      const message: SolverRequestMessage = { id, request };
      worker.postMessage(message);
    }

    const entry: ActiveRequest = {
      worker: null,
      resend: () => {
        detach();
        send();
      },
    };
    active.add(entry);
    send();

    function cancel(): void {
      if (settled) return;
      const worker = entry.worker;
      finish({ outcome: failureOutcome('failed', CANCELLED_MESSAGE), ms: 0, cancelled: true });
      if (!worker) return;
      retire(worker);
      // Requests queued behind the cancelled one would never be answered by
      // the ended worker: they go to a new one, in the order they were made.
      for (const other of [...active]) if (other.worker === worker) other.resend();
    }

    return { promise, cancel };
  }

  return { requestSolve };
}
