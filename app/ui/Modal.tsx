// A modal dialog on the platform's <dialog>: focus stays inside, Escape
// closes through onClose, and the page behind cannot be used. Opening focuses
// the element marked data-autofocus, else the dialog's first control.

import { useEffect, useRef, type ReactNode } from 'react';

export interface ModalProps {
  /** Id of the element that names the dialog (its heading). */
  labelledBy: string;
  onClose: () => void;
  children: ReactNode;
  className?: string;
  /** The role announced; "alertdialog" for questions that need an answer. */
  role?: 'dialog' | 'alertdialog';
  /** A click on the dimmed page around the dialog closes it too. */
  closeOnBackdrop?: boolean;
}

export function Modal({ labelledBy, onClose, children, className, role, closeOnBackdrop }: ModalProps) {
  const ref = useRef<HTMLDialogElement>(null);

  useEffect(() => {
    const dialog = ref.current;
    if (!dialog) return;
    const returnTo = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    if (!dialog.open) dialog.showModal();
    // React's autoFocus acts before the dialog is shown, when nothing in it can take the focus.
    dialog.querySelector<HTMLElement>('[data-autofocus]')?.focus();
    return () => {
      if (dialog.open) dialog.close();
      if (returnTo?.isConnected) returnTo.focus({ preventScroll: true });
    };
  }, []);

  return (
    <dialog
      ref={ref}
      className={`qx-dialog qx-no-print${className ? ` ${className}` : ''}`}
      aria-labelledby={labelledBy}
      role={role}
      onCancel={(event) => {
        // Escape closes through onClose, so the page decides what closing means.
        event.preventDefault();
        onClose();
      }}
      onClick={(event) => {
        // The backdrop belongs to the dialog element itself; its content is inside.
        if (closeOnBackdrop && event.target === event.currentTarget) onClose();
      }}
    >
      {children}
    </dialog>
  );
}
