// Pull-out lessons (取り出し授業): a lesson that takes some students out of
// their classes' lessons. A lesson is one when it lists where its students
// come from, even when that list is empty.

import type { Assignment, StorePulloutSource } from '../store/types';

/** The lesson is a pull-out. */
export function isPullout<T extends Pick<Assignment, 'pulloutSources'>>(
  a: T,
): a is T & { pulloutSources: StorePulloutSource[] } {
  return Array.isArray(a.pulloutSources);
}
