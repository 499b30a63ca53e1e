// How large a transcribed course-program answer, and the starter project made
// from it, may be. A real school's tables stay far inside these bounds; they
// are here so that a misread or absurd number can never make the page do
// unbounded work, nor make more classes, lessons, teachers or rooms than any
// school has.

/** Units of one subject or row in one column (a whole week is about 30 to 35 units). */
export const MAX_UNITS = 99;
/** Teaching weeks in a school year: a junior-high table counts yearly hours. */
const WEEKS_PER_YEAR = 35;
/** Yearly class hours of one junior-high row in one column (a whole year is about 1,015 hours). */
export const MAX_YEARLY_HOURS = WEEKS_PER_YEAR * MAX_UNITS;
/** The highest grade (a six-year secondary school has grades 1 to 6). */
export const MAX_GRADE = 6;
/** Classes of one column (one grade of one department and course). */
export const MAX_CLASSES_PER_COLUMN = 30;

/**
 * The whole pasted answer: its length, its tables, and their columns and rows
 * all together. A large school pastes a few tables per intake (three or four
 * intakes, each with its departments), of some 10 columns and 100 rows each.
 */
export const ANSWER_LIMITS = {
  characters: 2_000_000,
  /** How deeply brackets may nest (a table needs five or six levels). */
  depth: 32,
  tables: 30,
  columns: 120,
  rows: 1_500,
} as const;

/** What one table may carry: its rows (subjects and special rows), notes, and the warnings listed for it. */
export const TABLE_LIMITS = { rows: 300, notes: 100, warnings: 50 } as const;

/**
 * The most a starter project may hold. The largest schools have some 60 to 70
 * classes (a six-year school 6 × 12), about 40 lessons a class, and a teacher
 * for every 16 periods or so; the bounds leave room beyond that, and keep
 * the derivation well inside a keystroke's time.
 */
export const STARTER_LIMITS = {
  classes: 120,
  lessons: 6_000,
  teachers: 600,
  rooms: 600,
} as const;

/** A count as the messages write it: 2,000,000. */
export function countText(n: number): string {
  return n.toLocaleString('en-US');
}
