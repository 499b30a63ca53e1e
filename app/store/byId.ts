// Records by id. A project read from a file or from storage may repeat an id;
// its first record is the one that counts, for every reader alike, and the
// store's normalisation drops the later ones.

/** Each id's first record. */
export function byId<T extends { id: string }>(list: readonly T[]): Map<string, T> {
  const map = new Map<string, T>();
  for (const item of list) if (!map.has(item.id)) map.set(item.id, item);
  return map;
}

/**
 * The list without the records whose id an earlier record already has.
 * Entries that are not records with a text id are kept as they are, for the
 * pages and the engine to judge.
 */
export function withoutRepeatedIds<T>(list: readonly T[]): T[] {
  const seen = new Set<string>();
  return list.filter((item) => {
    const id = (item as { id?: unknown } | null)?.id;
    if (typeof id !== 'string') return true;
    if (seen.has(id)) return false;
    seen.add(id);
    return true;
  });
}
