// The option comparison on the builder page: the page state of the options
// (before the board, which shows a preview) and the actions on them (after
// the builder, whose busy state, seeds and result handling they share).

import { useCallback, useLayoutEffect, useMemo, useReducer, useRef, useState, type Dispatch } from 'react';
import { differingCells } from '../../board/boardView';
import {
  clearOptionsQuestion,
  EMPTY_OPTION_LIST,
  optionRunToast,
  OPTIONS_NEED_ENGINE,
  planOptionRun,
  replaceOptionsQuestion,
  runOptionPlans,
  startOptionRun,
  type CandidateOption,
  type OptionRunner,
} from '../../builder/optionRun';
import {
  addRefusal,
  diffTimetable,
  initialOptionSession,
  optionSessionReducer,
  optionsStale,
  runBase,
  type OptionSession,
  type OptionSessionAction,
} from '../../builder/optionSession';
import { loadEngine, solverAvailable } from '../../engine/bridge';
import { requestSolve } from '../../engine/workerClients';
import { platformHasWorkers } from '../../engine/workerMessages';
import type { SolveMode } from '../../solve/types';
import { projectRecord } from '../../store/persistence';
import { buildableRecord } from '../../evaluation/missingRecords';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';
import type { Builder } from './useBuilder';

export interface OptionState {
  session: OptionSession;
  send: Dispatch<OptionSessionAction>;
  /** The set-up changed since the options were made: no preview, no adoption. */
  stale: boolean;
  /** The option shown on the board, while one is previewed and the list is not stale. */
  previewed: CandidateOption | null;
  /** The board cells where the preview differs from the chosen target. */
  diff: Set<string> | undefined;
  /** Counts the previews the user asked for: the banner comes into view and takes the focus on each. */
  previewRequest: number;
  requestPreviewFocus(): void;
}

export function useOptionState(): OptionState {
  const { state } = useTimetableStore();
  const [session, send] = useReducer(optionSessionReducer, initialOptionSession);
  const stale = optionsStale(session.base, state);
  const previewed = stale ? null : (session.list.options.find((o) => o.id === session.preview) ?? null);
  const target = diffTimetable(session, state.timetable);
  const diff = useMemo(
    () => (previewed && target ? differingCells(previewed.timetable, target, state.assignments) : undefined),
    [previewed, target, state.assignments],
  );
  const [previewRequest, setPreviewRequest] = useState(0);
  const requestPreviewFocus = useCallback(() => setPreviewRequest((n) => n + 1), []);
  return { session, send, stale, previewed, diff, previewRequest, requestPreviewFocus };
}

export interface OptionActions {
  /** A new run of the chosen count, or one more option of the last run's kind. */
  make(mode: SolveMode): Promise<void>;
  addOne(): Promise<void>;
  clear(): Promise<void>;
  preview(id: number | null): void;
  adopt(id: number): void;
}

export function useOptionActions(
  options: OptionState,
  builder: Builder,
  clearSelection: () => void,
): OptionActions {
  const { getState } = useTimetableStore();
  const { confirm, notify } = useAppActions();
  const { send } = options;
  // The latest values, for the steps of a run that awaits in between.
  const latest = useRef({ options, builder });
  useLayoutEffect(() => {
    latest.current = { options, builder };
  });
  // Once the page is left, the run's end shows nothing.
  const shown = useCallback(() => latest.current.builder.shown(), []);

  const run = useCallback(
    async (mode: SolveMode, adding: boolean) => {
      const isBusy = () => latest.current.builder.session.busy !== null;
      if (isBusy()) return;
      const listed = latest.current.options.session.list.options.length;
      if (!adding && listed > 0) {
        if (!(await confirm(replaceOptionsQuestion(listed))) || !shown()) return;
      }
      latest.current.builder.sendSession({ type: 'buildRequested' });
      const ready = platformHasWorkers() && (await loadEngine()) && solverAvailable();
      if (!shown()) return;
      if (!ready) {
        latest.current.builder.sendSession({ type: 'errorSet', payload: OPTIONS_NEED_ENGINE });
        return;
      }
      const session = latest.current.options.session;
      const degree = adding && session.base ? session.base.degree : session.degree;
      const { plans, seeds } = planOptionRun({
        mode,
        degree,
        count: adding ? 1 : session.count,
        adding,
        seeds: latest.current.builder.session.seeds,
      });
      const project = getState();
      const store = buildableRecord(projectRecord(project));
      let runner: OptionRunner | null = null;
      const work = { cancel: () => runner?.cancel() };
      if (!latest.current.builder.startWork(work)) return;
      latest.current.builder.sendSession({ type: 'seedUsed', payload: { mode, seed: seeds[mode] } });
      send({
        type: 'runStarted',
        payload: { base: runBase(project, mode, degree), adding, total: plans.length },
      });
      clearSelection();
      const started = Date.now();
      runner = runOptionPlans(
        startOptionRun(plans, adding ? session.list : EMPTY_OPTION_LIST),
        (plan) =>
          requestSolve({
            store,
            mode: plan.mode,
            seed: plan.seed,
            ...(plan.movedWeight !== undefined ? { movedWeight: plan.movedWeight } : {}),
          }),
        (s) =>
          shown() &&
          send({
            type: 'runProgressed',
            payload: { list: s.list, progress: { done: s.done, total: s.plans.length, made: s.made } },
          }),
      );
      const end = await runner.promise;
      // Leaving the page cancelled the run: nothing is left to show it on.
      if (!shown()) return;
      latest.current.builder.endWork(work);
      const ms = Date.now() - started;
      send({ type: 'runEnded', payload: { ms } });
      document.documentElement.dataset.ttSolver = 'v2';
      document.documentElement.dataset.ttOptionsMs = String(ms);
      if (end.failure) latest.current.builder.sendSession({ type: 'failed', payload: end.failure });
      const toast = optionRunToast(end, ms);
      if (toast) notify(toast);
    },
    [confirm, getState, notify, send, clearSelection, shown],
  );

  const clear = useCallback(async () => {
    const listed = latest.current.options.session.list.options.length;
    if (await confirm(clearOptionsQuestion(listed))) send({ type: 'cleared' });
  }, [confirm, send]);

  const preview = useCallback(
    (id: number | null) => {
      if (id !== null && latest.current.options.stale) return;
      send({ type: 'previewed', payload: id });
      clearSelection();
      if (id !== null) latest.current.options.requestPreviewFocus();
    },
    [send, clearSelection],
  );

  const adopt = useCallback(
    (id: number) => {
      const { session, stale } = latest.current.options;
      const option = session.list.options.find((o) => o.id === id);
      if (!option || stale || latest.current.builder.session.busy) return;
      latest.current.builder.applyResult(option.timetable, option.report, option.ms);
      send({ type: 'previewed', payload: null });
    },
    [send],
  );

  return {
    make: (mode) => run(mode, false),
    addOne: async () => {
      const { session } = latest.current.options;
      const busy = latest.current.builder.session.busy !== null;
      if (session.base && addRefusal(session, getState(), busy) === null) await run(session.base.mode, true);
    },
    clear,
    preview,
    adopt,
  };
}
