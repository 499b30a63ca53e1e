// What the solver worker sends into the solve pipeline and gets back from it,
// and the two engine calls it plugs in.

import type { Store, TimetableCell } from '../store/types';
import type {
  EngineFailure,
  Problem,
  ProblemFromStoreAnswer,
  ProblemFromStoreRequest,
  SolveAnswer,
  Weights,
} from './problem';

export type {
  EngineFailure,
  Problem,
  ProblemFromStoreAnswer,
  ProblemFromStoreRequest,
  SolveAnswer,
  Weights,
} from './problem';

/** "fresh": build from the fixed lessons only; "keep": start from the current timetable. */
export type SolveMode = 'fresh' | 'keep';

export interface SolveRequest {
  /** The project record (its eight persisted keys). */
  store: Store;
  mode: SolveMode;
  /** Default 1. */
  seed?: number;
  /** Weight of a moved lesson in "keep" mode; default 1000. */
  movedWeight?: number;
  /** Weight overrides, merged last. */
  weights?: Partial<Weights>;
}

/** The keys of the score, in the order the report lists them. */
export const SCORE_KEYS = [
  'unplaced',
  'sameDay',
  'classHole',
  'adjacentAvoid',
  'adjacentPrefer',
  'teacherConsecutive',
  'teacherDayBalance',
  'groupDayBalance',
  'edgePeriod',
  'acrossLunch',
  'teacherGap',
  'moved',
] as const;

export type ScoreKey = (typeof SCORE_KEYS)[number];

export interface ScoreLine {
  key: ScoreKey;
  label: string;
  count: number;
  cost: number;
}

export interface PulloutReport {
  /** Number of pull-out rules passed to the solver. */
  rules: number;
  /** Weekly periods of pull-out lessons left unplaced. */
  unplacedPeriods: number;
  reasons: string[];
}

export interface SolveReport {
  mode: SolveMode;
  /** The seed used. */
  seed: number;
  requiredPeriods: number;
  placedPeriods: number;
  unplacedPeriods: number;
  /** One explanation per unplaced session. */
  unplaced: string[];
  /** One text per finding of the solver's precheck. */
  precheck: string[];
  /** The conversion's notes, rewritten for reading. */
  notes: string[];
  scoreTotal: number;
  /** The score lines whose cost is above 0, in `SCORE_KEYS` order. */
  score: ScoreLine[];
  counts: Record<ScoreKey, number>;
  /** Cells present only in the new timetable. */
  changedCells: TimetableCell[];
  /** Cells present only in the store's current timetable. */
  removedCells: TimetableCell[];
  adjacencyRules: { avoid: number; prefer: number };
  /** Present only when pull-out rules were passed to the solver. */
  pullout?: PulloutReport;
}

export interface SolveSuccess {
  ok: true;
  timetable: TimetableCell[];
  report: SolveReport;
}

export type SolveFailureKind = 'blocked' | 'unavailable' | 'failed' | 'rejected';

export interface SolveFailure {
  ok: false;
  kind: SolveFailureKind;
  reason: string;
  details: string[];
}

export type SolveOutcome = SolveSuccess | SolveFailure;

/**
 * The engine as the pipeline uses it. Each call answers the engine's parsed
 * JSON answer, or undefined when the engine gave none (not loaded, trapped,
 * answered something unreadable). The pipeline checks the shape of whatever
 * comes back, so an answer of the wrong shape is handled like a missing one.
 */
export interface SolveEngine {
  /** `tt_problem_from_store` with `{store, useTimetable}`. */
  problemFromStore(request: ProblemFromStoreRequest): ProblemFromStoreAnswer | undefined;
  /** `tt_solve` with the prepared problem. */
  solve(problem: Problem): SolveAnswer | EngineFailure | undefined;
}

/** The engine's two operations as named in the module's exports. */
export type SolveOperation = 'tt_problem_from_store' | 'tt_solve';

/**
 * Builds the engine for the pipeline from a bridge call that takes an export
 * name and the request text and answers the parsed JSON (or nothing).
 */
export function solveEngineFrom(
  call: (operation: SolveOperation, requestText: string) => unknown,
): SolveEngine {
  return {
    problemFromStore: (request) =>
      call('tt_problem_from_store', JSON.stringify(request)) as ProblemFromStoreAnswer | undefined,
    solve: (problem) => call('tt_solve', JSON.stringify(problem)) as SolveAnswer | EngineFailure | undefined,
  };
}

/** The pipeline's entry point, as the worker calls it (`solveRequest` in `./solveRequest`). */
export type SolvePipeline = (request: SolveRequest, engine: SolveEngine) => SolveOutcome;
