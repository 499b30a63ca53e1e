// One solve request, from the project to an outcome: check the linked groups,
// let the engine convert the project, complete the problem, solve it, turn the
// placements into timetable cells, check them again and report. Nothing in the
// project changes here; the page decides whether to adopt the result.

import { indexProject } from '../evaluation/project';
import { isObject } from '../store/values';
import { acceptanceIssues } from './acceptance';
import { placementsToCells } from './cells';
import { eventsById } from './labels';
import { LINK_GROUP_BLOCKED_REASON, linkGroupIssues, linkGroupIssueText } from './linkGroups';
import { rewriteNotes } from './notes';
import { prepareProblem } from './prepare';
import type { SolveAnswer } from './problem';
import {
  cellsOnlyIn,
  precheckText,
  pulloutReport,
  scoreCounts,
  scoreLines,
  unplacedText,
  type ReportContext,
} from './report';
import type { SolveEngine, SolveFailure, SolveFailureKind, SolveOutcome, SolveRequest } from './types';

export const UNAVAILABLE_REASON = '新しい組み方の計算（WebAssembly）を使えませんでした。';
export const SOLVE_FAILED_REASON = '計算に失敗しました。';
export const FATAL_PRECHECK_REASON =
  '組む前の検査で、探しても直らない矛盾が見つかりました。直してから、もう一度組んでください。';
export const UNREADABLE_PROBLEM_REASON = '問題を読めませんでした。';
/** Rejection details are cut to this many entries. */
export const MAX_REJECTION_DETAILS = 20;

export function rejectionReason(count: number): string {
  return `組んだ結果を検査したところ、決まりに合わない所が ${count} 件あったので、採りませんでした。いまの時間割は変えていません。`;
}

function failure(kind: SolveFailureKind, reason: string, details: string[] = []): SolveFailure {
  return { ok: false, kind, reason, details };
}

const list = <T>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);

export function solveRequest(request: SolveRequest, engine: SolveEngine): SolveOutcome {
  const { store } = request;
  const index = indexProject(store);

  // 1. Linked groups.
  const issues = linkGroupIssues(store.assignments);
  if (issues.length) {
    return failure(
      'blocked',
      LINK_GROUP_BLOCKED_REASON,
      issues.map((issue) => linkGroupIssueText(index, issue)),
    );
  }

  // 2. Problem.
  const prepared = prepareProblem(request, engine);
  if (!prepared) return failure('unavailable', UNAVAILABLE_REASON);
  const { problem } = prepared;
  const ctx: ReportContext = { index, events: eventsById(problem.events) };

  // 3. Notes.
  const notes = rewriteNotes(
    index,
    list<string>(problem.notes).filter((n) => typeof n === 'string'),
  );

  // 4. Solve.
  const answer = engine.solve(problem);
  if (!isObject(answer) || typeof answer.ok !== 'boolean') return failure('failed', SOLVE_FAILED_REASON);
  if (!answer.ok) {
    const fatal = list<SolveAnswer['precheck'][number]>(answer.precheck).filter(
      (i) => isObject(i) && i.fatal === true,
    );
    if (fatal.length) {
      return failure('blocked', FATAL_PRECHECK_REASON, [...fatal.map((i) => precheckText(ctx, i)), ...notes]);
    }
    return failure(
      'failed',
      UNREADABLE_PROBLEM_REASON,
      list<string>((answer as { errors?: unknown }).errors),
    );
  }
  const solved = answer as SolveAnswer;

  // 5. Cells.
  const cells = placementsToCells(problem, list(solved.placements)).filter((c) =>
    index.assignments.has(c.assignmentId),
  );

  // 6. Acceptance check.
  const unplaced = list<SolveAnswer['unplaced'][number]>(solved.unplaced);
  const acceptance = acceptanceIssues({ store, problem, unplaced, cells });
  const rejections = [
    ...list<SolveAnswer['violations'][number]>(solved.violations)
      .filter((v) => !(acceptance.pulloutBreaches > 0 && v.kind === 'pulloutUncovered'))
      .map((v) => v.message),
    ...acceptance.messages,
  ];
  if (rejections.length) {
    return failure(
      'rejected',
      rejectionReason(rejections.length),
      rejections.slice(0, MAX_REJECTION_DETAILS),
    );
  }

  // 7. Success.
  const requiredPeriods = store.assignments.reduce((sum, a) => sum + Math.max(0, a.weeklyPeriods), 0);
  const score = isObject(solved.score) ? solved.score : undefined;
  return {
    ok: true,
    timetable: cells,
    report: {
      mode: request.mode,
      seed: prepared.seed,
      requiredPeriods,
      placedPeriods: cells.length,
      unplacedPeriods: requiredPeriods - cells.length,
      unplaced: unplaced.map((u) => unplacedText(ctx, u)),
      precheck: list<SolveAnswer['precheck'][number]>(solved.precheck).map((i) => precheckText(ctx, i)),
      notes,
      scoreTotal: typeof score?.total === 'number' ? score.total : 0,
      score: scoreLines(score),
      counts: scoreCounts(score),
      changedCells: cellsOnlyIn(cells, store.timetable),
      removedCells: cellsOnlyIn(store.timetable, cells),
      adjacencyRules: {
        avoid: prepared.adjacencyRules.filter((r) => r.kind === 'avoid').length,
        prefer: prepared.adjacencyRules.filter((r) => r.kind === 'prefer').length,
      },
      ...(prepared.pulloutRules.length
        ? { pullout: pulloutReport(store, problem.days, cells, prepared.pulloutRules.length) }
        : {}),
    },
  };
}
