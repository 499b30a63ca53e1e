// A solve report for the tests: everything placed, nothing counted, unless given.

import { SCORE_KEYS, type SolveReport } from './types';

export function testReport(
  extra: Partial<SolveReport> = {},
  counts: Partial<SolveReport['counts']> = {},
): SolveReport {
  return {
    mode: 'fresh',
    seed: 1,
    requiredPeriods: 2,
    placedPeriods: 2,
    unplacedPeriods: 0,
    unplaced: [],
    precheck: [],
    notes: [],
    scoreTotal: 0,
    score: [],
    counts: { ...Object.fromEntries(SCORE_KEYS.map((k) => [k, 0])), ...counts } as SolveReport['counts'],
    changedCells: [],
    removedCells: [],
    adjacencyRules: { avoid: 0, prefer: 0 },
    ...extra,
  };
}
