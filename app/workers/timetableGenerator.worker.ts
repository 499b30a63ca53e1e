// The generator worker: one "generate" message, one answer.

import { generateMarked, loadEngine } from '../engine/bridge';
import { handleGeneratorMessage } from '../engine/workerHandlers';

self.addEventListener('message', (event: MessageEvent) => {
  void handleGeneratorMessage(event.data, { loadEngine, generateMarked }).then((reply) => {
    if (reply) self.postMessage(reply);
  });
});
