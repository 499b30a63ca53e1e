// Run patterns set by a rule: the pattern of each mode for a weekly count,
// explicit patterns per weekly count, and the same-day setting.

import { patternKey } from '../runPatterns';
import type { Assignment } from '../../store/types';
import { withSessionLengths } from '../../store/normalize';
import {
  replaceAssignment,
  type Draft,
  type FourAs,
  type SameDayMode,
  type SessionMode,
  type SubjectRule,
} from './types';

/** Runs of `size` taken from `weekly` until it is used up, the last one shorter. */
function chunks(weekly: number, size: number): number[] {
  const out: number[] = [];
  for (let left = weekly; left > 0; left -= size) out.push(Math.min(size, left));
  return out;
}

/** The pattern of a mode for `weekly` periods when the longest day has `longest` periods. */
export function modePattern(
  mode: Exclude<SessionMode, 'keep'>,
  weekly: number,
  longest: number,
  fourAs: FourAs = '2+2',
): number[] {
  const w = Math.max(0, Math.floor(weekly));
  if (w === 0) return [];
  if (mode === 'single' || longest <= 1) return chunks(w, 1);
  if (mode === 'all') return chunks(w, longest);
  if (mode === 'one2') return w >= 2 ? [2, ...chunks(w - 2, 1)] : [1];
  if (mode === 'prefer2' || longest === 2) return chunks(w, 2);
  if (w % 3 !== 1 || w === 1) return chunks(w, 3);
  if (w === 4 && fourAs === '3+1') return [3, 1];
  return [...chunks(w - 4, 3), 2, 2];
}

/** Every piece a whole number from 1 to the longest day, summing to the weekly count. */
export function validPattern(pattern: readonly number[], weekly: number, longest: number): boolean {
  return (
    pattern.every((n) => Number.isInteger(n) && n >= 1 && n <= longest) &&
    pattern.reduce((sum, n) => sum + n, 0) === weekly
  );
}

export function setPatterns(draft: Draft, memberIds: readonly string[], rule: SubjectRule): void {
  const longest = draft.context.maxPeriods;
  const byWeekly = rule.sessionsByWeekly;
  const mode = rule.sessions ?? 'keep';
  if (!byWeekly && mode === 'keep') return;
  for (const id of memberIds) {
    const a = draft.assignments.find((x) => x.id === id);
    if (!a) continue;
    let pattern: readonly number[] | undefined;
    if (byWeekly) {
      pattern = byWeekly[a.weeklyPeriods];
      if (!pattern) continue;
      if (!validPattern(pattern, a.weeklyPeriods, longest)) {
        const note = `回の切り方「${patternKey(pattern)}」は、週${a.weeklyPeriods}コマの授業に合わないので、当てません。`;
        if (!draft.notes.includes(note)) draft.notes.push(note);
        continue;
      }
    } else if (mode !== 'keep') {
      pattern = modePattern(mode, a.weeklyPeriods, longest, rule.fourAs);
    }
    if (pattern) replaceAssignment(draft, withSessionLengths(a, pattern));
  }
}

export function setSameDay(draft: Draft, memberIds: readonly string[], mode: SameDayMode | undefined): void {
  if (!mode || mode === 'keep') return;
  for (const id of memberIds) {
    const a = draft.assignments.find((x) => x.id === id);
    if (!a) continue;
    const next: Assignment = { ...a };
    if (mode === 'allow') {
      next.allowSameDay = true;
      next.avoidSameDay = false;
    } else {
      delete next.allowSameDay;
      next.avoidSameDay = a.weeklyPeriods >= 2;
    }
    replaceAssignment(draft, next);
  }
}
