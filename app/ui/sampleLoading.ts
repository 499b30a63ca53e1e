// The sample school and its first timetable, both loaded when first asked
// for: the timetable is generated in the generator worker, which answers as
// the page's own generator would, so the window never waits on it.

import type { GenerationResult, Store } from '../store/types';

export interface SampleWithTimetable {
  sample: Store;
  result: GenerationResult;
}

export async function sampleWithTimetable(): Promise<SampleWithTimetable> {
  const [{ sampleProject }, { runGenerator }] = await Promise.all([
    import('../store/sampleProject'),
    import('../engine/workerClients'),
  ]);
  const sample = sampleProject();
  // The run hands its result to a store action; here the answer is all that is wanted.
  const run = await runGenerator(sample, () => {}).promise;
  if (run.status === 'applied') return { sample, result: run.result };
  // No worker (or it failed): the page's own generator, on this thread.
  const bridge = await import('../engine/bridge');
  await bridge.loadEngine().catch(() => false);
  return { sample, result: bridge.generateForStore(sample) };
}
