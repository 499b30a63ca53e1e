// Stand-in for the solve pipeline's request and outcome until it is merged.
import type { Store, TimetableCell } from '../store/types';

export interface SolveRequest {
  store: Store;
  mode: 'fresh' | 'keep';
  seed?: number;
  movedWeight?: number;
  weights?: Record<string, number>;
}

export type SolveFailureKind = 'blocked' | 'unavailable' | 'failed' | 'rejected';

export type SolveOutcome =
  | { ok: true; timetable: TimetableCell[]; report: unknown }
  | { ok: false; kind: SolveFailureKind; reason: string; details: string[] };
