// What an undoable edit remembers: the store's lists before it and those it
// produced. It stays undoable only while the store still holds exactly the
// lists the edit produced; any other change of them forgets it.

/** Some of the store's lists, by name (rooms and assignments; teachers, assignments and timetable). */
export type StoreLists = Readonly<Record<string, readonly unknown[]>>;

export interface EditMemory<L extends StoreLists> {
  before: L;
  /** Null until the store has taken the edit. */
  after: L | null;
  message: string;
}

export function rememberEdit<L extends StoreLists>(before: L, message: string): EditMemory<L> {
  return { before, after: null, message };
}

function sameLists<L extends StoreLists>(a: L, b: L): boolean {
  return Object.keys(a).every((key) => a[key] === b[key]);
}

/** The memory after the store's lists changed: kept, completed, or forgotten. */
export function followEdit<L extends StoreLists>(
  memory: EditMemory<L> | null,
  current: L,
): EditMemory<L> | null {
  if (!memory) return null;
  if (memory.after === null) {
    // The first change after the edit is the edit itself, unless nothing changed at all.
    return sameLists(current, memory.before) ? memory : { ...memory, after: current };
  }
  return sameLists(current, memory.after) ? memory : null;
}

/** The message of an edit that can be undone now, or null. */
export function undoableMessage(memory: EditMemory<StoreLists> | null): string | null {
  return memory?.after ? memory.message : null;
}
