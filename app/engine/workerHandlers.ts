// What the two workers do with a message, apart from the worker globals so
// that it can be tested with a fake engine.

import type { Store } from '../store/types';
import { isObject } from '../store/values';
import type { MarkedGeneration } from './createBridge';
import { errorMessage } from './engineInstance';
import type { SolveOutcome, SolveRequest } from '../solve/types';
import { failureOutcome, type GeneratorReply, type SolverReplyMessage } from './workerMessages';

export const GENERATOR_UNKNOWN_ERROR_MESSAGE = '時間割生成中に不明なエラーが発生しました。';
export const WASM_NOT_LOADED_MESSAGE = '計算に使う WebAssembly を読み込めませんでした。';
export const SOLVE_STOPPED_MESSAGE = '計算の途中で止まりました。';

export interface GeneratorWorkerDeps {
  loadEngine(): Promise<boolean>;
  generateMarked(store: Store): MarkedGeneration;
}

/** Answers one "generate" message; other messages get no answer. */
export async function handleGeneratorMessage(
  message: unknown,
  deps: GeneratorWorkerDeps,
): Promise<GeneratorReply | undefined> {
  if (!isObject(message) || message.type !== 'generate') return undefined;
  try {
    await deps.loadEngine();
    const { result, core } = deps.generateMarked(message.payload as Store);
    return { type: 'result', payload: result, core };
  } catch (error) {
    return { type: 'error', payload: { message: errorMessage(error) || GENERATOR_UNKNOWN_ERROR_MESSAGE } };
  }
}

export interface SolverWorkerDeps {
  loadEngine(): Promise<boolean>;
  engineFailure(): string;
  solveRequest(request: SolveRequest): SolveOutcome;
  /** Milliseconds from a monotonic clock. */
  now(): number;
}

/**
 * Answers solve messages strictly one after another, in the order they came,
 * whatever the loading of the engine does in between.
 */
export function createSolverWorkerHandler(deps: SolverWorkerDeps) {
  let queue: Promise<unknown> = Promise.resolve();

  async function answer(id: number, request: SolveRequest): Promise<SolverReplyMessage> {
    const ready = await deps.loadEngine().catch(() => false);
    const start = deps.now();
    let outcome: SolveOutcome;
    if (!ready) {
      outcome = failureOutcome('unavailable', deps.engineFailure() || WASM_NOT_LOADED_MESSAGE);
    } else {
      try {
        outcome = deps.solveRequest(request);
      } catch (error) {
        outcome = failureOutcome('failed', errorMessage(error) || SOLVE_STOPPED_MESSAGE);
      }
    }
    return { id, outcome, ms: Math.round(deps.now() - start) };
  }

  /** The reply to post, or undefined for a message that is not a solve request. */
  return function handleSolverMessage(message: unknown): Promise<SolverReplyMessage | undefined> {
    if (!isObject(message) || typeof message.id !== 'number') return Promise.resolve(undefined);
    const reply = queue.then(() => answer(message.id as number, message.request as SolveRequest));
    queue = reply.catch(() => undefined);
    return reply;
  };
}
