// Records by id. A project read from a file or from storage may repeat an id;
// its first record is the one that counts, for every reader alike, and the
// store's normalisation drops the later ones.

/** Each id's first record. */
export function byId<T extends { id: string }>(list: readonly T[]): Map<string, T> {
  const map = new Map<string, T>();
  for (const item of list) if (!map.has(item.id)) map.set(item.id, item);
  return map;
}
