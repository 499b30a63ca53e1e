// The toast region: one message at a time, announced politely, gone after 8 s.

import { useEffect } from 'react';
import { createPortal } from 'react-dom';

export const TOAST_MS = 8000;

export interface ToastProps {
  text: string;
  /** Changes with every new message, so that the same text shown again restarts the time. */
  serial: number;
  onClear: () => void;
  /** The element a page offers for the toast; it floats at the foot of the window without one. */
  place?: HTMLElement | null;
}

export function Toast({ text, serial, onClear, place }: ToastProps) {
  useEffect(() => {
    if (text === '') return;
    const timer = setTimeout(onClear, TOAST_MS);
    return () => clearTimeout(timer);
  }, [text, serial, onClear]);

  const region = (
    <div className="qx-toast-region qx-no-print" aria-live="polite" role="status">
      {text !== '' && (
        <div className="qx-toast">
          <span className="qx-toast-text">{text}</span>
          <button
            type="button"
            className="qx-button qx-button-small"
            aria-label="知らせを閉じる"
            onClick={onClear}
          >
            閉じる
          </button>
        </div>
      )}
    </div>
  );
  return place ? createPortal(region, place) : region;
}
