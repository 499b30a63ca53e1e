// Shown while a build runs: what is going on, the time so far and a way out.

import { useEffect, useRef, useState } from 'react';
import { busyMessage, elapsedText } from '../../builder/buildTexts';
import { optionBusyTitle } from '../../builder/optionRun';
import type { OptionProgress } from '../../builder/optionSession';
import { onActionKeys } from '../../ui/keys';

/** How often the time shown is renewed, in ms. */
const CLOCK_MS = 250;

/**
 * The time since `startedAt`, renewed every quarter second. Kept here, not in
 * the page: a page-wide render four times a second would hold back a page
 * change (a transition) for as long as the work runs.
 */
function useElapsed(startedAt: number): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), CLOCK_MS);
    return () => clearInterval(timer);
  }, []);
  return Math.max(0, now - startedAt);
}

export function BusyOverlay({
  startedAt,
  onCancel,
  optionProgress,
}: {
  /** When the work started (Date.now()). */
  startedAt: number;
  onCancel(): void;
  /** Set while options are being made. */
  optionProgress?: OptionProgress | null;
}) {
  const elapsed = useElapsed(startedAt);
  const cancelRef = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    cancelRef.current?.focus();
    return () => {
      if (previous?.isConnected && document.activeElement === document.body)
        previous.focus({ preventScroll: true });
    };
  }, []);
  return (
    <div className="qx-busy-backdrop qx-no-print">
      <div className="qx-busy" role="status" aria-live="polite" aria-busy="true">
        <p className="qx-busy-kicker">少しお待ちください</p>
        <p className="qx-busy-title">
          {optionProgress ? optionBusyTitle(optionProgress) : '時間割を組んでいます'}
        </p>
        <div className="qx-busy-bar" aria-hidden="true">
          <span />
        </div>
        <p className="qx-busy-message">
          {optionProgress && `できた案: ${optionProgress.made} 個。`}
          {busyMessage(elapsed)}
        </p>
        <p className="qx-busy-elapsed">{elapsedText(elapsed)}</p>
        <p className="qx-note">
          {optionProgress
            ? 'やめても、できた案は残ります。いまの時間割は変わりません。'
            : 'やめると、いまの時間割はそのまま残ります。'}
        </p>
        <button
          ref={cancelRef}
          type="button"
          className="qx-button"
          onClick={onCancel}
          onKeyDown={onActionKeys({ onEscape: onCancel })}
        >
          やめる
        </button>
      </div>
    </div>
  );
}
