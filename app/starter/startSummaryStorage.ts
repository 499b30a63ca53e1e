// The summary of the last start from a course program, kept in session
// storage for the builder's start notice until it is closed.

import type { PageStorage } from '../store/pageStorage';

export const START_SUMMARY_KEY = 'zorvan-curriculum-start-summary';

/** The stored texts; anything unreadable gives an empty list. */
export function readStartSummary(storage: PageStorage | null): string[] {
  try {
    const value: unknown = JSON.parse(storage?.getItem(START_SUMMARY_KEY) ?? '[]');
    return Array.isArray(value) ? value.filter((line): line is string => typeof line === 'string') : [];
  } catch {
    return [];
  }
}

/** Keeps the texts; a storage that refuses loses them silently. */
export function writeStartSummary(storage: PageStorage | null, lines: readonly string[]): void {
  try {
    storage?.setItem(START_SUMMARY_KEY, JSON.stringify(lines));
  } catch {
    // the notice is a convenience: nothing to tell
  }
}

export function clearStartSummary(storage: PageStorage | null): void {
  try {
    storage?.removeItem?.(START_SUMMARY_KEY);
  } catch {
    // as above
  }
}
