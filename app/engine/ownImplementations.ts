// The interface's own twins of the engine's generator and exchange-file
// validator, used when the engine is not ready or gives no usable answer.
// A missing twin leaves the fallback answering that nothing can do the work.

import { parseExchangeFile } from '../exchange/validate';
import type { OwnImplementations } from './createBridge';

export const ownImplementations: OwnImplementations = {
  // Not written yet: until it is, a failed engine means no generation at all.
  generate: null,
  validate: parseExchangeFile,
};
