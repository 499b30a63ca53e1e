// The builder page's own state while it is shown: method, busy state, the
// pending proposal, the failure, the last report, the undo snapshot and the
// seed counters. Changed only through these actions; nothing here is saved.

import type { Assignment, TimetableCell } from '../store/types';
import type { SolveFailure, SolveMode, SolveReport } from '../solve/types';
import { sameTimetable } from './buildTexts';
import type { SolverMethod } from './solverMethod';

export type EngineAvailability = 'unknown' | 'yes' | 'no';

export interface Proposal {
  timetable: TimetableCell[];
  report: SolveReport;
  ms: number;
  /** The timetable and assignments current when it was made. */
  baseTimetable: readonly TimetableCell[];
  baseAssignments: readonly Assignment[];
}

export interface UndoSnapshot {
  before: TimetableCell[];
  after: TimetableCell[];
  warnings: string[];
}

export interface BuilderState {
  method: SolverMethod;
  engine: EngineAvailability;
  /** While a build or an option run goes on: when it started (the overlay counts the time from it). */
  busy: { startedAt: number } | null;
  proposal: Proposal | null;
  failure: SolveFailure | null;
  error: string;
  lastReport: { report: SolveReport; ms: number } | null;
  undo: UndoSnapshot | null;
  seeds: { fresh: number; keep: number };
}

export type BuilderAction =
  | { type: 'setMethod'; payload: SolverMethod }
  | { type: 'engineKnown'; payload: boolean }
  /** A build was asked for: the error, the failure and the proposal are cleared. */
  | { type: 'buildRequested' }
  | { type: 'buildStarted'; payload: { now: number } }
  | { type: 'buildEnded' }
  | { type: 'seedUsed'; payload: { mode: SolveMode; seed: number } }
  | { type: 'proposalMade'; payload: Proposal }
  | { type: 'proposalDropped'; payload: { error: string } }
  | { type: 'failed'; payload: SolveFailure }
  | { type: 'failureClosed' }
  | { type: 'errorSet'; payload: string }
  /** A new-method result was applied; `undo` is null when the timetable was empty. */
  | { type: 'resultApplied'; payload: { report: SolveReport; ms: number; undo: UndoSnapshot | null } }
  /** The old method's result was applied. */
  | { type: 'generated' }
  | { type: 'undoDropped' }
  | { type: 'undone' }
  /** A hand edit: the undo snapshot and the pending proposal no longer apply. */
  | { type: 'editedByHand' }
  | { type: 'timetableCleared' };

export function initialBuilderState(method: SolverMethod): BuilderState {
  return {
    method,
    engine: 'unknown',
    busy: null,
    proposal: null,
    failure: null,
    error: '',
    lastReport: null,
    undo: null,
    seeds: { fresh: 0, keep: 0 },
  };
}

export function builderReducer(state: BuilderState, action: BuilderAction): BuilderState {
  switch (action.type) {
    case 'setMethod':
      return { ...state, method: action.payload };
    case 'engineKnown':
      return { ...state, engine: action.payload ? 'yes' : 'no' };
    case 'buildRequested':
      return { ...state, error: '', failure: null, proposal: null };
    case 'buildStarted':
      return {
        ...state,
        busy: { startedAt: action.payload.now },
        error: '',
        failure: null,
        proposal: null,
      };
    case 'buildEnded':
      return { ...state, busy: null };
    case 'seedUsed':
      return { ...state, seeds: { ...state.seeds, [action.payload.mode]: action.payload.seed } };
    case 'proposalMade':
      return { ...state, proposal: action.payload };
    case 'proposalDropped':
      return { ...state, proposal: null, error: action.payload.error };
    case 'failed':
      return { ...state, failure: action.payload };
    case 'failureClosed':
      return { ...state, failure: null };
    case 'errorSet':
      return { ...state, error: action.payload };
    case 'resultApplied':
      return {
        ...state,
        undo: action.payload.undo,
        lastReport: { report: action.payload.report, ms: action.payload.ms },
        proposal: null,
        failure: null,
      };
    case 'generated':
      return { ...state, lastReport: null, undo: null };
    case 'undoDropped':
      return { ...state, undo: null };
    case 'undone':
      return { ...state, undo: null, lastReport: null };
    case 'editedByHand':
      return state.undo || state.proposal ? { ...state, undo: null, proposal: null } : state;
    case 'timetableCleared':
      return { ...state, undo: null, proposal: null, lastReport: null };
    default:
      return state;
  }
}

/** The seed of the next run: 1 for "keep", else one more than the last fresh seed. */
export function nextSeed(state: Pick<BuilderState, 'seeds'>, mode: SolveMode): number {
  return mode === 'keep' ? 1 : state.seeds.fresh + 1;
}

export const PROPOSAL_OUTDATED =
  '案を作ったあとで、時間割か授業割り当てが変わったので、この案は採れません。もう一度、組み直してください。';

/** A proposal may be adopted only while the timetable and the assignments are those it was made from. */
export function proposalStillApplies(
  proposal: Proposal,
  timetable: readonly TimetableCell[],
  assignments: readonly Assignment[],
): boolean {
  return proposal.baseTimetable === timetable && proposal.baseAssignments === assignments;
}

/** The snapshot kept when a result replaces a timetable; none for an empty one. */
export function undoSnapshotFor(
  current: readonly TimetableCell[],
  result: TimetableCell[],
  warnings: readonly string[],
): UndoSnapshot | null {
  return current.length > 0 ? { before: [...current], after: result, warnings: [...warnings] } : null;
}

/** Undo applies only while the timetable is still the adopted one. */
export function canUndo(snapshot: UndoSnapshot, timetable: readonly TimetableCell[]): boolean {
  return sameTimetable(snapshot.after, timetable);
}

export const UNDO_REFUSED = '組んだあとで時間割を直してあるので、戻しませんでした。';
export const UNDONE = '組む前の時間割に戻しました。';
