// A lesson's weekly count as the checks read a stored record: whole periods,
// none when the stored value is not a positive number.

import type { Assignment } from '../store/types';

/** The whole weekly periods of a lesson; 0 when it has none. */
export function weeklyCount(a: Pick<Assignment, 'weeklyPeriods'>): number {
  return typeof a.weeklyPeriods === 'number' && a.weeklyPeriods > 0 ? Math.floor(a.weeklyPeriods) : 0;
}
