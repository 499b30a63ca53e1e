// The summary of the last start from a course program, kept in session
// storage for the builder's start notice until it is closed.

export const START_SUMMARY_KEY = 'zorvan-curriculum-start-summary';

export interface SummaryStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

/** The session storage of the page, or null where it cannot be reached. */
export function sessionStore(): SummaryStorage | null {
  try {
    return globalThis.sessionStorage ?? null;
  } catch {
    return null;
  }
}

/** The stored texts; anything unreadable gives an empty list. */
export function readStartSummary(storage: SummaryStorage | null): string[] {
  try {
    const value: unknown = JSON.parse(storage?.getItem(START_SUMMARY_KEY) ?? '[]');
    return Array.isArray(value) ? value.filter((line): line is string => typeof line === 'string') : [];
  } catch {
    return [];
  }
}

/** Keeps the texts; a storage that refuses loses them silently. */
export function writeStartSummary(storage: SummaryStorage | null, lines: readonly string[]): void {
  try {
    storage?.setItem(START_SUMMARY_KEY, JSON.stringify(lines));
  } catch {
    // the notice is a convenience: nothing to tell
  }
}

export function clearStartSummary(storage: SummaryStorage | null): void {
  try {
    storage?.removeItem(START_SUMMARY_KEY);
  } catch {
    // as above
  }
}
