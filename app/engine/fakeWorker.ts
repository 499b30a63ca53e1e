// A stand-in worker for the tests of the worker clients.

import type { WorkerLike } from './workerMessages';

export class FakeWorker extends EventTarget implements WorkerLike {
  posted: unknown[] = [];
  terminated = false;

  postMessage(message: unknown): void {
    if (this.terminated) throw new Error('posted to an ended worker');
    this.posted.push(message);
  }

  terminate(): void {
    this.terminated = true;
  }

  /** The worker answers. */
  reply(data: unknown): void {
    this.dispatchEvent(Object.assign(new Event('message'), { data }));
  }

  /** The worker fails, with the message an error event carries (none for a plain event). */
  crash(message?: string): void {
    this.dispatchEvent(Object.assign(new Event('error'), message === undefined ? {} : { message }));
  }
}

/** Hands out a new fake worker on every call and keeps them all. */
export function fakeWorkers() {
  const started: FakeWorker[] = [];
  return {
    started,
    createWorker: () => {
      const worker = new FakeWorker();
      started.push(worker);
      return worker;
    },
  };
}
