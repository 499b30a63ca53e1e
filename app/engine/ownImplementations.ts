// The interface's own twins of the engine's generator and exchange-file
// validator, used when the engine is not ready or gives no usable answer.
// A missing twin leaves the fallback answering that nothing can do the work.

import type { OwnImplementations } from './createBridge';

export const ownImplementations: OwnImplementations = {
  generate: null,
  validate: null,
};
