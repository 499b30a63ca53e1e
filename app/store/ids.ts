export type IdPrefix =
  | 'class'
  | 'subject'
  | 'teacher'
  | 'room'
  | 'assignment'
  | 'cp'
  | 'program'
  | 'group'
  | 'adjacency'
  // course-program documents, their columns and rows
  | 'doc'
  | 'column'
  | 'row'
  // the daily-changes document
  | 'event'
  | 'absence'
  | 'change';

/** A fresh opaque id: prefix, hyphen, random UUID (8 base-36 characters where no UUID source exists). */
export function newId(prefix: IdPrefix): string {
  const uuid = globalThis.crypto?.randomUUID;
  if (typeof uuid === 'function') return `${prefix}-${uuid.call(globalThis.crypto)}`;
  let tail = '';
  while (tail.length < 8) tail += Math.floor(Math.random() * 36).toString(36);
  return `${prefix}-${tail}`;
}
