// The shared solver worker: answers solve requests one after another, each
// with its id, the pipeline's outcome and the milliseconds it took.

import { callEngine, engineFailure, loadEngine } from '../engine/bridge';
import { createSolverWorkerHandler } from '../engine/workerHandlers';
import { solveRequest } from '../solve/solveRequest';
import { solveEngineFrom } from '../solve/types';

const engine = solveEngineFrom(callEngine);

const handleSolverMessage = createSolverWorkerHandler({
  loadEngine,
  engineFailure,
  solveRequest: (request) => solveRequest(request, engine),
  now: () => performance.now(),
});

self.addEventListener('message', (event: MessageEvent) => {
  void handleSolverMessage(event.data).then((reply) => {
    if (reply) self.postMessage(reply);
  });
});
