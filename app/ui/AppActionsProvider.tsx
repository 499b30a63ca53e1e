// The shell's side of the application actions: the confirmation dialog, the
// toast, the import dialog, the sample data and clearing everything.

import {
  lazy,
  startTransition,
  Suspense,
  useCallback,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { useNavigate } from 'react-router';
import type { ImportResult } from '../exchange/importExchange';
import { hasProjectData } from '../progress/setupChecklist';
import { useTimetableStore } from '../store/TimetableStoreProvider';
import { AppActionsContext, type AppActions, type ConfirmOptions } from './appActions';
import { ConfirmDialog } from './ConfirmDialog';
import { restoreFocusSoon } from './focusMain';
import { sampleWithTimetable } from './sampleLoading';
import { Toast } from './Toast';
import { ToastPlaceContext } from './toastPlace';

// The import dialog brings the exchange-file validator; it loads when first opened.
const ImportDialog = lazy(() => import('./ImportDialog').then((m) => ({ default: m.ImportDialog })));

const KEEP_A_COPY = '残しておきたいときは、先に「ファイル」→「ファイルに書き出す」で控えを取ってください。';

interface PendingConfirmation {
  serial: number;
  options: ConfirmOptions;
  resolve: (confirmed: boolean) => void;
}

export function AppActionsProvider({ children }: { children?: ReactNode }) {
  const { state, dispatch } = useTimetableStore();
  const navigate = useNavigate();
  const [pending, setPending] = useState<PendingConfirmation | null>(null);
  const [toast, setToast] = useState({ text: '', serial: 0 });
  const [importOpen, setImportOpen] = useState(false);
  const [toastPlace, setToastPlace] = useState<HTMLElement | null>(null);

  // The latest project, for flows that ask first and act after the answer.
  const stateRef = useRef(state);
  useLayoutEffect(() => {
    stateRef.current = state;
  });

  const confirm = useCallback(
    (options: ConfirmOptions) =>
      new Promise<boolean>((resolve) => {
        setPending((previous) => {
          // Only one question at a time: a question still open counts as declined.
          previous?.resolve(false);
          return { serial: (previous?.serial ?? 0) + 1, options, resolve };
        });
      }),
    [],
  );

  const answer = useCallback(
    (confirmed: boolean) => {
      pending?.resolve(confirmed);
      setPending(null);
    },
    [pending],
  );

  const notify = useCallback((text: string) => setToast((t) => ({ text, serial: t.serial + 1 })), []);
  const clearToast = useCallback(() => setToast((t) => ({ text: '', serial: t.serial + 1 })), []);
  const openImport = useCallback(() => setImportOpen(true), []);

  const loadSample = useCallback(async () => {
    if (hasProjectData(stateRef.current)) {
      const confirmed = await confirm({
        title: 'サンプルデータを入れますか？',
        body: ['いま入っているデータ（準備の内容と時間割）は、サンプルデータに置き換わります。', KEEP_A_COPY],
        confirmLabel: '置き換えてサンプルを入れる',
        danger: true,
      });
      if (!confirmed) return false;
    }
    // The sample comes with its timetable, made in the generator worker.
    notify('サンプルデータを用意しています…');
    dispatch({ type: 'loadSampleData', payload: await sampleWithTimetable() });
    notify('サンプルデータを入れました。時間割も組んであります。');
    restoreFocusSoon();
    return true;
  }, [confirm, dispatch, notify]);

  const resetAll = useCallback(async () => {
    const confirmed = await confirm({
      title: 'すべて消しますか？',
      body: ['準備で入れた内容と時間割を消して、最初の状態に戻します。元には戻せません。', KEEP_A_COPY],
      confirmLabel: 'すべて消す',
      danger: true,
    });
    if (!confirmed) return false;
    dispatch({ type: 'reset' });
    notify('すべて消しました。');
    navigate('/');
    return true;
  }, [confirm, dispatch, notify, navigate]);

  const confirmImport = useCallback(
    (result: Extract<ImportResult, { ok: true }>) => {
      // A whole new project: drawn as a transition, so the window keeps answering while pages renew.
      startTransition(() => {
        dispatch({ type: 'replaceStore', payload: result.payload });
        notify(
          `「${result.summary.schoolName}」を読み込みました（配置済み ${result.summary.placedLessons} コマ）。`,
        );
      });
      setImportOpen(false);
      restoreFocusSoon();
    },
    [dispatch, notify],
  );

  const actions = useMemo<AppActions>(
    () => ({ confirm, notify, openImport, loadSample, resetAll }),
    [confirm, notify, openImport, loadSample, resetAll],
  );

  return (
    <AppActionsContext.Provider value={actions}>
      <ToastPlaceContext.Provider value={setToastPlace}>{children}</ToastPlaceContext.Provider>
      {pending && <ConfirmDialog key={pending.serial} options={pending.options} onAnswer={answer} />}
      {importOpen && (
        <Suspense fallback={null}>
          <ImportDialog onClose={() => setImportOpen(false)} onConfirm={confirmImport} />
        </Suspense>
      )}
      <Toast text={toast.text} serial={toast.serial} onClear={clearToast} place={toastPlace} />
    </AppActionsContext.Provider>
  );
}
