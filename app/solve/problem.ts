// The solver's problem record as JSON ("timetable-problem", version 1), and the
// answers of the two engine operations the solve pipeline calls.

export interface ProblemDay {
  id: string;
  periods: number;
}

export interface ProblemSlot {
  day: string;
  period: number;
}

export type ResourceKind = 'teacher' | 'class' | 'room';

export interface ProblemResource {
  id: string;
  kind: ResourceKind;
  group?: string;
  unavailable: ProblemSlot[];
}

export interface ProblemEvent {
  id: string;
  label?: string;
  subject?: string;
  resources: string[];
  sessions: number[];
  allowSameDay: boolean;
  /** The project assignments merged into this event. */
  members?: string[];
}

export interface Placement {
  eventId: string;
  session: number;
  day: string;
  period: number;
  fixed: boolean;
}

export interface AdjacencyRule {
  kind: 'avoid' | 'prefer';
  first: string[];
  second: string[];
  ordered: boolean;
}

export interface PulloutSource {
  resource: string;
  allowed: string[];
}

export interface Pullout {
  event: string;
  sources: PulloutSource[];
}

export interface Weights {
  unplaced: number;
  sameDay: number;
  classHole: number;
  teacherDayBalance: number;
  teacherConsecutive: number;
  teacherGap: number;
  groupDayBalance: number;
  edgePeriod: number;
  acrossLunch: number;
  moved: number;
  adjacentAvoid?: number;
  adjacentPrefer?: number;
}

export interface Options {
  seed: number;
  constructSteps: number;
  improveSteps: number;
  historyLength: number;
  keepPlacements: boolean;
  movableEvents?: string[];
  maxConsecutive: number;
  lunchAfter?: number;
  balanceGroups?: string[];
  adjacency?: AdjacencyRule[];
  pullouts?: Pullout[];
  weights: Weights;
}

export interface Problem {
  format: string;
  version: number;
  name: string;
  days: ProblemDay[];
  resources: ProblemResource[];
  events: ProblemEvent[];
  placements: Placement[];
  options: Options;
  notes?: string[];
}

/** What an engine operation answers when it cannot read its request or fails as a whole. */
export interface EngineFailure {
  ok: false;
  error?: string;
  errors?: string[];
}

/** `tt_problem_from_store`: the problem (no `ok` key), or a failure. */
export type ProblemFromStoreAnswer = Problem | EngineFailure;

export interface ProblemFromStoreRequest {
  store: unknown;
  useTimetable: boolean;
}

/** One finding of the solver's precheck. */
export interface PrecheckIssue {
  kind: string;
  fatal: boolean;
  eventId?: string;
  session?: number;
  resourceId?: string;
  need?: number;
  have?: number;
  day?: string;
  period?: number;
  message: string;
}

/** One finding of the solver's placement check. */
export interface Violation {
  kind: string;
  eventId: string;
  session: number;
  resourceId?: string;
  day?: string;
  period?: number;
  message: string;
}

export interface ResourceRoom {
  resourceId: string;
  free: number;
}

/** A session the solver could not place. */
export interface Unplaced {
  eventId: string;
  session: number;
  length: number;
  staticStarts: number;
  reason: string;
  tightest: ResourceRoom[];
  message: string;
}

export interface ScoreItem {
  count: number;
  weight: number;
  cost: number;
}

export interface GroupLoad {
  group: string;
  loads: number[];
  excess: number;
}

export interface ScoreReport {
  total: number;
  items: Partial<Record<string, ScoreItem>>;
  groups: GroupLoad[];
}

/** `tt_solve`: the answer of a solve run. */
export interface SolveAnswer {
  ok: boolean;
  errors?: string[];
  precheck: PrecheckIssue[];
  placements: Placement[];
  unplaced: Unplaced[];
  requiredPeriods: number;
  placedPeriods: number;
  unplacedPeriods: number;
  score?: ScoreReport;
  violations: Violation[];
  stats?: unknown;
}
