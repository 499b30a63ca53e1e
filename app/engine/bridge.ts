// This context's engine instance and what is built on it. The main thread and
// each worker import this module separately and so each get their own
// instance; only the main thread warns on the console when loading fails.

import engineUrl from '@engine-wasm/zorvan_core.wasm?url';
import { recordAnswerMarker } from './answerMarker';
import { createEngineBridge } from './createBridge';
import { createEngineInstance, fetchedModuleLoader } from './engineInstance';
import { fallbacks } from './fallbacks';
import { provideMainThreadGenerator } from './mainThreadGenerator';

const onMainThread = typeof document !== 'undefined';

function warnLoadFailure(message: string): void {
  console.warn(
    `The engine (WebAssembly) could not be loaded; the interface's own implementations are used instead. ${message}`,
  );
}

const engine = createEngineInstance(
  fetchedModuleLoader(engineUrl, onMainThread ? warnLoadFailure : undefined),
);
const bridge = createEngineBridge(engine, fallbacks, recordAnswerMarker);

export const { loadEngine, engineStatus, engineFailure, callEngine } = engine;
export const {
  generateWithEngine,
  validateWithEngine,
  generateMarked,
  generateForStore,
  validateExchangeText,
  solverAvailable,
} = bridge;

if (onMainThread) provideMainThreadGenerator(generateForStore);
