// Previous and next between the setup pages (not printed).

import '../assets/setup.css';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { AppLink } from './AppLink';
import { setupPageLabel } from '../progress/setupSteps';

export interface StepNavProps {
  /** The previous page; without one the link leads back to "/". */
  prev?: string;
  /** The next page. */
  next?: string;
  /** Text of the next side in place of "次へ：" + label + " →". */
  nextLabel?: string;
  /**
   * Saves the page's edits before moving on; the next side becomes a button.
   * Answering false stays on the page (the page shows why).
   */
  onSaveAndNext?: () => boolean | void | Promise<boolean | void>;
  /** The page has unsaved edits: the button reads "保存して…". */
  dirty?: boolean;
}

export function StepNav({ prev, next, nextLabel, onSaveAndNext, dirty = false }: StepNavProps) {
  const navigate = useNavigate();
  const [busy, setBusy] = useState(false);
  const nextText = nextLabel ?? (next ? `次へ：${setupPageLabel(next)} →` : '');

  async function saveAndNext() {
    if (!onSaveAndNext || !next) return;
    setBusy(true);
    try {
      const answer = await onSaveAndNext();
      if (answer !== false) navigate(next);
    } finally {
      setBusy(false);
    }
  }

  return (
    <nav className="qx-step-nav qx-no-print" aria-label="前後の項目">
      {prev ? (
        <AppLink to={prev} className="qx-button qx-button-ghost">
          ← 前へ：{setupPageLabel(prev)}
        </AppLink>
      ) : (
        <AppLink to="/" className="qx-button qx-button-ghost">
          ← はじめに
        </AppLink>
      )}
      {next &&
        (onSaveAndNext ? (
          <button type="button" className="qx-button qx-button-primary" onClick={saveAndNext} disabled={busy}>
            {dirty ? `保存して${nextText}` : nextText}
          </button>
        ) : (
          <AppLink to={next} className="qx-button qx-button-primary">
            {nextText}
          </AppLink>
        ))}
    </nav>
  );
}
