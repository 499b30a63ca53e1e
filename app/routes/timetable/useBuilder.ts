// The builder's actions: building with either method, the busy state and
// cancel, the proposal and its adoption, undo, emptying the timetable and the
// method setting. The page renders what this keeps in `session`.

import { startTransition, useCallback, useEffect, useLayoutEffect, useReducer, useRef } from 'react';
import {
  builderReducer,
  canUndo,
  initialBuilderState,
  nextSeed,
  PROPOSAL_OUTDATED,
  proposalStillApplies,
  UNDO_REFUSED,
  UNDONE,
  undoSnapshotFor,
  type BuilderAction,
  type BuilderState,
} from '../../builder/builderSession';
import { fixedFigures, newMethodToast, oldMethodToast } from '../../builder/buildTexts';
import { readSolverMethod, writeSolverMethod, type SolverMethod } from '../../builder/solverMethod';
import { loadEngine, solverAvailable } from '../../engine/bridge';
import { runGenerator, requestSolve } from '../../engine/workerClients';
import { platformHasWorkers } from '../../engine/workerMessages';
import type { SolveMode, SolveReport } from '../../solve/types';
import { pageStorage } from '../../store/pageStorage';
import { projectRecord } from '../../store/persistence';
import { buildableRecord } from '../../evaluation/missingRecords';
import type { TimetableCell } from '../../store/types';
import { useTimetableStore } from '../../ui/TimetableStoreProvider';
import { useAppActions } from '../../ui/appActions';

/** How often a running build looks whether the address has left the page, in ms. */
const LEAVE_CHECK_MS = 100;

export const NEW_METHOD_FELL_BACK = '新しい組み方の計算を使えなかったので、いままでの組み方で組みます。';

/** Diagnostics on the document root: which method ran last. */
function markSolver(value: 'v1' | 'v2'): void {
  document.documentElement.dataset.ttSolver = value;
}

export interface Builder {
  session: BuilderState;
  build(mode: SolveMode): Promise<void>;
  cancel(): void;
  adopt(): void;
  dropProposal(): void;
  undo(): void;
  clearTimetable(): Promise<void>;
  setMethod(method: SolverMethod): void;
  closeFailure(): void;
  editedByHand(): void;
  // For the option runs, which share the busy state, the seeds and the result handling.
  /** Applies a new-method result to the project, with undo, as adopting a proposal does. */
  applyResult(timetable: TimetableCell[], report: SolveReport, ms: number): void;
  sendSession(action: BuilderAction): void;
  /** Enters the busy state for `work`; false while busy. Cancel and leaving the page cancel it. */
  startWork(work: { cancel(): void }): boolean;
  /** Leaves the busy state that `work` entered (nothing when it was cancelled already). */
  endWork(work: { cancel(): void }): void;
  /** False once the page is left (or being left): work that ends then shows nothing. */
  shown(): boolean;
}

export function useBuilder(onSelectionCleared: () => void): Builder {
  const { dispatch, getState } = useTimetableStore();
  const { confirm, notify } = useAppActions();
  const [session, send] = useReducer(builderReducer, undefined, () =>
    initialBuilderState(readSolverMethod(pageStorage())),
  );
  // The session as last rendered, for flows that go on after an await.
  const sessionRef = useRef(session);
  useLayoutEffect(() => {
    sessionRef.current = session;
  });
  const running = useRef<{ cancel(): void } | null>(null);
  const mounted = useRef(true);

  /** The page is gone, or going: the running work ends and nothing more is shown. */
  const leave = useCallback(() => {
    mounted.current = false;
    running.current?.cancel();
    running.current = null;
  }, []);

  useEffect(() => {
    mounted.current = true;
    let live = true;
    void loadEngine().then(() => live && send({ type: 'engineKnown', payload: solverAvailable() }));
    return () => {
      live = false;
      leave();
    };
  }, [leave]);

  // A link or Back changes the address at once, but the page is only removed
  // once the next page is drawn, which a large school can hold back for
  // seconds: the work ends as soon as the address is another page's.
  const busy = session.busy !== null;
  useEffect(() => {
    if (!busy) return;
    const path = window.location.pathname;
    const check = () => {
      if (window.location.pathname !== path) leave();
    };
    const timer = setInterval(check, LEAVE_CHECK_MS);
    window.addEventListener('popstate', check);
    return () => {
      clearInterval(timer);
      window.removeEventListener('popstate', check);
    };
  }, [busy, leave]);

  const applyResult = useCallback(
    (timetable: TimetableCell[], report: SolveReport, ms: number) => {
      const current = getState();
      const undo = undoSnapshotFor(current.timetable, timetable, current.generationWarnings);
      dispatch({ type: 'applyGeneratedResult', payload: { timetable, warnings: report.unplaced } });
      send({ type: 'resultApplied', payload: { report, ms, undo } });
      onSelectionCleared();
      notify(
        newMethodToast(
          timetable.length,
          report.unplacedPeriods,
          fixedFigures(current.assignments, timetable),
        ),
      );
    },
    [dispatch, getState, notify, onSelectionCleared],
  );

  /** The new method; answers true when the old method should run instead. */
  const buildNew = useCallback(
    async (mode: SolveMode): Promise<boolean> => {
      const seed = nextSeed(sessionRef.current, mode);
      if (mode === 'fresh') send({ type: 'seedUsed', payload: { mode, seed } });
      const base = getState();
      send({ type: 'buildStarted', payload: { now: Date.now() } });
      const handle = requestSolve({
        store: buildableRecord(projectRecord(base)),
        mode,
        seed,
        ...(mode === 'keep' ? { movedWeight: 1000 } : {}),
      });
      running.current = { cancel: handle.cancel };
      const answer = await handle.promise;
      running.current = null;
      if (!mounted.current) return false;
      send({ type: 'buildEnded' });
      markSolver('v2');
      if (answer.cancelled) return false;
      const { outcome } = answer;
      if (outcome.ok) {
        if (getState().timetable.length === 0) applyResult(outcome.timetable, outcome.report, answer.ms);
        else
          send({
            type: 'proposalMade',
            payload: {
              timetable: outcome.timetable,
              report: outcome.report,
              ms: answer.ms,
              baseTimetable: base.timetable,
              baseAssignments: base.assignments,
            },
          });
        return false;
      }
      if (outcome.kind === 'unavailable') {
        notify(NEW_METHOD_FELL_BACK);
        send({ type: 'engineKnown', payload: false });
        return true;
      }
      send({ type: 'failed', payload: outcome });
      return false;
    },
    [applyResult, getState, notify],
  );

  const buildOld = useCallback(async () => {
    const current = getState();
    if (current.timetable.length > 0) {
      const fixed = fixedFigures(current.assignments, []).count;
      const confirmed = await confirm({
        title: '時間割を組み直しますか？',
        body: [
          'いまの時間割は、新しく組んだ結果に置き換わります。手で入れ替えた所も組み直されます。',
          ...(fixed > 0 ? [`固定してある ${fixed} コマは、決めた場所から動かしません。`] : []),
        ],
        confirmLabel: '組み直す',
      });
      if (!confirmed || !mounted.current) return;
    }
    markSolver('v1');
    if (!platformHasWorkers()) {
      dispatch({ type: 'generateTimetable' });
      return;
    }
    send({ type: 'buildStarted', payload: { now: Date.now() } });
    const handle = runGenerator(buildableRecord(projectRecord(getState())), dispatch);
    running.current = { cancel: handle.stop };
    const run = await handle.promise;
    running.current = null;
    if (!mounted.current) return;
    send({ type: 'buildEnded' });
    if (run.status === 'applied') {
      send({ type: 'generated' });
      onSelectionCleared();
      notify(
        oldMethodToast(
          run.result.timetable.length,
          fixedFigures(getState().assignments, run.result.timetable),
        ),
      );
    } else if (run.status === 'error') {
      send({ type: 'errorSet', payload: run.message });
    }
  }, [confirm, dispatch, getState, notify, onSelectionCleared]);

  const build = useCallback(
    async (mode: SolveMode) => {
      if (sessionRef.current.busy || running.current) return;
      send({ type: 'buildRequested' });
      if (sessionRef.current.method === 'new' && platformHasWorkers()) {
        await loadEngine();
        const available = solverAvailable();
        send({ type: 'engineKnown', payload: available });
        if (available && !(await buildNew(mode))) return;
      }
      if (mounted.current) await buildOld();
    },
    [buildNew, buildOld],
  );

  const cancel = useCallback(() => {
    running.current?.cancel();
    running.current = null;
    send({ type: 'buildEnded' });
  }, []);

  const adopt = useCallback(() => {
    const proposal = sessionRef.current.proposal;
    if (!proposal || sessionRef.current.busy) return;
    const current = getState();
    if (!proposalStillApplies(proposal, current.timetable, current.assignments)) {
      send({ type: 'proposalDropped', payload: { error: PROPOSAL_OUTDATED } });
      return;
    }
    // A whole new timetable: drawn as a transition, so the window keeps answering while the board renews.
    startTransition(() => applyResult(proposal.timetable, proposal.report, proposal.ms));
  }, [applyResult, getState]);

  const undo = useCallback(() => {
    const snapshot = sessionRef.current.undo;
    if (!snapshot) return;
    if (!canUndo(snapshot, getState().timetable)) {
      send({ type: 'undoDropped' });
      notify(UNDO_REFUSED);
      return;
    }
    dispatch({
      type: 'applyGeneratedResult',
      payload: { timetable: snapshot.before, warnings: snapshot.warnings },
    });
    send({ type: 'undone' });
    onSelectionCleared();
    notify(UNDONE);
  }, [dispatch, getState, notify, onSelectionCleared]);

  const clearTimetable = useCallback(async () => {
    const confirmed = await confirm({
      title: '時間割を空にしますか？',
      body: [
        '置いてあるコマをすべて外します。準備で入れた内容（学級・教員・授業割り当てなど）は消えません。',
      ],
      confirmLabel: '空にする',
      danger: true,
    });
    if (!confirmed) return;
    dispatch({ type: 'setTimetable', payload: [] });
    send({ type: 'timetableCleared' });
    onSelectionCleared();
    notify('時間割を空にしました。');
  }, [confirm, dispatch, notify, onSelectionCleared]);

  const setMethod = useCallback((method: SolverMethod) => {
    writeSolverMethod(pageStorage(), method);
    send({ type: 'setMethod', payload: method });
  }, []);

  const startWork = useCallback((work: { cancel(): void }) => {
    if (sessionRef.current.busy || running.current) return false;
    running.current = work;
    send({ type: 'buildStarted', payload: { now: Date.now() } });
    return true;
  }, []);

  const endWork = useCallback((work: { cancel(): void }) => {
    if (running.current !== work) return;
    running.current = null;
    send({ type: 'buildEnded' });
  }, []);

  return {
    session,
    build,
    cancel,
    adopt,
    dropProposal: () => send({ type: 'proposalDropped', payload: { error: '' } }),
    undo,
    clearTimetable,
    setMethod,
    closeFailure: () => send({ type: 'failureClosed' }),
    editedByHand: () => send({ type: 'editedByHand' }),
    applyResult,
    sendSession: send,
    startWork,
    endWork,
    shown: () => mounted.current,
  };
}
