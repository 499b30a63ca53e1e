// Reading pasted answers and deriving starter projects in the reading
// worker, one request after another. Where no worker can run (or it
// failed), the same computation runs here, loaded when first needed.

import type {
  ReadingReply,
  ReadingRequest,
  StartChoice,
  StartDerivation,
  StartReader,
  StartReading,
} from './startReading';

export interface StartReadingClient {
  /** Reads an answer; the reading id names its tables for `derive`. */
  read: (text: string) => Promise<{ readingId: number; reading: StartReading }>;
  /** Derives from the tables of a reading; null when that reading is no longer kept. */
  derive: (readingId: number, choice: StartChoice, withProject?: boolean) => Promise<StartDerivation | null>;
  close: () => void;
}

const CLOSED = new Error('closed');

type Pending = { resolve: (reply: ReadingReply) => void; reject: (error: Error) => void };

export function startReadingClient(useWorker = typeof Worker !== 'undefined'): StartReadingClient {
  let nextId = 1;
  let worker: Worker | null = null;
  let inline: Promise<StartReader> | null = null;
  const pending = new Map<number, Pending>();

  const stopWorker = (error: Error) => {
    worker?.terminate();
    worker = null;
    for (const waiting of pending.values()) waiting.reject(error);
    pending.clear();
  };

  const startWorker = () => {
    const started = new Worker(new URL('../workers/startReading.worker.ts', import.meta.url), {
      type: 'module',
    });
    started.addEventListener('message', (event: MessageEvent<ReadingReply>) => {
      const waiting = pending.get(event.data.id);
      pending.delete(event.data.id);
      waiting?.resolve(event.data);
    });
    started.addEventListener('error', (event) => {
      console.error('The reading worker failed:', event.message);
      useWorker = false;
      stopWorker(new Error(event.message || 'reading worker failed'));
    });
    return started;
  };

  const inlineAnswer = async (request: ReadingRequest) => {
    inline ??= import('./startReading').then(({ StartReader }) => new StartReader());
    return (await inline).answer(request);
  };

  const ask = async (request: ReadingRequest): Promise<ReadingReply> => {
    if (useWorker) {
      try {
        worker ??= startWorker();
        const current = worker;
        return await new Promise<ReadingReply>((resolve, reject) => {
          pending.set(request.id, { resolve, reject });
          current.postMessage(request);
        });
      } catch (error) {
        // Closed: nobody waits for the answer any more.
        if (error === CLOSED) throw error;
        console.error('Reading on the page instead of the worker:', error);
        // A failed worker's tables are gone: the page reads the text again.
        if (request.kind === 'derive') return { kind: 'derive', id: request.id, derivation: null };
      }
    }
    return inlineAnswer(request);
  };

  const answered = (reply: ReadingReply) => {
    if (reply.kind === 'failed') throw new Error(reply.error);
    return reply;
  };

  return {
    read: async (text) => {
      const id = nextId++;
      const reply = answered(await ask({ kind: 'read', id, text }));
      if (reply.kind !== 'read') throw new Error('unexpected reply');
      return { readingId: id, reading: reply.reading };
    },
    derive: async (readingId, choice, withProject = false) => {
      const reply = answered(await ask({ kind: 'derive', id: nextId++, readingId, choice, withProject }));
      if (reply.kind !== 'derive') throw new Error('unexpected reply');
      return reply.derivation;
    },
    // A later request starts a new worker.
    close: () => stopWorker(CLOSED),
  };
}
