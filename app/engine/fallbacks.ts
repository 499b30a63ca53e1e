// The interface's own twins of the engine's generator and exchange-file
// validator, used when the engine is not ready or gives no usable answer.

import { parseExchangeFile } from '../exchange/validate';
import { generateForStoreOwn } from '../generator/generateTimetable';
import type { Fallbacks } from './createBridge';

export const fallbacks: Fallbacks = {
  generate: generateForStoreOwn,
  validate: parseExchangeFile,
};
