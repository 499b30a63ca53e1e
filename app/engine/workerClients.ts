// The main thread's clients of the two workers, started from their modules.

import { recordAnswerMarker } from './answerMarker';
import { createGeneratorClient } from './generatorClient';
import { createSolverClient } from './solverClient';
import { platformHasWorkers } from './workerMessages';

export const { runGenerator } = createGeneratorClient({
  canUseWorkers: platformHasWorkers,
  createWorker: () =>
    new Worker(new URL('../workers/timetableGenerator.worker.ts', import.meta.url), { type: 'module' }),
  recordMarker: recordAnswerMarker,
});

export const { requestSolve } = createSolverClient({
  canUseWorkers: platformHasWorkers,
  createWorker: () =>
    new Worker(new URL('../workers/storeSolver.worker.ts', import.meta.url), { type: 'module' }),
});
