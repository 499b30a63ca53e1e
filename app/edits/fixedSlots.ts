// Fixed slots stored as commands: the assignments are replaced and the built
// timetable stays (or takes the hand edit that moved lessons at the same time).

import { releaseAllFixed, releaseFixedHits, type FixedHit, type SubjectFixPlan } from '../board/handEdits';
import type { Assignment, TimetableCell } from '../store/types';
import { plainCommand, type EditCommand } from './command';

type FixedLists = { assignments: Assignment[]; timetable: TimetableCell[] };

/** Stores the assignments with their new fixed slots; the page tells what changed. */
export function fixedSlotsCommand(assignments: Assignment[], timetable?: TimetableCell[]): EditCommand {
  return plainCommand({
    type: 'applyAssignmentEdit',
    payload: { assignments, ...(timetable ? { timetable } : {}) },
  });
}

/** Fixes the placed lessons of the subject `name` as `plan` worked out over `before`, after asking. */
export function fixSubjectCommand(before: FixedLists, name: string, plan: SubjectFixPlan): EditCommand {
  return {
    ...fixedSlotsCommand(plan.assignments),
    question: {
      title: `「${name}」のコマを固定しますか？`,
      body: [
        `いま置かれている「${name}」の ${plan.placed} コマのうち、まだ固定していない ${plan.added} コマを固定します。`,
        '固定したコマは、もう一度自動で組んでも動きません。あとから外せます。',
      ],
      confirmLabel: `${plan.added} コマを固定する`,
    },
    basis: before,
    message: `「${name}」の ${plan.added} コマを固定しました。`,
  };
}

/** Releases every fixed slot after asking; `body` says what stays. */
export function releaseAllFixedCommand(assignments: Assignment[], body: string[]): EditCommand {
  return {
    ...fixedSlotsCommand(releaseAllFixed(assignments)),
    question: { title: 'すべての固定を外しますか？', body, confirmLabel: 'すべての固定を外す', danger: true },
    basis: { assignments },
    message: 'すべての固定を外しました。',
  };
}

/**
 * A hand edit that moves fixed lessons: asks, then releases the `hits` and
 * stores the moved `timetable` with them. `hitsText` names the lessons hit.
 */
export function releaseHitsCommand(
  before: FixedLists,
  hits: readonly FixedHit[],
  timetable: TimetableCell[],
  hitsText: string,
): EditCommand {
  return {
    ...fixedSlotsCommand(releaseFixedHits(before.assignments, hits), timetable),
    question: {
      title: '固定のコマを動かしますか？',
      body: [hitsText, 'このまま入れ替えると、そのコマの固定が外れます。固定を残すときは、やめてください。'],
      confirmLabel: '固定を外して入れ替える',
    },
    basis: before,
  };
}
