// What both error screens share: the frame with its heading, the actions
// followed by "開き直す", the status line, and writing the stored text as it
// is when nothing better can be written.

import type { ReactNode } from 'react';
import { hostSaveFile } from '../host/hostCommands';
import { dateStamp, STORE_STORAGE_KEY } from '../store/persistence';

export interface ErrorScreenFrameProps {
  title: string;
  lead: string;
  /** The buttons before "開き直す". */
  actions: ReactNode;
  status: string;
  /** Details and dialogs after the status line. */
  children?: ReactNode;
}

export function ErrorScreenFrame({ title, lead, actions, status, children }: ErrorScreenFrameProps) {
  return (
    <section className="qx-error-screen" aria-labelledby="qx-error-title">
      <h1 id="qx-error-title" className="qx-error-title">
        {title}
      </h1>
      <p>{lead}</p>
      <div className="qx-error-actions">
        {actions}
        <button type="button" className="qx-button" onClick={() => window.location.reload()}>
          開き直す
        </button>
      </div>
      <p className="qx-hint" role="status">
        {status}
      </p>
      {children}
    </section>
  );
}

/** Writes the stored project's text as it is to a file; answers the status line to show. */
export async function writeStoredText(): Promise<string> {
  let text: string | null;
  try {
    text = globalThis.localStorage?.getItem(STORE_STORAGE_KEY) ?? null;
  } catch {
    text = null;
  }
  if (text === null) return '書き出せませんでした。保存されたデータが見つかりません。';
  const name = `保存データ-${dateStamp(new Date())}.json`;
  return (await hostSaveFile(name, text, 'application/json')) ? `${name} を書き出しました。` : '';
}
