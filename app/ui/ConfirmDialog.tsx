// The one confirmation dialog: cancel first and focused, Escape cancels; a
// question may offer a second answer between cancel and confirm.

import { useEffect, useId, useRef } from 'react';
import { DEFAULT_CANCEL_LABEL, type Answer, type ConfirmOptions } from '../edits/question';
import { Modal } from './Modal';

export interface ConfirmDialogProps {
  options: ConfirmOptions;
  onAnswer: (answer: Answer) => void;
}

export function ConfirmDialog({ options, onAnswer }: ConfirmDialogProps) {
  const titleId = useId();
  const cancelRef = useRef<HTMLButtonElement>(null);
  useEffect(() => cancelRef.current?.focus(), []);

  return (
    <Modal labelledBy={titleId} onClose={() => onAnswer('cancel')} role="alertdialog" className="qx-confirm">
      <h2 id={titleId} className="qx-dialog-title">
        {options.title}
      </h2>
      <div className="qx-dialog-body">
        {options.body.map((paragraph, index) => (
          <p key={index}>{paragraph}</p>
        ))}
      </div>
      <div className="qx-dialog-actions">
        <button ref={cancelRef} type="button" className="qx-button" onClick={() => onAnswer('cancel')}>
          {options.cancelLabel ?? DEFAULT_CANCEL_LABEL}
        </button>
        {options.alternateLabel && (
          <button
            type="button"
            className={options.alternateDanger ? 'qx-button qx-button-danger' : 'qx-button'}
            onClick={() => onAnswer('alternate')}
          >
            {options.alternateLabel}
          </button>
        )}
        <button
          type="button"
          className={options.danger ? 'qx-button qx-button-danger' : 'qx-button qx-button-primary'}
          onClick={() => onAnswer('confirm')}
        >
          {options.confirmLabel}
        </button>
      </div>
    </Modal>
  );
}
