// The total of a column of a course-program table. The members of an
// elective group (選択の群: a student takes one of them) stand for one choice,
// so a group counts once. Where its members' units differ, what a student
// takes depends on the choice: the total is then a range, from every group's
// smallest member to every group's largest.

/** One value of a column and its elective group ("" outside any group). */
export interface ColumnEntry {
  value: number;
  group: string;
}

/** A total between `min` and `max`; one number when they are equal. */
export interface TotalRange {
  min: number;
  max: number;
}

/** The column's total: values outside a group added up, each group once (its smallest to its largest). */
export function electiveTotal(entries: readonly ColumnEntry[]): TotalRange {
  let outside = 0;
  const groups = new Map<string, TotalRange>();
  for (const { value, group } of entries) {
    if (group === '') {
      outside += value;
      continue;
    }
    const seen = groups.get(group);
    groups.set(
      group,
      seen ? { min: Math.min(seen.min, value), max: Math.max(seen.max, value) } : { min: value, max: value },
    );
  }
  return addedTotals([{ min: outside, max: outside }, ...groups.values()]);
}

/** The sum of several totals. */
export function addedTotals(totals: readonly TotalRange[]): TotalRange {
  return totals.reduce((sum, t) => ({ min: sum.min + t.min, max: sum.max + t.max }), { min: 0, max: 0 });
}

/** The total as one number ("32"), or its range ("32〜33"); `numberText` writes each number. */
export function totalText(total: TotalRange, numberText: (value: number) => string = String): string {
  return sameNumber(total.min, total.max)
    ? numberText(total.min)
    : `${numberText(total.min)}〜${numberText(total.max)}`;
}

/** The value is one the total can be: within its range. */
export function totalAllows(total: TotalRange, value: number): boolean {
  return value > total.min - EPSILON && value < total.max + EPSILON;
}

/** The total is one number. */
export function isSingleTotal(total: TotalRange): boolean {
  return sameNumber(total.min, total.max);
}

const EPSILON = 1e-9;

function sameNumber(a: number, b: number): boolean {
  return Math.abs(a - b) < EPSILON;
}
