// Pieces the steps of "/start/curriculum" share: a numbered step, a numeric
// field that rounds and clamps as it is typed, and a copy button that tells
// whether the text reached the clipboard.

import { useId, useState, type ReactNode } from 'react';
import { readField, type FieldBounds } from '../../starter/startPage';
import { useAppActions } from '../../ui/appActions';
import { copyText } from '../../ui/clipboard';
import { WholeNumberField } from '../../ui/WholeNumberField';

export const COPY_FAILED = 'コピーできませんでした。文を選んで、手でコピーしてください。';

export function Step({ number, title, children }: { number: number; title: string; children: ReactNode }) {
  const headingId = useId();
  return (
    <section className="qx-start-step" aria-labelledby={headingId}>
      <h2 className="qx-start-step-title">
        <span className="qx-start-step-number" aria-hidden="true">
          {number}
        </span>
        <span id={headingId}>
          <span className="qx-visually-hidden">手順{number} </span>
          {title}
        </span>
      </h2>
      <div className="qx-start-step-body">{children}</div>
    </section>
  );
}

/** A button that copies `text` and toasts `done`, or the manual-copy message. */
export function CopyButton({
  text,
  label,
  done,
  primary,
}: {
  text: string;
  label: string;
  done: string;
  primary?: boolean;
}) {
  const { notify } = useAppActions();
  return (
    <button
      type="button"
      className={`qx-button${primary ? ' qx-button-primary' : ''}`}
      onClick={async () => notify((await copyText(text)) ? done : COPY_FAILED)}
    >
      {label}
    </button>
  );
}

export interface LabelledNumberFieldProps {
  label: string;
  value: number;
  bounds: FieldBounds;
  onChange: (value: number) => void;
  hint?: string;
  /** Text after the field ("クラス"). */
  suffix?: string;
  className?: string;
}

/**
 * A whole number within its bounds. What is typed counts at once (rounded,
 * clamped, the lower bound for text that is no number); leaving the field
 * shows the value that counts; the arrows step within the bounds.
 */
export function LabelledNumberField({
  label,
  value,
  bounds,
  onChange,
  hint,
  suffix,
  className,
}: LabelledNumberFieldProps) {
  const id = useId();
  const [draft, setDraft] = useState<string | null>(null);
  return (
    <div className={`qx-field qx-start-number${className ? ` ${className}` : ''}`}>
      <label htmlFor={id} className="qx-field-label">
        {label}
      </label>
      <span className="qx-start-number-row">
        <WholeNumberField
          id={id}
          min={bounds.min}
          max={bounds.max}
          value={draft ?? String(value)}
          aria-describedby={hint ? `${id}-hint` : undefined}
          onChange={(text) => {
            setDraft(text);
            onChange(readField(text, bounds));
          }}
          onBlur={() => setDraft(null)}
        />
        {suffix && <span>{suffix}</span>}
      </span>
      {hint && (
        <p id={`${id}-hint`} className="qx-hint">
          {hint}
        </p>
      )}
    </div>
  );
}
