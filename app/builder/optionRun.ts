// Option runs: several candidate timetables made one after another on the
// solver worker. The seeds are planned up front; the loop is a small state
// machine fed one answer at a time, so cancel and failures end it cleanly.

import type { SolveAnswer } from '../engine/workerMessages';
import type { SolveFailure, SolveMode, SolveReport } from '../solve/types';
import type { TimetableCell } from '../store/types';
import { sameTimetable, seconds } from './buildTexts';

export type MovementDegree = 'needed' | 'few' | 'some' | 'many';

/** How far a "keep" option may move the current timetable. */
export const MOVEMENT_DEGREES: readonly {
  key: MovementDegree;
  label: string;
  movedWeight: number;
  note: string;
}[] = [
  {
    key: 'needed',
    label: '置くのに要る分だけ',
    movedWeight: 1000,
    note: '残して組み直す（要る分だけ動かす）',
  },
  { key: 'few', label: '少しだけ', movedWeight: 30, note: '残して組み直す（少しだけ動かす）' },
  { key: 'some', label: '中くらい', movedWeight: 8, note: '残して組み直す（中くらい動かす）' },
  { key: 'many', label: '多め', movedWeight: 4, note: '残して組み直す（多めに動かす）' },
];

export const FRESH_NOTE = 'はじめから組む';

export const OPTION_COUNTS = [3, 4, 5] as const;

/** At most this many options are listed. */
export const MAX_OPTIONS = 8;

export interface CandidateOption {
  /** 1, 2, … in order of making. */
  id: number;
  seed: number;
  mode: SolveMode;
  note: string;
  timetable: TimetableCell[];
  report: SolveReport;
  ms: number;
}

export interface RejectedOption {
  seed: number;
  note: string;
  reason: string;
  details: string[];
}

export interface DuplicateOption {
  seed: number;
  note: string;
  /** The id of the option it equals. */
  sameAs: number;
}

export interface OptionList {
  options: CandidateOption[];
  rejected: RejectedOption[];
  duplicates: DuplicateOption[];
  nextId: number;
}

export const EMPTY_OPTION_LIST: OptionList = { options: [], rejected: [], duplicates: [], nextId: 1 };

export interface OptionPlan {
  mode: SolveMode;
  seed: number;
  note: string;
  /** Only for "keep". */
  movedWeight?: number;
}

export interface SeedCounters {
  fresh: number;
  keep: number;
}

/**
 * The plans of one run and the seed counters after it. Fresh seeds continue
 * from the last fresh seed of the page; keep seeds restart at 1 for a new run
 * and continue when one more option is added.
 */
export function planOptionRun(input: {
  mode: SolveMode;
  degree: MovementDegree;
  count: number;
  adding: boolean;
  seeds: SeedCounters;
}): { plans: OptionPlan[]; seeds: SeedCounters } {
  const { mode, count, seeds } = input;
  const base = mode === 'fresh' ? seeds.fresh : input.adding ? seeds.keep : 0;
  const degree = MOVEMENT_DEGREES.find((d) => d.key === input.degree) ?? MOVEMENT_DEGREES[0]!;
  const plans = Array.from({ length: count }, (_, i): OptionPlan => {
    const seed = base + i + 1;
    return mode === 'fresh'
      ? { mode, seed, note: FRESH_NOTE }
      : { mode, seed, note: degree.note, movedWeight: degree.movedWeight };
  });
  return { plans, seeds: { ...seeds, [mode]: base + count } };
}

export type RunStatus = 'running' | 'cancelled' | 'stopped' | 'finished';

export interface OptionRunState {
  plans: readonly OptionPlan[];
  /** Plans answered so far. */
  done: number;
  /** Options added in this run. */
  made: number;
  list: OptionList;
  status: RunStatus;
  /** The failure that stopped the loop ("blocked" or "unavailable"). */
  failure: SolveFailure | null;
}

export function startOptionRun(plans: readonly OptionPlan[], list: OptionList): OptionRunState {
  return { plans, done: 0, made: 0, list, status: plans.length > 0 ? 'running' : 'finished', failure: null };
}

/** The plan to send next, or none when the loop has ended. */
export function nextPlan(state: OptionRunState): OptionPlan | null {
  return state.status === 'running' ? (state.plans[state.done] ?? null) : null;
}

/** One answer taken into the run: a new option, a duplicate, a rejected entry, or the end of the loop. */
export function takeAnswer(state: OptionRunState, answer: SolveAnswer): OptionRunState {
  const plan = nextPlan(state);
  if (!plan) return state;
  if (answer.cancelled) return { ...state, status: 'cancelled' };
  const { outcome } = answer;
  const done = state.done + 1;
  const ended = done >= state.plans.length ? 'finished' : 'running';
  const { list } = state;
  if (!outcome.ok) {
    if (outcome.kind === 'blocked' || outcome.kind === 'unavailable')
      return { ...state, status: 'stopped', failure: outcome };
    const rejected = { seed: plan.seed, note: plan.note, reason: outcome.reason, details: outcome.details };
    return { ...state, done, status: ended, list: { ...list, rejected: [...list.rejected, rejected] } };
  }
  const same = list.options.find((o) => sameTimetable(o.timetable, outcome.timetable));
  if (same) {
    const duplicate = { seed: plan.seed, note: plan.note, sameAs: same.id };
    return { ...state, done, status: ended, list: { ...list, duplicates: [...list.duplicates, duplicate] } };
  }
  const option: CandidateOption = {
    id: list.nextId,
    seed: plan.seed,
    mode: plan.mode,
    note: plan.note,
    timetable: outcome.timetable,
    report: outcome.report,
    ms: answer.ms,
  };
  return {
    ...state,
    done,
    made: state.made + 1,
    status: ended,
    list: { ...list, options: [...list.options, option], nextId: list.nextId + 1 },
  };
}

export interface SolveHandleLike {
  promise: Promise<SolveAnswer>;
  cancel(): void;
}

export interface OptionRunner {
  /** Resolves with the final state once the loop has ended. */
  promise: Promise<OptionRunState>;
  /** Ends the loop at once: the request in flight is cancelled and no other is sent. */
  cancel(): void;
}

/**
 * Runs the plans one after the other through `solve`. `onChange` sees every
 * state: before each request (with the progress) and after each answer.
 */
export function runOptionPlans(
  start: OptionRunState,
  solve: (plan: OptionPlan) => SolveHandleLike,
  onChange: (state: OptionRunState) => void = () => {},
): OptionRunner {
  let cancelled = false;
  let current: SolveHandleLike | null = null;
  const loop = async () => {
    let state = start;
    for (let plan = nextPlan(state); plan; plan = nextPlan(state)) {
      if (cancelled) return { ...state, status: 'cancelled' as const };
      onChange(state);
      current = solve(plan);
      const answer = await current.promise;
      current = null;
      state = takeAnswer(state, cancelled ? { ...answer, cancelled: true } : answer);
      onChange(state);
    }
    return state;
  };
  return {
    promise: loop(),
    cancel: () => {
      cancelled = true;
      current?.cancel();
    },
  };
}

export const OPTIONS_NEED_ENGINE =
  '案をいくつか作るには、新しい組み方の計算（WebAssembly）が要ります。この環境では読み込めませんでした。';

/** The question before a new run replaces the listed options. */
export function replaceOptionsQuestion(listed: number) {
  return {
    title: '案を作り直しますか？',
    body: [`いま並んでいる ${listed} 個の案は消えます。いまの時間割は変わりません。`],
    confirmLabel: '作り直す',
  };
}

export function clearOptionsQuestion(listed: number) {
  return {
    title: '案をすべて消しますか？',
    body: [`並んでいる ${listed} 個の案を消します。いまの時間割は変わりません。`],
    confirmLabel: '案を消す',
  };
}

/**
 * The toast when a run has ended, or null when there is nothing to say: a run
 * stopped by a failure before any option was made leaves the failure panel to
 * speak. Options are spoken of only when some were made.
 */
export function optionRunToast(end: Pick<OptionRunState, 'status' | 'made'>, ms: number): string | null {
  const { status, made } = end;
  if (status === 'cancelled')
    return made > 0
      ? `案を作るのをやめました。できた案 ${made} 個は残っています。`
      : '案を作るのをやめました。';
  if (made > 0)
    return `案を ${made} 個作りました（${seconds(ms)} 秒）。比べの表で見比べて、採る案を選べます。`;
  if (status === 'stopped') return null;
  return `新しい案はできませんでした（${seconds(ms)} 秒）。並べなかった訳は「案を見比べる」にあります。`;
}

/** The busy overlay's title during a run. */
export function optionBusyTitle(progress: { done: number; total: number }): string {
  return `案を作っています（${progress.done + 1} つ目 ／ ${progress.total} つ）`;
}
