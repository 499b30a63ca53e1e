// A form control with its label and an optional hint under it. The control
// is given as a function of the id that ties label and hint to it.

import '../assets/setup.css';
import { useId, type ReactNode } from 'react';

export interface LabelledFieldProps {
  label: ReactNode;
  hint?: ReactNode;
  children: (ids: { id: string; hintId: string | undefined }) => ReactNode;
  className?: string;
}

export function LabelledField({ label, hint, children, className }: LabelledFieldProps) {
  const id = useId();
  const hintId = hint ? `${id}-hint` : undefined;
  return (
    <div className={`qx-field${className ? ` ${className}` : ''}`}>
      <label htmlFor={id} className="qx-field-label">
        {label}
      </label>
      {children({ id, hintId })}
      {hint && (
        <p id={hintId} className="qx-hint">
          {hint}
        </p>
      )}
    </div>
  );
}

/** A warning beside a field that does not stop saving (a name another record has); nothing without a text. */
export function FieldWarning({ id, text }: { id?: string; text: string | null }) {
  if (!text) return null;
  return (
    <p id={id} className="qx-field-warning" role="status">
      <span aria-hidden="true">⚠ </span>
      {text}
    </p>
  );
}

/** What is wrong with a form's input, announced when it appears; nothing without a text. */
export function FieldError({ id, text }: { id?: string; text: string }) {
  if (!text) return null;
  return (
    <p id={id} className="qx-field-errors" role="alert">
      {text}
    </p>
  );
}
