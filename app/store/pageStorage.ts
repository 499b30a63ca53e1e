// The page's web storage, as every reader and writer of a stored key takes it.

/** Items by key; removing them and walking the keys only where the storage offers it. */
export type PageStorage = Pick<Storage, 'getItem' | 'setItem'> &
  Partial<Pick<Storage, 'removeItem' | 'key' | 'length'>>;

/** The page's local (or session) storage, or null where it cannot be reached. */
export function pageStorage(kind: 'local' | 'session' = 'local'): PageStorage | null {
  try {
    return (kind === 'local' ? globalThis.localStorage : globalThis.sessionStorage) ?? null;
  } catch {
    return null;
  }
}
