// The shell's side of the application actions: the confirmation dialog, the
// toast, the import dialog, the sample data and clearing everything.

import { lazy, startTransition, Suspense, useCallback, useMemo, useState, type ReactNode } from 'react';
import { useNavigate } from 'react-router';
import type { ImportResult } from '../exchange/importExchange';
import { hasProjectData } from '../progress/projectData';
import { useTimetableStore } from './TimetableStoreProvider';
import { KEEP_A_COPY, RESET_QUESTION, type Answer, type ConfirmOptions } from '../edits/question';
import { AppActionsContext, type AppActions } from './appActions';
import { ConfirmDialog } from './ConfirmDialog';
import { restoreFocusSoon } from './focusMain';
import { sampleWithTimetable } from './sampleLoading';
import { Toast } from './Toast';
import { ToastPlaceContext } from './toastPlace';

// The import dialog brings the exchange-file validator; it loads when first opened.
const ImportDialog = lazy(() => import('./ImportDialog').then((m) => ({ default: m.ImportDialog })));

/** Follows what was done when the project could not be saved after it (the banner says why). */
const NOT_SAVED = 'このパソコンには保存できませんでした。';

interface PendingConfirmation {
  serial: number;
  options: ConfirmOptions;
  resolve: (answer: Answer) => void;
}

export function AppActionsProvider({ children }: { children?: ReactNode }) {
  const { dispatch, getState, afterSave } = useTimetableStore();
  const navigate = useNavigate();
  const [pending, setPending] = useState<PendingConfirmation | null>(null);
  const [toast, setToast] = useState({ text: '', serial: 0 });
  const [importOpen, setImportOpen] = useState(false);
  const [toastPlace, setToastPlace] = useState<HTMLElement | null>(null);

  const ask = useCallback(
    (options: ConfirmOptions) =>
      new Promise<Answer>((resolve) => {
        setPending((previous) => {
          // Only one question at a time: a question still open counts as declined.
          previous?.resolve('cancel');
          return { serial: (previous?.serial ?? 0) + 1, options, resolve };
        });
      }),
    [],
  );

  const confirm = useCallback(async (options: ConfirmOptions) => (await ask(options)) === 'confirm', [ask]);

  const answer = useCallback(
    (given: Answer) => {
      pending?.resolve(given);
      setPending(null);
    },
    [pending],
  );

  const notify = useCallback((text: string) => setToast((t) => ({ text, serial: t.serial + 1 })), []);
  const clearToast = useCallback(() => setToast((t) => ({ text: '', serial: t.serial + 1 })), []);
  const openImport = useCallback(() => setImportOpen(true), []);

  const loadSample = useCallback(async () => {
    if (hasProjectData(getState())) {
      const confirmed = await confirm({
        title: 'サンプルデータを入れますか？',
        body: ['いま入っているデータ（準備の内容と時間割）は、サンプルデータに置き換わります。', KEEP_A_COPY],
        confirmLabel: '置き換えてサンプルを入れる',
        danger: true,
      });
      if (!confirmed) return false;
    }
    // The sample comes with its timetable, made in the generator worker.
    const payload = await sampleWithTimetable();
    const saved = afterSave();
    dispatch({ type: 'loadSampleData', payload });
    notify(
      (await saved) === null
        ? 'サンプルデータを入れました。時間割も組んであります。'
        : `サンプルデータを入れましたが、${NOT_SAVED}`,
    );
    restoreFocusSoon();
    return true;
  }, [confirm, dispatch, getState, notify, afterSave]);

  const resetAll = useCallback(async () => {
    const confirmed = await confirm(RESET_QUESTION);
    if (!confirmed) return false;
    const saved = afterSave();
    dispatch({ type: 'reset' });
    notify((await saved) === null ? 'すべて消しました。' : `画面のデータは消しましたが、${NOT_SAVED}`);
    navigate('/');
    return true;
  }, [confirm, dispatch, notify, navigate, afterSave]);

  const confirmImport = useCallback(
    async (result: Extract<ImportResult, { ok: true }>) => {
      const saved = afterSave();
      // A whole new project: drawn as a transition, so the window keeps answering while pages renew.
      startTransition(() => dispatch({ type: 'replaceStore', payload: result.payload }));
      setImportOpen(false);
      restoreFocusSoon();
      const read = `「${result.summary.schoolName}」を読み込みました`;
      notify(
        (await saved) === null
          ? `${read}（配置済み ${result.summary.placedLessons} コマ）。`
          : `${read}が、${NOT_SAVED}`,
      );
    },
    [dispatch, notify, afterSave],
  );

  const actions = useMemo<AppActions>(
    () => ({ ask, confirm, notify, openImport, loadSample, resetAll }),
    [ask, confirm, notify, openImport, loadSample, resetAll],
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
