// Our own screen for an error that stops a page (or the frame around it):
// what happened, and the file menu's ways out — write the project to a file,
// read one in, clear everything. It leans on nothing but the project store,
// so it works where the page or the frame could not.

import { useState } from 'react';
import { useNavigate } from 'react-router';
import { exportExchangeFile } from '../exchange/writeExchangeFile';
import type { ImportResult } from '../exchange/importExchange';
import { hostSaveFile } from '../host/hostCommands';
import { useTimetableStore } from './TimetableStoreProvider';
import { RESET_QUESTION, type Answer } from '../edits/question';
import { ConfirmDialog } from './ConfirmDialog';
import { ErrorScreenFrame, writeStoredText } from './ErrorScreenFrame';
import { ImportDialog } from './ImportDialog';

/** The error as one line for the details. */
function describe(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}

export function AppErrorScreen({ error }: { error: unknown }) {
  const navigate = useNavigate();
  const { state, dispatch } = useTimetableStore();
  const [status, setStatus] = useState('');
  const [asking, setAsking] = useState(false);
  const [importing, setImporting] = useState(false);

  const exportProject = async () => {
    try {
      const name = await exportExchangeFile(state, new Date(), hostSaveFile);
      if (name !== null) setStatus(`${name} を書き出しました。`);
    } catch (failure) {
      console.error('The project could not be written as an exchange file:', failure);
      setStatus(await writeStoredText());
    }
  };

  const replace = (result: Extract<ImportResult, { ok: true }>) => {
    dispatch({ type: 'replaceStore', payload: result.payload });
    setImporting(false);
    navigate('/');
  };

  const clear = (answer: Answer) => {
    const confirmed = answer === 'confirm';
    setAsking(false);
    if (!confirmed) return;
    dispatch({ type: 'reset' });
    navigate('/');
  };

  return (
    <ErrorScreenFrame
      title="問題が起きて、この画面を表示できませんでした"
      lead="入れたデータは、このパソコンに残っています。下のボタンで、データをファイルに書き出す、ファイルから読み込む、すべて消す、のどれかを選べます。「はじめに戻る」や「開き直す」で直ることもあります。"
      status={status}
      actions={
        <>
          <button type="button" className="qx-button qx-button-primary" onClick={exportProject}>
            ファイルに書き出す
          </button>
          <button type="button" className="qx-button" onClick={() => setImporting(true)}>
            ファイルから読み込む
          </button>
          <button type="button" className="qx-button qx-button-danger" onClick={() => setAsking(true)}>
            すべて消す
          </button>
          <button type="button" className="qx-button" onClick={() => navigate('/')}>
            はじめに戻る
          </button>
        </>
      }
    >
      <details className="qx-error-details">
        <summary>くわしい内容</summary>
        <p>{describe(error)}</p>
      </details>
      {asking && <ConfirmDialog options={RESET_QUESTION} onAnswer={clear} />}
      {importing && <ImportDialog onClose={() => setImporting(false)} onConfirm={replace} />}
    </ErrorScreenFrame>
  );
}
