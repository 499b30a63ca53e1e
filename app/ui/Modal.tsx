// A modal dialog on the platform's <dialog>: focus stays inside, Escape
// closes through onClose, and the page behind cannot be used.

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
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;

  useEffect(() => {
    const dialog = ref.current;
    if (!dialog) return;
    const returnTo = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    if (!dialog.open) dialog.showModal();
    const cancel = (event: Event) => {
      event.preventDefault();
      onCloseRef.current();
    };
    dialog.addEventListener('cancel', cancel);
    return () => {
      dialog.removeEventListener('cancel', cancel);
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
      onClick={(event) => {
        // The backdrop belongs to the dialog element itself; its content is inside.
        if (closeOnBackdrop && event.target === event.currentTarget) onClose();
      }}
    >
      {children}
    </dialog>
  );
}
