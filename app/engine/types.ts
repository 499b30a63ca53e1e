// The engine as the interface sees it: its exports, the operations it is
// called with, the state of one instance, which implementation answered, and
// the shape of a generator that the engine and its twin share.

import type { GenerationResult, Store } from '../store/types';

/** The operation exports; each takes (address, length), `tt_generate` also the attempt count. */
export type EngineOperation =
  | 'tt_solve'
  | 'tt_solve_precheck'
  | 'tt_solve_score'
  | 'tt_solve_moves'
  | 'tt_conflicts'
  | 'tt_problem_from_store'
  | 'tt_problem_from_exchange'
  | 'tt_generate'
  | 'tt_verify'
  | 'tt_validate';

/** The exports of an instantiated module, read by name and checked before use. */
export type EngineExports = Record<string, unknown>;

export type EngineStatus = 'not-loaded' | 'ready' | 'failed';

/** Which implementation answered a generator or validator call. */
export type AnswerMarker = 'wasm' | 'js';
export const ENGINE_MARKER: AnswerMarker = 'wasm';
export const OWN_MARKER: AnswerMarker = 'js';

/** A generator over the project record and an attempt count, as tt_generate and its twin are. */
export type StoreGenerator = (store: Store, attempts: number) => GenerationResult;

/** The generator runs this many seeded attempts whenever the interface asks. */
export const GENERATION_ATTEMPTS = 24;

/** One engine instance of one context (the main thread or a worker). */
export interface EngineInstance {
  /** Starts loading on the first call; later calls answer the same promise. */
  loadEngine(): Promise<boolean>;
  engineStatus(): EngineStatus;
  /** The message of the failure that made the instance unusable ('' when none). */
  engineFailure(): string;
  /** The parsed answer, or undefined when there is none (no instance, or the call failed). */
  callEngine(operation: EngineOperation, request: string, attempts?: number): unknown;
  /** Whether the ready instance has a function export of this name. */
  hasExport(name: string): boolean;
}
