// Classes as a school lists them: by grade, then class number.

import type { SchoolClass } from '../store/types';

/** By grade, then class number. */
export function sortedClasses<T extends Pick<SchoolClass, 'grade' | 'classNum'>>(classes: readonly T[]): T[] {
  return [...classes].sort((a, b) => a.grade - b.grade || a.classNum - b.classNum);
}
