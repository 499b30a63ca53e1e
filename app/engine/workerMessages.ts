// The messages between the main thread and the two background workers.

import type { GenerationResult, Store } from '../store/types';
import type { SolveFailureKind, SolveOutcome, SolveRequest } from '../solve/types';
import type { AnswerMarker } from './types';

export type GeneratorRequest = { type: 'generate'; payload: Store };

export type GeneratorReply =
  | { type: 'result'; payload: GenerationResult; core: AnswerMarker }
  | { type: 'error'; payload: { message: string } };

export interface SolverRequestMessage {
  id: number;
  request: SolveRequest;
}

export interface SolverReplyMessage {
  id: number;
  outcome: SolveOutcome;
  /** Whole milliseconds spent in the worker. */
  ms: number;
}

/** What a solve request resolves with on the main thread. */
export interface SolveAnswer {
  outcome: SolveOutcome;
  ms: number;
  /** Set when the request was cancelled before its answer came. */
  cancelled?: true;
}

export function failureOutcome(kind: SolveFailureKind, reason: string): SolveOutcome {
  return { ok: false, kind, reason, details: [] };
}

/** The smallest part of a worker that the clients use; tests pass fakes. */
export type WorkerLike = Pick<
  Worker,
  'postMessage' | 'terminate' | 'addEventListener' | 'removeEventListener'
>;

/** Whether this page can start background workers at all. */
export function platformHasWorkers(): boolean {
  return typeof Worker !== 'undefined';
}
