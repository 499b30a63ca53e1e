// The store's synchronous generator, without loading the generator at start:
// the engine bridge provides it when its module is first loaded, which every
// page that can ask for a main-thread build (the builder) does before it asks.

import type { GenerateForStore } from '../store/types';

let provided: GenerateForStore | null = null;

export function provideMainThreadGenerator(generate: GenerateForStore): void {
  provided = generate;
}

export const generateOnMainThread: GenerateForStore = (store) => {
  if (!provided)
    throw new Error('The timetable generator was asked for before the engine bridge was loaded.');
  return provided(store);
};
