// The fields of the course-program pages: text saved when the field is left,
// numbers shown empty for 0 and stored as whole numbers when left.

import { useState, type InputHTMLAttributes } from 'react';
import { readUnitsText } from '../../curriculum/pageModel';
import { onActionKeys } from '../../ui/keys';

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'onBlur' | 'onKeyDown'>;

/** Keeps what is typed until the field is left; then `onCommit` gets it when it changed. */
function useDraft<T>(value: T, toText: (value: T) => string) {
  const [draft, setDraft] = useState<string | null>(null);
  return {
    text: draft ?? toText(value),
    setDraft,
    done: () => setDraft(null),
    draft,
  };
}

export function TextField({
  value,
  onCommit,
  ...rest
}: InputProps & { value: string; onCommit: (value: string) => void }) {
  const field = useDraft(value, (text) => text);
  const commit = () => {
    if (field.draft !== null && field.draft !== value) onCommit(field.draft);
    field.done();
  };
  return (
    <input
      type="text"
      className="qx-input qx-cp-input"
      {...rest}
      value={field.text}
      onChange={(event) => field.setDraft(event.target.value)}
      onBlur={commit}
      onKeyDown={onActionKeys({
        onEnter: () => (document.activeElement as HTMLElement | null)?.blur(),
        onEscape: field.done,
      })}
    />
  );
}

export function NumberField({
  value,
  onCommit,
  ...rest
}: InputProps & { value: number; onCommit: (value: number) => void }) {
  const field = useDraft(value, (number) => (number === 0 ? '' : String(number)));
  const commit = () => {
    if (field.draft !== null) {
      const number = readUnitsText(field.draft);
      if (number !== value) onCommit(number);
    }
    field.done();
  };
  return (
    <input
      type="text"
      inputMode="numeric"
      className="qx-input qx-cp-number"
      {...rest}
      value={field.text}
      onChange={(event) => field.setDraft(event.target.value)}
      onBlur={commit}
      onKeyDown={onActionKeys({
        onEnter: () => (document.activeElement as HTMLElement | null)?.blur(),
        onEscape: field.done,
      })}
    />
  );
}
