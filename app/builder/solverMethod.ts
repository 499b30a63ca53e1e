// The builder's choice of method, kept in the page's local storage.

import type { PageStorage } from '../store/pageStorage';

export type SolverMethod = 'new' | 'old';

export const SOLVER_METHOD_KEY = 'zorvan-solver-method';

/** "old" selects the old method; anything else, or storage that cannot be read, the new one. */
export function readSolverMethod(storage: PageStorage | null): SolverMethod {
  try {
    return storage?.getItem(SOLVER_METHOD_KEY) === 'old' ? 'old' : 'new';
  } catch {
    return 'new';
  }
}

/** A storage that refuses the write keeps the choice for this visit only. */
export function writeSolverMethod(storage: PageStorage | null, method: SolverMethod): void {
  try {
    storage?.setItem(SOLVER_METHOD_KEY, method);
  } catch {
    // nothing to do: the page still uses the chosen method
  }
}

/** The `auto` search parameter: true, "true" or 1. */
export function wantsAutoBuild(value: string | null): boolean {
  return value === 'true' || value === '1';
}
